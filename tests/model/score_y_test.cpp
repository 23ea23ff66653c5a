/*
 * Checks the two steps behind the Y score: CalcYInputs fills the forty YInputs from the working
 * summary and the statements, and CalcY turns them into twelve indicators, four groups, a
 * composite S and the score. Most CalcY tests skip the first step and write the inputs directly,
 * and the last test joins both. Each indicator is kept twice, as a value held within its limits
 * for scoring and as an unlimited view for display. Chart positions persist in Scores between
 * calls, so several tests evaluate the same object repeatedly.
 */
#include "model/numeric.h"
#include "model/score_engine.h"

#include "model/score_fixtures.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::Company;
using test::dec;

// Inputs of the worked company directly, for the indicator tests.
void setInputs(Scores& s, std::initializer_list<std::pair<int, std::int64_t>> values) {
    // Inputs that are not listed keep their values, so callers that need a known state fill the
    // array with zeros first.
    for (const auto& [i, v] : values)
        s.YInputs[static_cast<std::size_t>(i)] = Decimal(v);
}

void midSizeInputs(Scores& s) {
    // Clearing first makes the result independent of what the Scores held before. Indicator 1, for
    // example, is then 100 x 12,000 / 600,000 = 2.
    s.YInputs.fill(Decimal());
    setInputs(s, {{0, 12000},
                  {1, 600000},
                  {2, 9000},
                  {3, 460000},
                  {4, 120000},
                  {7, 450000},
                  {8, 115000},
                  {15, 20000},
                  {19, 90000},
                  {20, 30000},
                  {24, 70000},
                  {25, 25000},
                  {26, 150000},
                  {33, 80000},
                  {34, 2000},
                  {35, 500},
                  {36, 60000},
                  {39, 180000}});
}

TEST(CalcYInputsTest, BuildsTheFortyInputsFromTheWorkingSummary) {
    Company c;
    // Item i holds 10 i + 0.5, so every truncation shows.
    for (int i = 0; i < SummaryItemCount; ++i)
        c.work->WorkSummary[static_cast<std::size_t>(i)] = Decimal(10 * i) + dec("0.5");
    // The previous period's values come as a double and as a text, to cover both kinds of stored
    // value. They are cut to 1,234 and 567 before the averages in inputs 7 and 8 are formed.
    c.work->Summary(siFusaiShihonGokei, 1) = Tagged(1234.9);
    c.work->Summary(siKoteiShisan, 1) = Tagged(QStringLiteral("567.8"));
    // The previous period's allowances: the two for doubtful accounts and three flagged lines.
    auto& prevBs = c.data->HojinZaimu[1].BSValue;
    // Cut one by one, the five allowances that count give 11 + 22 + 33 + 55 + 44 = 165. Adding
    // first and cutting afterwards would give 166.
    prevBs[17] = Tagged(11.9);
    prevBs[49] = Tagged(std::int32_t{22});
    prevBs[67] = Tagged(QStringLiteral("33.3"));
    prevBs[73] = Tagged(std::int32_t{55});
    prevBs[85] = Tagged(std::int32_t{44});
    prevBs[86] = Tagged(std::int32_t{1000}); // not flagged
    // All flags are cleared first so that exactly three flagged lines take part, and the 1,000
    // stored above stays out.
    c.data->ZaimuLineFlags[1].fill(0);
    c.data->ZaimuLineFlags[1][0] = 1;
    c.data->ZaimuLineFlags[1][5] = 1;
    c.data->ZaimuLineFlags[1][13] = 1;
    // The reversals of the loss disposal in the appropriation statement.
    auto& rieki = c.data->HojinZaimu[0].RiekiValue;
    // The cells hold 1 to 6 once the 6.9 set below is cut, 21 in all. Input 26 shows them: 3,369
    // is a multiple of ten less 21.
    for (int cell = 14; cell <= 19; ++cell)
        rieki[static_cast<std::size_t>(cell)] = Tagged(static_cast<double>(cell - 13));
    rieki[19] = Tagged(6.9);

    CalcYInputs(c.context(), c.scores);

    // Multiples of ten show that each item is cut before it is added: input 1 is 750, while two
    // uncut halves would have made it 751. The zeros at 7 and 8 are placeholders, as these
    // averages are checked separately below.
    const std::int64_t expected[YInputCount] = {
        470, 750,  540, 340, 70, 1234, 567, 0 /*787*/, 0 /*318.5*/, 600, 590, 620, 375,  680,
        0,   1505, 20,  30,  0,  50,   40,  130,       140,         0,   270, 170, 3369, 150,
        210, 350,  0,   0,   0,  710,  520, 490,       200,         410, 440, -100};
    for (int i = 0; i < YInputCount; ++i) {
        if (i == 7 || i == 8)
            continue;
        EXPECT_EQ(c.scores.YInputs[static_cast<std::size_t>(i)], Decimal(expected[i])) << "input " << i;
    }
    // Input 7 averages inputs 3 and 5, (340 + 1,234) / 2, and input 8 averages inputs 4 and 6, (70
    // + 567) / 2 = 318.5.
    EXPECT_EQ(c.scores.YInputs[7], Decimal(787));
    EXPECT_EQ(c.scores.YInputs[8], dec("318.5")) << "the averages are not truncated";
    // The equity of input 26 is also written back to the summary. That stored copy is what a later
    // run falls back on when the equity cannot be computed.
    ASSERT_TRUE(c.work->SummaryExtra(0, 0).toDecimal());
    EXPECT_EQ(*c.work->SummaryExtra(0, 0).toDecimal(), Decimal(3369));

    // With the statement's total sales instead.
    c.options.SaleFlg = 1;
    CalcYInputs(c.context(), c.scores);
    // Only the source of the sales changes. Input 39 is input 1 less inputs 37 and 38, so it has
    // to follow: 360 - 410 - 440 = -490.
    EXPECT_EQ(c.scores.YInputs[1], Decimal(360));
    EXPECT_EQ(c.scores.YInputs[39], Decimal(360 - 410 - 440));
}

