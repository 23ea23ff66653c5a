/*
 * Checks CalcX2 and CalcW, which turn company figures into part scores, add the parts and look the
 * sum up in a table. Each test builds a Company, runs prepare before its own changes, calls the
 * function and reads the results back from the shared scores object. The yearly amounts feed both
 * functions: X2 divides equity and staff by their average T, while W picks a size class from it. A
 * sum without a row leaves the previous score in place and raises a flag, so a score has to be
 * read together with its flag.
 */
#include "model/score_engine.h"

#include "model/score_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace nv {
namespace {

using test::Company;

// The worked company with its equity figure in place (X2 reads the Y input of equity).
void prepare(Company& c) {
    test::MakeMidSizeCompany(c);
    // CalcYInputs is not run in these tests, so equity goes in by hand once the company is built.
    // At the company's T of 1,000,000 it gives E = 1,000 x 150,000 / 1,000,000 = 150.
    c.scores.YInputs[26] = Decimal(150000);
}

// Callers pass the same figure as base and year1, so the two-year average T comes out as exactly
// that figure. year2 counts only in a three-year average and can stay 0 here.
void setTotal(Company& c, std::int64_t base, const char* year1, const char* year2 = "0") {
    c.amount(SlotTotal, base, year1, year2);
}

// E is 1,000 x equity / T and M is 10,000,000 x staff / T, both rounded before their tables are
// read: 25 employees at T 1,000,000 give M 250 and 26 points. Where T is above 0, the expected X2
// is 9 x (jiko + syokuin) + 118, so 16 + 26 gives 496.
TEST(CalcX2Test, EquityAndEmployeesAgainstTheAverageAmount) {
    // change edits the prepared company, while the two deltas are passed to CalcX2 as arguments
    // and must not be written into the company as well, or they would count twice.
    struct Case {
        const char* what;
        std::function<void(Company&)> change;
        std::int64_t kojidakaDelta;
        std::int32_t staffDelta;
        int jiko;
        int syokuin;
        int x2;
    };
    const Case cases[] = {
        {"E 150, M 250", [](Company&) {}, 0, 0, 16, 26, 496},
        {"equity averaged with the previous period",
         [](Company& c) {
             // 2 switches the averaging on: (150,000 + 250,000) / 2 = 200,000, so E is 200 and
             // earns 21 points instead of 16.
             c.shinsa().Base.EquityAverage = 2;
             c.shinsa().Base.Equity(0, 1) = Tagged(std::int32_t{250000});
         },
         0, 0, 21, 26, 541},
        {"a sole proprietor averages with the proprietor's equity",
         [](Company& c) {
             // Both equity cells are filled to show which one is read: (150,000 + 50,000) / 2 =
             // 100,000 gives E 100 and 11 points, whereas the 250,000 of the other cell would give
             // 21.
             c.shinsa().Base.EquityAverage = 2;
             c.data->PeriodInfo[0].CompanyForm = 2;
             c.shinsa().Base.Equity(0, 1) = Tagged(std::int32_t{250000});
             c.shinsa().Base.Equity(1, 1) = Tagged(std::int32_t{50000});
         },
         0, 0, 11, 26, 451},
        {"employees averaged, the half dropped: (25 + 30) / 2 = 27",
         [](Company& c) {
             // Here 0 is the value that turns averaging on, unlike EquityAverage, where it is 2.
             // The 27 employees left after truncation give M 270.
             c.shinsa().Base.StaffAverage = 0;
             c.data->PeriodInfo[0].Counts(1, 2) = 30;
         },
         0, 0, 16, 28, 514},
        {"employees of the base period plus the change", [](Company&) {}, 0, 3, 16, 29, 523},
        {"a change of the amount: T 1,500,000, E 100, M 166.67 -> 167", [](Company&) {}, 1000000, 0, 11, 17,
         370},
        {"E 159.5 rounds half up to 160", [](Company& c) { c.scores.YInputs[26] = Decimal(159500); }, 0, 0,
         17, 26, 505},
        {"E 159.499 rounds to 159", [](Company& c) { c.scores.YInputs[26] = Decimal(159499); }, 0, 0, 16, 26,
         496},
        {"negative equity scores the default row", [](Company& c) { c.scores.YInputs[26] = Decimal(-10000); },
         0, 0, 0, 26, 352},
        {"T capped at 120,000,000: E = 10, not 9",
         [](Company& c) {
             // The cap applies to the divisor: 1,000 x 1,200,000 / 120,000,000 = 10, while the
             // full 130,000,000 would give 9.23.
             setTotal(c, 130000000, "130000000");
             c.scores.YInputs[26] = Decimal(1200000);
         },
         0, 0, 2, 1, 145},
        {"T = 0 with equity and staff: the best parts", [](Company& c) { setTotal(c, 0, "0"); }, 0, 0, 60, 30,
         954},
        {"T = 0 with no equity and no staff",
         [](Company& c) {
             // With T = 0 there is no quotient to form, so the parts depend only on whether equity
             // and staff are present: 60 and 30 points if they are, 1 and 1 if not.
             setTotal(c, 0, "0");
             c.scores.YInputs[26] = Decimal();
             c.work->SyokuinCount[0] = 0;
         },
         0, 0, 1, 1, 136},
        {"T = 0: staff averaged when equity is, half a person counts",
         [](Company& c) {
             // (0 + 1) / 2 = 0.5 employees must still count as staff. Dropping the half, as the
             // ordinary average does, would give 0 and 1 point instead of 30.
             setTotal(c, 0, "0");
             c.scores.YInputs[26] = Decimal();
             c.work->SyokuinCount[0] = 0;
             c.data->PeriodInfo[0].Counts(1, 2) = 1;
             c.shinsa().Base.EquityAverage = 2;
         },
         0, 0, 1, 30, 397},
        {"three-year average: (1,000,000 + 2 x 1,000,000) / 3",
         [](Company& c) {
             // With the other trades cleared, the two earlier years average (900,000 + 1,100,000)
             // / 2 = 1,000,000, which enters twice. The 550,000 of the trade's base year plays no
             // part, because the base year comes from the total slot.
             c.shinsa().X1Average = 2;
             c.shinsa().Base.AppliedTrade.fill(0);
             c.shinsa().Base.AppliedTrade[0] = -1;
             c.amount(0, 550000, "900000", "1100000");
         },
         0, 0, 16, 26, 496},
        {"three-year average with a change: T 1,100,000",
         [](Company& c) {
             // The change is added to the base year before dividing by three: (1,300,000 + 2 x
             // 1,000,000) / 3 = 1,100,000. E is then 136 and M 227.
             c.shinsa().X1Average = 2;
             c.shinsa().Base.AppliedTrade.fill(0);
             c.shinsa().Base.AppliedTrade[0] = -1;
             c.amount(0, 550000, "900000", "1100000");
         },
         300000, 0, 14, 23, 451},
    };
    // Both editions must give identical X2 results, so one set of expectations serves both.
    for (const int edition : {Tables2006, Tables2003}) {
        for (const Case& k : cases) {
            Company c(edition);
            prepare(c);
            k.change(c);
            CalcX2(c.context(), c.scores, Decimal(k.kojidakaDelta), k.staffDelta);
            EXPECT_EQ(c.scores.X2JikoScore, k.jiko) << k.what;
            EXPECT_EQ(c.scores.X2SyokuinScore, k.syokuin) << k.what;
            EXPECT_EQ(c.scores.X2Score, k.x2) << k.what;
        }
    }
}

TEST(CalcX2Test, ASumThatNoRowHoldsLeavesX2AsItWas) {
    Company c;
    prepare(c);
    // Shifting every bound by 1,000 puts the sum 16 + 26 = 42 outside the table. The part scores
    // come from other tables and are still worked out.
    for (ScoreTableRow& row : c.tables->X2Table)
        row.Bound += 1000;
    // A recognisable old value, to tell a score that was kept from one that was reset to 0.
    c.scores.X2Score = 777;
    CalcX2(c.context(), c.scores, Decimal(), 0);
    EXPECT_EQ(c.scores.X2JikoScore, 16);
    EXPECT_EQ(c.scores.X2SyokuinScore, 26);
    EXPECT_EQ(c.scores.X2Score, 777);
    EXPECT_TRUE(c.scores.X2NoRow) << "the kept value is no score of this data";

    // A later evaluation that matches clears the mark.
    for (ScoreTableRow& row : c.tables->X2Table)
        row.Bound -= 1000;
    CalcX2(c.context(), c.scores, Decimal(), 0);
    EXPECT_EQ(c.scores.X2Score, 496);
    EXPECT_FALSE(c.scores.X2NoRow);
}

// The parts 15 + 15 + 6 + 30 + 3 add up to 69, and 9 x 69 = 621 under the 2006 rules. Under the
// 2003 rules the sum is 66 and the row gives 8 x 66 + 50 = 578.
TEST(CalcWTest, TheWorkedCompanyUnderBothEditions) {
    Company c2006(Tables2006);
    prepare(c2006);
    CalcW(c2006.context(), c2006.scores, Decimal());
    EXPECT_EQ(c2006.scores.WEigyoScore, 15);
    EXPECT_EQ(c2006.scores.WSaigaiScore, 15);
    EXPECT_EQ(c2006.scores.WKeiriScore, 6);
    EXPECT_EQ(c2006.scores.WFukushiScore, 30.0f);
    EXPECT_EQ(c2006.scores.WBosaiScore, 3);
    EXPECT_EQ(c2006.scores.WScore, 621) << "sum 69";

    // The disaster-prevention agreement is worth nothing under the 2003 rules.
    Company c2003(Tables2003);
    prepare(c2003);
    // A stale 9 is planted here. It must be neither overwritten nor added: with it the sum would
    // be 75 instead of 66.
    c2003.scores.WBosaiScore = 9;
    CalcW(c2003.context(), c2003.scores, Decimal());
    EXPECT_EQ(c2003.scores.WBosaiScore, 9) << "not computed under the 2003 rules";
    EXPECT_EQ(c2003.scores.WScore, 8 * 66 + 50);

    c2006.work->WBosai = 0;
    CalcW(c2006.context(), c2006.scores, Decimal());
    EXPECT_EQ(c2006.scores.WBosaiScore, 0);
    EXPECT_EQ(c2006.scores.WScore, 9 * 66);

    // The top of the 2006 sums: W 987 at 103.
    c2006.work->WBosai = 1;
    // 40 years in business earn 30 points, which this raises to 49; 49 + 15 + 6 + 30 + 3 = 103.
    for (ScoreTableRow& row : c2006.tables->WEigyoTable)
        row.Score = static_cast<std::int16_t>(row.Score + 19);
    c2006.shinsa().Base.EigyoYears = 40;
    CalcW(c2006.context(), c2006.scores, Decimal());
    EXPECT_EQ(c2006.scores.WEigyoScore, 49);
    EXPECT_EQ(c2006.scores.WScore, 987);
}

TEST(CalcWTest, YearsInBusiness) {
    // The points are the years less 5, held between 0 and 30: 34 gives 29, 35 reaches the top, and
    // 5 or fewer, negative years included, give 0.
    const std::pair<int, int> cases[] = {{40, 30}, {35, 30}, {34, 29}, {20, 15},
                                         {6, 1},   {5, 0},   {0, 0},   {-3, 0}};
    for (const auto& [years, points] : cases) {
        Company c;
        prepare(c);
        c.shinsa().Base.EigyoYears = static_cast<std::int16_t>(years);
        CalcW(c.context(), c.scores, Decimal());
        EXPECT_EQ(c.scores.WEigyoScore, points) << years;
    }
}

// The figure is half the sum of the first two counts plus a twentieth of the sum of the last two,
// so {1, 2, 30, 40} gives 1.5 + 3.5 = 5. It is compared with the thresholds of the size class that
// the average amount selects, and a figure equal to a threshold has not passed it.
TEST(CalcWTest, LabourSafety) {
    struct Case {
        const char* what;
        std::array<float, 4> accidents;
        std::int64_t total; // average completed amount, thousand yen
        int points;
    };
    const Case cases[] = {
        {"no accidents", {0, 0, 0, 0}, 1000000, 15},
        {"1.5 + 3.5 = 5 is not above 5, but above 4", {1, 2, 30, 40}, 1000000, 1},
        {"exactly at a threshold counts below it", {1, 1, 0, 0}, 1000000, 12},
        {"2.5 + 0.15", {2, 3, 1, 2}, 1000000, 6},
        {"above the last threshold", {10, 2, 0, 0}, 1000000, 0},
        // 0.1 / 20 is 0.005 once taken to seven digits, which rounds to 0.01 and is an accident;
        // its binary value would round to 0.00.
        {"the float quotient is taken at seven digits", {0, 0, 0.1f, 0}, 1000000, 12},
        {"the largest size class tolerates more", {1, 2, 30, 40}, 130000000, 12},
        {"below every size bound: class 7", {1, 2, 30, 40}, 5000, 1},
    };
    for (const Case& k : cases) {
        Company c;
        prepare(c);
        const QByteArray y1 = QByteArray::number(static_cast<qlonglong>(k.total));
        setTotal(c, k.total, y1.constData());
        c.work->WSaigai = k.accidents;
        CalcW(c.context(), c.scores, Decimal());
        EXPECT_EQ(c.scores.WSaigaiScore, k.points) << k.what;
    }
}

// The figure is the first count plus 0.4 times the second, and meeting a threshold exactly is
// enough. The 0.4 must not pick up a binary error: five of the second kind have to reach 2 and
// earn 6 points, not 4.
TEST(CalcWTest, Accountants) {
    struct Case {
        std::array<std::int16_t, 3> counts;
        std::int64_t total;
        int points;
    };
    const Case cases[] = {
        {{1, 3, 0}, 1000000, 6}, // 1 + 0.4 x 3 = 2.2 in class 2
        {{5, 0, 0}, 1000000, 10},
        {{0, 0, 0}, 1000000, 0},
        {{0, 1, 0}, 1000000, 2},
        {{2, 2, 0}, 1000000, 6},
        {{0, 5, 0}, 1000000, 6}, // 0.4 x 5 is exactly 2
        {{0, 3, 0}, 1000000, 4},
        // The smallest class: -1 marks thresholds that no figure meets, not even 0.
        {{0, 0, 0}, 5000, 0},
        {{0, 1, 0}, 5000, 6},
        {{0, 2, 0}, 5000, 8},
        {{5, 0, 0}, 130000000, 6}, // the largest class asks for more
        {{0, 0, 7}, 1000000, 0},   // the third count is not a figure of W
    };
    for (const Case& k : cases) {
        Company c;
        prepare(c);
        const QByteArray y1 = QByteArray::number(static_cast<qlonglong>(k.total));
        setTotal(c, k.total, y1.constData());
        c.work->WKeiri = k.counts;
        CalcW(c.context(), c.scores, Decimal());
        EXPECT_EQ(c.scores.WKeiriScore, k.points) << k.counts[0] << " " << k.counts[1] << " at " << k.total;
    }
}

// Answers 0 and 1 are the insurances, where a "no" costs 15. Each case in [2] costs 15 too, and a
// "yes" in [3] to [6] adds 7.5. {0, 1, 2, 1, 0, 0, 0} is therefore -15 - 30 + 7.5 = -37.5, and the
// total is raised to 0 before it is stored.
TEST(CalcWTest, LabourWelfare) {
    struct Case {
        std::array<std::uint8_t, 7> answers; // 0 no, 1 yes, 2 exempt; [2] unpaid-wage cases
        float points;
    };
    const Case cases[] = {
        {{1, 1, 0, 1, 1, 1, 1}, 30}, // both insurances, four schemes of 7.5
        {{2, 2, 0, 2, 2, 2, 2}, 0},  // all exempt
        {{0, 1, 0, 1, 1, 1, 1}, 15}, // one insurance missing: -15
        {{1, 1, 1, 1, 1, 1, 1}, 15}, // one unpaid-wage case: -15
        {{1, 1, 0, 1, 0, 0, 0}, 8},  // 7.5 rounds half away from zero
        {{1, 1, 0, 1, 1, 1, 0}, 23}, // 22.5
        {{0, 1, 2, 1, 0, 0, 0}, 0},  // -37.5 counts as 0
        {{0, 0, 1, 1, 1, 1, 1}, 0},  // -15
        {{1, 1, 0, 2, 1, 2, 1}, 15}, // exempt schemes add nothing
        {{3, 1, 0, 1, 1, 1, 1}, 30}, // an answer that is none of the three adds nothing
    };
    for (const Case& k : cases) {
        Company c;
        prepare(c);
        c.work->WFukushi = k.answers;
        CalcW(c.context(), c.scores, Decimal());
        EXPECT_EQ(c.scores.WFukushiScore, k.points)
            << int(k.answers[0]) << int(k.answers[1]) << int(k.answers[2]) << int(k.answers[3]);
    }
}

TEST(CalcWTest, SumsThatNoRowHoldsOrThatDoNotFitAByte) {
    Company c(Tables2003);
    prepare(c);
    // The sum of 66 now lies below every row, so the 444 set next must survive and WNoRow must be
    // raised.
    for (ScoreTableRow& row : c.tables->WTable)
        row.Bound += 500;
    c.scores.WScore = 444;
    CalcW(c.context(), c.scores, Decimal());
    EXPECT_EQ(c.scores.WScore, 444);
    EXPECT_TRUE(c.scores.WNoRow);

    // 250 + 15 + 6 + 30 does not fit a byte: the sum counts as 0.
    Company big(Tables2003);
    prepare(big);
    // Every row gets 250, so the years in business do not matter. The sum 301 is above 255, yet 0
    // has a row of its own, which is why WNoRow stays false.
    for (ScoreTableRow& row : big.tables->WEigyoTable)
        row.Score = 250;
    CalcW(big.context(), big.scores, Decimal());
    EXPECT_EQ(big.scores.WEigyoScore, 250);
    EXPECT_EQ(big.scores.WScore, 50) << "the row of the sum 0";
    EXPECT_FALSE(big.scores.WNoRow);
}

TEST(CalcWTest, TheSizeOfWIsNotCapped) {
    // T = 130,000,000: X2 counts 120,000,000, W the full amount (size class 0).
    Company c;
    prepare(c);
    setTotal(c, 130000000, "130000000");
    // In class 2 these accidents earn 1 point and these accountants 10; in class 0 the same
    // figures earn 12 and 6, so both parts show which class was used.
    c.work->WSaigai = {1, 2, 30, 40};
    c.work->WKeiri = {5, 0, 0};
    CalcW(c.context(), c.scores, Decimal());
    EXPECT_EQ(c.scores.WSaigaiScore, 12);
    EXPECT_EQ(c.scores.WKeiriScore, 6);

    // A change of the amount moves the size class: 1,000,000 + 20,000,000 over two years.
    Company d;
    prepare(d);
    d.work->WKeiri = {5, 0, 0};
    CalcW(d.context(), d.scores, Decimal(20000000));
    EXPECT_EQ(d.scores.WKeiriScore, 10) << "T 10,500,000 is class 1: 5 meets its first threshold";
}

} // namespace
} // namespace nv
