#include "simulation/financial/depreciation/depreciation_guard.h"

#include <gtest/gtest.h>

using namespace nv;

TEST(DepreciationGuard, DepreciationMustStayWithinTheFourCosts) {
    struct Case {
        int depreciation, labour, selling, nonOperating, extraordinary;
        bool within;
    };
    const Case cases[] = {
        {100, 40, 30, 20, 10, true}, // exactly the sum
        {101, 40, 30, 20, 10, false}, {0, 0, 0, 0, 0, true},
        {5, 0, 0, 0, 6, true},  // any one of the four carries it
        {1, -5, 4, 2, 0, true}, // a negative cost lowers the sum
        {1, -5, 3, 1, 0, false},
    };
    for (const Case& c : cases) {
        std::array<Decimal, SummaryItemCount> work{};
        work[62] = c.depreciation;
        work[42] = c.labour;
        work[46] = c.selling;
        work[53] = c.nonOperating;
        work[56] = c.extraordinary;
        work[60] = 1000; // other items play no part
        EXPECT_EQ(DepreciationWithinCosts(work), c.within) << c.depreciation;
    }
    EXPECT_EQ(DepreciationOverCostsMessage().count(QStringLiteral("\r\n・")), 4);
}