TEST(CalcYInputsTest, AmountsBeyondSixtyFourBitsAddExactly) {
    Company c;
    c.work->WorkSummary[siKojidaka] = dec("12345678901234567890123.9");
    c.work->WorkSummary[siKengyoUriage] = dec("-1");
    // Each of the two costs is the largest signed 64-bit number, so their sum alone would already
    // overflow one. The sales are cut to ...123 before the -1 is added, which gives ...122.
    c.work->WorkSummary[siZairyoGaichu] = dec("9223372036854775807");
    c.work->WorkSummary[siKengyoShiire] = dec("9223372036854775807");
    CalcYInputs(c.context(), c.scores);
    EXPECT_EQ(c.scores.YInputs[1], dec("12345678901234567890122"));
    EXPECT_EQ(c.scores.YInputs[39], dec("12327232157160858338508"));
}

TEST(CalcYInputsTest, AnInputThatCannotBeReadKeepsItsValueAndTheRestGoesOn) {
    Company c;
    c.item(siFusaiShihonGokei, 300);
    // A text that is no number makes input 5 unreadable. The average in input 7 then uses whatever
    // input 5 already holds, here the 999 set below.
    c.work->Summary(siFusaiShihonGokei, 1) = Tagged(QStringLiteral("三百"));
    // One unreadable cell is enough to give up the equity as a whole; it is not counted as 0. The
    // 777 stored next is taken instead.
    c.data->HojinZaimu[0].RiekiValue[15] = Tagged(QStringLiteral("x"));
    c.work->SummaryExtra(0, 0) = Tagged(Decimal(777));
    c.scores.YInputs[5] = Decimal(999);

    CalcYInputs(c.context(), c.scores);

    EXPECT_EQ(c.scores.YInputs[5], Decimal(999));
    EXPECT_EQ(c.scores.YInputs[7], dec("649.5")) << "(300 + 999) / 2";
    EXPECT_EQ(c.scores.YInputs[26], Decimal(777)) << "the stored equity stays when it cannot be computed";
}

