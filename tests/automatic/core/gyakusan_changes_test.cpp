// The change table of the reverse calculation's result: the chosen trade's amount first, the
// changed summary items in item order, amounts rounded to tens and compared exactly.
#include "automatic/core/gyakusan_changes.h"

#include "model/string_table.h"

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

TEST(GyakusanChangesTest, RowsRoundToTensAndCompareExactly) {
    WorkingData now;
    std::array<Decimal, SummaryItemCount> saved{};
    std::array<Decimal, KojidakaSlots> amounts{};
    for (std::size_t i = 0; i < amounts.size(); ++i)
        now.KojidakaAmount[i] = Tagged(Decimal());
    // Nothing changed: no row at all.
    EXPECT_TRUE(GyakusanChangeRows(saved, amounts, now, 2).empty());

    saved[3] = Decimal(1234);
    now.WorkSummary[3] = Decimal(1236);
    saved[7] = Decimal(1236);
    now.WorkSummary[7] = Decimal(1234);
    saved[9] = Decimal(1231);
    now.WorkSummary[9] = Decimal(1233);
    // Another trade's amount is not listed; the chosen trade's unchanged amount neither.
    now.KojidakaAmount[5] = Tagged(Decimal(100));
    std::vector<GyakusanChangeRow> rows = GyakusanChangeRows(saved, amounts, now, 2);
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        int item;
        const char16_t *before, *after, *difference;
    } expected[] = {
        {3, u"1,230", u"1,240", u"10"}, {7, u"1,240", u"1,230", u"-10"}, {9, u"1,230", u"1,230", u"0"}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(rows[k].label, SummaryItemLabel(expected[k].item));
        EXPECT_EQ(rows[k].before, QString::fromUtf16(expected[k].before));
        EXPECT_EQ(rows[k].after, QString::fromUtf16(expected[k].after));
        EXPECT_EQ(rows[k].difference, QString::fromUtf16(expected[k].difference));
    }

    // The chosen trade's changed amount takes the first row.
    amounts[2] = Decimal(500000);
    now.KojidakaAmount[2] = Tagged(Decimal(650005));
    rows = GyakusanChangeRows(saved, amounts, now, 2);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].label, u"完成工事高("_s + LoadResString(553) + u')');
    EXPECT_EQ(rows[0].before, u"500,000"_s);
    EXPECT_EQ(rows[0].after, u"650,010"_s);
    EXPECT_EQ(rows[0].difference, u"150,010"_s);
}