TEST(CalcYTest, IndicatorsGroupsAndYOfTheMidSizeCompany) {
    Company c;
    midSizeInputs(c.scores);
    CalcY(c.context(), c.scores);

    // The sales of 600,000 serve as a yearly figure in 1 and as 50,000 a month in 6 and 8: 90,000
    // / 50,000 = 1.8 and 80,000 / 50,000 = 1.6. Quotients that do not end, such as 20,000 /
    // 600,000, are rounded to thousandths.
    const char* ratios[] = {"2",      "2",   "3.333", "0.5", "15.079", "1.8",
                            "32.609", "1.6", "0.25",  "125", "175",    "156.522"};
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(c.scores.YRatio[static_cast<std::size_t>(i)], dec(ratios[i - 1])) << "indicator " << i;
        EXPECT_EQ(c.scores.YRatioView[static_cast<std::size_t>(i)], dec(ratios[i - 1])) << "indicator " << i;
    }
    EXPECT_EQ(c.scores.YGroup[0], dec("-0.03479158"));
    EXPECT_EQ(c.scores.YGroup[1], dec("0.08548877"));
    EXPECT_EQ(c.scores.YGroup[2], dec("0.40043471"));
    EXPECT_EQ(c.scores.YGroup[3], dec("-0.29459938"));
    EXPECT_EQ(c.scores.YGroupView[0], dec("-0.035"));
    EXPECT_EQ(c.scores.YGroupView[1], dec("0.085"));
    EXPECT_EQ(c.scores.YCompositeS, dec("0.37"));
    // The score is 720 + 215.3 x S rounded to a whole number: 215.3 x 0.37 = 79.66, so 799.66
    // becomes 800.
    EXPECT_EQ(c.scores.YScore, 800);

    // Chart positions: indicator 1 from its lower limit, 4 from its upper limit (larger is worse),
    // group 1 likewise from its upper limit.
    EXPECT_EQ(RoundHalf(c.scores.YRatioPos[1], 5), dec("68.0473"));
    // Indicator 1 lies between -9.5 and 7.4, so its position above is 100 x (2 + 9.5) / 16.9 =
    // 68.0473 after rounding. This position comes out exact and needs no rounding.
    EXPECT_EQ(c.scores.YRatioPos[4], Decimal(58));
    EXPECT_EQ(RoundHalf(c.scores.YRatioPos[12], 5), dec("6.9405"));
    EXPECT_EQ(RoundHalf(c.scores.YGroupPos[0], 5), dec("66.0812"));
    EXPECT_EQ(RoundHalf(c.scores.YGroupPos[1], 5), dec("59.4247"));

    c.data->PeriodInfo[0].CompanyForm = 2;
    CalcY(c.context(), c.scores);
    EXPECT_EQ(c.scores.YScore, 500) << "a sole proprietor starts from 420";
}

TEST(CalcYTest, ChartPositionsFollowTheValuesFromOneEvaluationToTheNext) {
    // One Scores evaluated again and again, as a simulation does, against a fresh one each time.
    Company c;
    midSizeInputs(c.scores);
    // The sequence repeats 0 and returns to 12,000, so a position wrongly kept from an earlier
    // round would differ from the fresh one. A profit of 0 goes with sales of 0, which also brings
    // in the fallback values.
    const std::int64_t profits[] = {12000, 0, 60000, 0, 12000, -5000};
    for (const std::int64_t profit : profits) {
        c.scores.YInputs[0] = Decimal(profit);
        c.scores.YInputs[1] = Decimal(profit == 0 ? 0 : 600000);
        CalcY(c.context(), c.scores);
        Company fresh;
        // Only the inputs are copied; positions and views must be rebuilt from nothing, or the
        // comparison would prove nothing.
        fresh.scores.YInputs = c.scores.YInputs;
        CalcY(fresh.context(), fresh.scores);
        EXPECT_EQ(c.scores.YRatioPos, fresh.scores.YRatioPos) << profit;
        EXPECT_EQ(c.scores.YGroupPos, fresh.scores.YGroupPos) << profit;
        EXPECT_EQ(c.scores.YScore, fresh.scores.YScore) << profit;
    }
    // A view of 0 in a fresh Scores still gets its position (0 is not where the chart starts).
    Company zero;
    zero.scores.YInputs.fill(Decimal());
    zero.scores.YInputs[1] = Decimal(100);
    CalcY(zero.context(), zero.scores);
    EXPECT_EQ(zero.scores.YRatioView[1], Decimal());
    EXPECT_EQ(RoundHalf(zero.scores.YRatioPos[1], 3), dec("56.21")) << "9.5 / 16.9";
}

TEST(CalcYTest, WithoutChartPositionsTheScoresAreTheSameAndThePositionsWaitForTheNextFullEvaluation) {
    Company c;
    midSizeInputs(c.scores);
    CalcY(c.context(), c.scores);
    // A full copy by value, so it still holds the old positions after c.scores has been evaluated
    // again.
    const Scores before = c.scores;
    // A case scored without positions: every figure but the positions follows the new inputs.
    c.scores.YInputs[0] = Decimal(60000);
    CalcY(c.context(), c.scores, YChart::NoPositions);
    Company full;
    full.scores.YInputs = c.scores.YInputs;
    CalcY(full.context(), full.scores);
    EXPECT_EQ(c.scores.YRatio, full.scores.YRatio);
    EXPECT_EQ(c.scores.YRatioView, full.scores.YRatioView);
    EXPECT_EQ(c.scores.YGroup, full.scores.YGroup);
    EXPECT_EQ(c.scores.YCompositeS, full.scores.YCompositeS);
    EXPECT_EQ(c.scores.YScore, full.scores.YScore);
    // Makes sure the new profit really moved the view, from 2 to 10. Otherwise the unchanged
    // positions below would also pass if they had been recalculated.
    EXPECT_NE(c.scores.YRatioView[1], before.YRatioView[1]);
    EXPECT_EQ(c.scores.YRatioPos, before.YRatioPos);
    EXPECT_EQ(c.scores.YGroupPos, before.YGroupPos);
    // The next full evaluation works out the positions of the values it finds.
    CalcY(c.context(), c.scores);
    // The inputs are the same as in the call without positions, so no view has changed since. The
    // positions must catch up all the same, which means that comparing views alone cannot decide
    // whether they are current.
    EXPECT_EQ(c.scores.YRatioPos, full.scores.YRatioPos);
    EXPECT_EQ(c.scores.YGroupPos, full.scores.YGroupPos);
}

TEST(CalcYTest, NoSalesGivesTheWorstOfEveryIndicatorThatDividesBySales) {
    Company c;
    midSizeInputs(c.scores);
    c.scores.YInputs[1] = Decimal();
    // Indicator 5 divides by sales plus input 20, so both must be 0 before it takes its fallback.
    c.scores.YInputs[20] = Decimal();
    CalcY(c.context(), c.scores);
    const std::pair<int, const char*> fallbacks[] = {{1, "-9.5"}, {3, "-7.5"}, {4, "3.4"}, {5, "37.9"},
                                                     {6, "4.3"},  {8, "10.8"}, {9, "3.1"}};
    for (const auto& [i, v] : fallbacks) {
        EXPECT_EQ(c.scores.YRatio[static_cast<std::size_t>(i)], dec(v)) << i;
        EXPECT_EQ(c.scores.YRatioView[static_cast<std::size_t>(i)], dec(v)) << i;
    }
    // Indicator 5 still divides when work in progress makes its denominator positive.
    c.scores.YInputs[20] = Decimal(30000);
    CalcY(c.context(), c.scores);
    EXPECT_EQ(c.scores.YRatioView[5], dec("316.667")) << "100 x 95,000 / 30,000";
    // The view keeps the quotient as calculated, while the value used for scoring stops at the
    // upper limit of 37.9.
    EXPECT_EQ(c.scores.YRatio[5], dec("37.9"));
}

TEST(CalcYTest, SpecialCasesAndLimits) {
    // ratio is the value after the limits and view the one before them. They differ when a
    // quotient was formed and fell outside, and agree when a fallback replaced the quotient, as
    // the fallback is itself a limit.
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::int64_t>> inputs;
        int indicator;
        const char* ratio;
        const char* view;
    };
    const Case cases[] = {
        {"negative receivables count as the worst", {{19, -6000}}, 6, "4.3", "4.3"},
        {"negative debts count as the worst", {{33, -1}}, 8, "10.8", "10.8"},
        {"no cover: shown, but the lower limit counts", {{26, -100000}, {36, 40000}}, 11, "26.9", "-50"},
        {"no added value: shown, but the lower limit counts", {{39, 0}}, 12, "61.5", "0"},
        {"above the upper limit", {{0, 60000}}, 1, "7.4", "10"},
        {"below the lower limit", {{0, -120000}}, 1, "-9.5", "-20"},
        {"no fixed assets, no equity: fallback of 10", {{4, 0}, {26, 0}, {36, 100}}, 10, "-76.5", "-76.5"},
        {"no fixed assets, cover from fixed debts: fallback of 11",
         {{4, 0}, {26, 0}, {36, 100}},
         11,
         "754.5",
         "754.5"},
        {"no fixed assets with equity: fallback of 10", {{4, 0}}, 10, "529.3", "529.3"},
        {"negative fixed assets divide as they are", {{4, -100000}}, 10, "-76.5", "-150"},
        {"no average fixed assets, no added value", {{8, 0}, {39, -5}}, 12, "61.5", "61.5"},
        {"no average total capital", {{7, 0}}, 2, "-13.1", "-13.1"},
        {"no total capital", {{3, 0}}, 7, "-23.5", "-23.5"},
        {"rounded half away from zero at thousandths", {{0, 1}, {1, 200000}}, 1, "0.001", "0.001"},
        {"negative halves round away from zero too", {{0, -1}, {1, 200000}}, 1, "-0.001", "-0.001"},
    };
    for (const Case& k : cases) {
        Company c;
        midSizeInputs(c.scores);
        // Each case overrides a few inputs of the mid-size company. With {0, -120000} indicator 1
        // becomes 100 x -120,000 / 600,000 = -20, which is shown as it is and scored as -9.5.
        for (const auto& [i, v] : k.inputs)
            c.scores.YInputs[static_cast<std::size_t>(i)] = Decimal(v);
        CalcY(c.context(), c.scores);
        EXPECT_EQ(c.scores.YRatio[static_cast<std::size_t>(k.indicator)], dec(k.ratio)) << k.what;
        EXPECT_EQ(c.scores.YRatioView[static_cast<std::size_t>(k.indicator)], dec(k.view)) << k.what;
    }
}

TEST(CalcYTest, YRunsFromZeroToItsCeiling) {
    // Every indicator at its best limit gives S = 3.30 and Y = 720 + 710.49, the ceiling of 1,430;
    // every one at its worst S = -4.44, a negative Y that is stored as 0.
    Company best;
    best.scores.YInputs.fill(Decimal());
    // The 1 in inputs 4 and 8 keeps those divisors positive but tiny, which drives the quotients
    // far past their limits. Inputs left at 0 include the receivables and debts of indicators 6
    // and 8, where less is better.
    setInputs(best.scores, {{0, 100},
                            {1, 100},
                            {2, 100},
                            {3, 100},
                            {4, 1},
                            {7, 100},
                            {8, 1},
                            {15, 100},
                            {24, 1000},
                            {26, 10000},
                            {36, 10000},
                            {39, 10000}});
    CalcY(best.context(), best.scores);
    EXPECT_EQ(best.scores.YGroup[0], dec("1.189172"));
    EXPECT_EQ(best.scores.YGroup[1], dec("-1.429566"));
    EXPECT_EQ(best.scores.YCompositeS, dec("3.30"));
    EXPECT_EQ(best.scores.YScore, 1430);
    best.data->PeriodInfo[0].CompanyForm = 2;
    CalcY(best.context(), best.scores);
    // The ceiling is no separate cut for the company form: the same 710.49 is added to 420 instead
    // of 720.
    EXPECT_EQ(best.scores.YScore, 1130);

    Company worst;
    worst.scores.YInputs.fill(Decimal());
    CalcY(worst.context(), worst.scores);
    EXPECT_EQ(worst.scores.YGroup[0], dec("-2.418534"));
    EXPECT_EQ(worst.scores.YGroup[1], dec("2.305147"));
    EXPECT_EQ(worst.scores.YGroup[2], dec("-2.676508"));
    EXPECT_EQ(worst.scores.YGroup[3], dec("-0.916819"));
    EXPECT_EQ(worst.scores.YCompositeS, dec("-4.44"));
    // The first run on all-zero inputs has already scored. Planting 555 shows that a negative
    // result is stored as 0 and does not leave the earlier score standing.
    worst.scores.YScore = 555;
    CalcY(worst.context(), worst.scores);
    EXPECT_EQ(worst.scores.YScore, 0);
}

TEST(CalcYTest, TheWorkedCompanyFromItsSummary) {
    Company c;
    test::MakeMidSizeCompany(c);
    CalcYInputs(c.context(), c.scores);
    Scores direct;
    midSizeInputs(direct);
    // These are exactly the inputs that midSizeInputs sets. The others are 0 there by its
    // clearing, so comparing them would say nothing about the summary. The match ties the directly
    // written inputs of the earlier tests to the figures of the worked company.
    for (int i : {0, 1, 2, 3, 4, 7, 8, 15, 19, 20, 24, 25, 26, 33, 34, 35, 36, 39})
        EXPECT_EQ(c.scores.YInputs[static_cast<std::size_t>(i)], direct.YInputs[static_cast<std::size_t>(i)])
            << i;
    CalcY(c.context(), c.scores);
    EXPECT_EQ(c.scores.YScore, 800);
}

} // namespace
} // namespace nv
