/*
 * Tests the profit appropriation simulation, from the distributable amount to the kept case and
 * its log entry. SetRiekiBase fills the current values and limits from the model, a test then
 * widens some limits, StartRiekiSimulation checks them and counts the combinations, and
 * RunRiekiSimulation leaves the surviving cases in the state. The tests share the model and state
 * of FamilyRun, so the base must be set again after the figures change. Item 6 is the dividends, 8
 * the profit carried forward and 9 the dividends from surplus.
 */
#include "simulation/financial/appropriation/appropriation.h"

#include "simulation/engine/simulation_log.h"
#include "simulation/financial/family_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::FamilyRun;

// F is the equity less capital, both reserves and the valuation differences; Q is a quarter of the
// capital less both reserves. Which of them limits the dividend decides the formula, and deferred
// costs above reserves plus interim dividend replace it with a direct deduction.
TEST(HaitouKanouTest, EveryBranchAndNeverNegative) {
    struct Case {
        std::int64_t capital, reserve, earned, equity, deferred, interim, hyoka;
        std::int64_t expected;
    };
    // Fractions are dropped: in the fifth row 109,000 x 10 / 11 = 99,090.9 gives 99,090. In the
    // fourth row 260,000 - 150,000 - 5,000 = 105,000, less the valuation difference of 300, gives
    // 104,700.
    const Case cases[] = {
        // F = 260,000 - 150,000 = 110,000; room Q = 37,500 >= F / 11 = 10,000: F * 10 / 11.
        {150000, 0, 0, 260000, 0, 0, 0, 100000},
        // F = 400,000 - 180,000 = 220,000 with reserves 30,000; Q = 7,500 < 220,000 / 11: F - Q.
        {150000, 20000, 10000, 400000, 0, 0, 0, 212500},
        // The valuation differences are deducted: F = 260,000 - 150,000 - 22,000 = 88,000 -> 80,000.
        {150000, 0, 0, 260000, 0, 0, 22000, 80000},
        // Deferred costs above the reserves and the interim dividend: equity - capital - deferred.
        {150000, 1000, 0, 260000, 5000, 2000, 300, 104700},
        // ... but covered by the interim dividend: the first branch again (Q = 36,500, F = 109,000).
        {150000, 1000, 0, 260000, 5000, 4000, 0, 99090},
        // Reserves beyond a quarter of the capital (Q < 0): the whole surplus, 260,000 - 200,000.
        {100000, 60000, 40000, 260000, 0, 0, 0, 60000},
        // A surplus below 0 gives 0, in every branch.
        {150000, 0, 0, 100000, 0, 0, 0, 0},
        {100000, 60000, 40000, 150000, 0, 0, 0, 0},
        {150000, 0, 0, 100000, 5000, 0, 0, 0},
    };
    for (const Case& k : cases) {
        // Fresh zeroed figures for each row, so that no item carries over from the row before.
        SummaryFigures w{};
        w[siShihonkin] = Decimal(k.capital);
        w[siShihonJunbi] = Decimal(k.reserve);
        w[siRiekiJunbi] = Decimal(k.earned);
        w[siShihonGokei] = Decimal(k.equity);
        w[siKaigyoKaihatsu] = Decimal(k.deferred);
        EXPECT_EQ(CalcHaitouKanou(w, Decimal(k.interim), Decimal(k.hyoka)).toString(),
                  Decimal(k.expected).toString());
    }
}

// Each difference is cut at 0 before the sum. Netting them first would turn -500 and 300 into -200
// instead of the expected 300.
TEST(HaitouKanouTest, OnlyPositiveValuationDifferencesAreDeducted) {
    SummaryFigures w{};
    w[siTochiSaihyoka] = Decimal(-500);
    w[siKabushikiHyoka] = Decimal(300);
    EXPECT_EQ(RiekiHyokaSagaku(w), Decimal(300));
    w[siTochiSaihyoka] = Decimal(200);
    EXPECT_EQ(RiekiHyokaSagaku(w), Decimal(500));
}

// Gives each test a model with small, consistent appropriation figures and the helpers to set
// limits, run, and read back the kept changes.
class RiekiTest : public ::testing::Test, public FamilyRun {
protected:
    void SetUp() override {
        auto& w = model->work.WorkSummary;
        w[siHaitoSyoyo] = Decimal(2000);
        w[siRiekiShobun] = Decimal(2000);
        w[siJoyoShobunMoto] = Decimal(5000);
        w[siJoyoHaito] = Decimal(1000);
        w[siJoyoShobunGaku] = Decimal(1000);
        w[siJoyoJikiKurikoshi] = Decimal(4000);
        // Must come last, because the base takes its current values from the figures set above.
        SetRiekiBase(state->RiekiSimSet, *model); // distributable 100,000
    }
    // Replaces the limits of one item and leaves the others as they are; after SetRiekiBase those
    // allow no change.
    void range(std::size_t item, std::int64_t lower, std::int64_t upper) {
        state->RiekiSimSet.Lower[item] = Tagged(Decimal(lower));
        state->RiekiSimSet.Upper[item] = Tagged(Decimal(upper));
    }
    // Start has to come first, since the run needs its combination count in the state. EXPECT is
    // used because a fatal assertion cannot stand in a function that returns a value, so a refused
    // start is reported but the run still goes ahead.
    RunVerdict run() {
        const StartResult start = StartRiekiSimulation(state->RiekiSimSet, model->work.WorkSummary);
        EXPECT_TRUE(start.ok) << start.message.toStdString();
        state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
        return RunRiekiSimulation(*model, *state, {});
    }
    // Returns the changes of items 6, 8 and 9 for each kept case, sorted so that tests can compare
    // them whatever order the cases are stored in.
    std::vector<std::array<std::int64_t, 3>> keptChanges() const {
        std::vector<std::array<std::int64_t, 3>> out;
        // Count bounds the valid cases; entries beyond it do not belong to this run.
        for (std::int32_t c = 0; c < state->RiekiSimSet.Count; ++c) {
            const RiekiSimCaseData& k = state->RiekiSimCases[static_cast<std::size_t>(c)];
            out.push_back({RecordAmount(k.Delta[6]).toInt64(), RecordAmount(k.Delta[8]).toInt64(),
                           RecordAmount(k.Delta[9]).toInt64()});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(RiekiTest, TheBaseTakesTheCurrentValuesAndTheDistributableAmount) {
    const RiekiSimSetData& set = state->RiekiSimSet;
    EXPECT_EQ(RecordAmount(set.HaitouKanou), Decimal(100000));
    EXPECT_EQ(RecordAmount(set.Current[6]), Decimal(2000));
    EXPECT_EQ(RecordAmount(set.Current[8]), Decimal(30000));
    EXPECT_EQ(RecordAmount(set.Current[9]), Decimal(1000));
    EXPECT_EQ(RecordAmount(set.Current[2]), Decimal(50000)); // voluntary reserves 0 + unappropriated 50,000
}

TEST_F(RiekiTest, StartChecksInTheirOrder) {
    struct Case {
        std::size_t item;
        std::int64_t lower, upper;
        const char* message;
    };
    // The surplus available is 5,000, so 5,001 is refused. 100,001 exceeds both that and the
    // distributable amount, which shows which message wins. Item 1 has no name in its message,
    // hence the leading space.
    const Case cases[] = {
        {8, 30500, 30000, "次期繰越利益の下限が上限を上回っています。"},
        {1, 500, 0, " の下限が上限を上回っています。"},
        // Tested before the distributable amount.
        {9, 0, 100001, "配当金がその他資本剰余金を上回っています。"},
        {9, 0, 5001, "配当金がその他資本剰余金を上回っています。"},
        {6, 0, 100001, "株主配当金の上限が、配当可能額を上回っています。"},
        {6, 0, 100000, ""}, // equal to the distributable amount passes
    };
    for (const Case& k : cases) {
        // Restores the limits that the previous row changed, so that each row tests a single item.
        SetRiekiBase(state->RiekiSimSet, *model);
        state->RiekiSimSet.Tani = Tagged(Decimal(1));
        range(k.item, k.lower, k.upper);
        const StartResult r = StartRiekiSimulation(state->RiekiSimSet, model->work.WorkSummary);
        EXPECT_EQ(r.message, QString::fromUtf8(k.message)) << k.item;
        // An empty message and a successful start must go together.
        EXPECT_EQ(r.ok, k.message[0] == 0);
    }
    // Dividends above the distributable amount cannot start, even with the step at 0.
    model->work.WorkSummary[siHaitoSyoyo] = Decimal(120000);
    // The rebuilt base puts the upper dividend limit at the current 120,000, above the
    // distributable 100,000.
    SetRiekiBase(state->RiekiSimSet, *model);
    EXPECT_EQ(StartRiekiSimulation(state->RiekiSimSet, model->work.WorkSummary).message,
              QStringLiteral("株主配当金の上限が、配当可能額を上回っています。"));
}

TEST_F(RiekiTest, KeepsMovesBetweenDividendsAndCarriedProfitBelowTheDistributableAmount) {
    // Dividends 2,000..6,000, carried forward 26,000..30,000, surplus dividends 1,000..2,000, step
    // 1,000: kept when d6 + d8 = 0 and 2,000 + d6 + 1,000 + d9 < 100,000.
    state->RiekiSimSet.Tani = Tagged(Decimal(1000));
    range(6, 2000, 6000);
    range(8, 26000, 30000);
    range(9, 1000, 2000);
    ASSERT_EQ(run(), RunVerdict::Shown);
    // Of the 5 x 5 x 2 = 50 combinations, the condition d6 + d8 = 0 leaves 5 x 2 = 10, listed here
    // independently of the search.
    std::vector<std::array<std::int64_t, 3>> expected;
    for (std::int64_t d6 = 0; d6 <= 4000; d6 += 1000)
        for (std::int64_t d9 = 0; d9 <= 1000; d9 += 1000)
            expected.push_back({d6, -d6, d9});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keptChanges(), expected);

    // A new total exactly at the distributable amount is not kept.
    state->RiekiSimSet.HaitouKanou = Tagged(Decimal(7000)); // 2,000 + 4,000 + 1,000 = 7,000
    // The upper dividend limit of 6,000 is still below 7,000, so the start check passes and the
    // run itself has to drop the cases.
    ASSERT_EQ(run(), RunVerdict::Shown);
    for (const auto& k : keptChanges())
        EXPECT_LT(2000 + k[0] + 1000 + k[2], 7000);
    // Four cases with d9 = 0 (d6 up to 3,000) and three with d9 = 1,000 (d6 up to 2,000).
    EXPECT_EQ(keptChanges().size(), 7u); // d6 + d9 < 4,000
}

TEST_F(RiekiTest, CasesScoreAsTheirKeptDataWithTheRetainedEarningsTaxOnAndOff) {
    // 0 switches the retained earnings tax off and -1 switches it on.
    for (std::int16_t ryuho : {std::int16_t{0}, std::int16_t{-1}}) {
        SCOPED_TRACE(ryuho);
        model->ZeigakuSheet.RyuhoKazei = ryuho;
        model->ZeigakuSheet.Dozoku = -1;
        // Reserves that use up the deduction by capital, so that the retained earnings are taxed.
        model->ZeigakuSheet.RyuhoTable[8] = Tagged(Decimal(40000000));
        model->ZeigakuSheet.RyuhoTable[18] = Tagged(Decimal(0));
        // The taxes are worked out again after the sheet is changed, so that the base and the run
        // start from figures that agree with it.
        CalcZeigaku(model->ZeigakuSheet, model->taxRates, model->work);
        SetRiekiBase(state->RiekiSimSet, *model);
        state->RiekiSimSet.Tani = Tagged(Decimal(5000));
        range(6, 2000, 22000);
        range(8, 10000, 30000);
        range(9, 0, 2000);
        // The run tries its cases without leaving a trace: figures and tax sheet must equal these
        // copies afterwards.
        const WorkingData before = model->work;
        const ZeigakuSheetData sheetBefore = model->ZeigakuSheet;
        ASSERT_EQ(run(), RunVerdict::Shown);
        EXPECT_EQ(model->work.WorkSummary, before.WorkSummary);
        EXPECT_EQ(model->ZeigakuSheet, sheetBefore);
        const RiekiSimSetData& set = state->RiekiSimSet;
        ASSERT_GT(set.Count, 4);
        // One holder serves all cases, but its model is replaced by a new copy each time, so that
        // no case is applied on top of another.
        FamilyRun kept;
        bool taxMoved = false;
        for (std::int32_t c = 0; c < set.Count; ++c) {
            const RiekiSimCaseData& k = state->RiekiSimCases[static_cast<std::size_t>(c)];
            if (ryuho == 0) {
                EXPECT_EQ(RecordAmount(k.TaxDelta), Decimal()) << c;
            }
            taxMoved |= !RecordAmount(k.TaxDelta).isZero();
            kept.model = test::CopyModel(*model);
            kept.state->RiekiSimSet = set;
            KeepRiekiCase(*kept.model, *kept.state, k, QStringLiteral("配当"));
            // The score listed by the search must equal the score of the data after the case is
            // really kept, or the ranking would mislead.
            EXPECT_EQ(test::ScoreOf(*kept.model), k.Score) << c;
            EXPECT_EQ(test::Imbalance(kept.model->work), test::Imbalance(model->work)) << c;
            // The tax sheet moves by 1,000 for each unit of the summary figures: d6 = 5,000 adds
            // 5,000,000 to both lines.
            const Decimal d6 = RecordAmount(k.Delta[6]);
            // The dividend increase is paid out of the net profit and the taxable income.
            EXPECT_EQ(RecordAmount(kept.model->ZeigakuSheet.NetProfit[2]),
                      RecordAmount(model->ZeigakuSheet.NetProfit[2]) + Decimal(1000) * d6);
            EXPECT_EQ(RecordAmount(kept.model->ZeigakuSheet.TaxableIncome[2]),
                      RecordAmount(model->ZeigakuSheet.TaxableIncome[2]) + Decimal(1000) * d6);
            EXPECT_EQ(kept.model->work.WorkSummary[siJoyoJikiKurikoshi],
                      Decimal(4000) - RecordAmount(k.Delta[9]));
        }
        // With the tax on at least one case must change it, otherwise the checks above would prove
        // nothing about the tax.
        EXPECT_EQ(taxMoved, ryuho != 0);
    }
}

// The sheet holds a total of 99,999 that no longer fits its data. Only item 9 varies, giving
// changes of 0 and 1,000, and neither affects the tax, so both differences must be 0 and not an
// offset from the stale total.
TEST_F(RiekiTest, TaxChangesAreMeasuredFromTheTaxesOfTheDataAsItStands) {
    // A tax total left on the sheet that the data no longer gives.
    model->ZeigakuSheet.TaxTotal = Tagged(Decimal(99999));
    state->RiekiSimSet.Tani = Tagged(Decimal(1000));
    range(9, 1000, 2000);
    ASSERT_EQ(run(), RunVerdict::Shown);
    ASSERT_EQ(state->RiekiSimSet.Count, 2);
    for (std::int32_t c = 0; c < 2; ++c)
        EXPECT_EQ(RecordAmount(state->RiekiSimCases[static_cast<std::size_t>(c)].TaxDelta), Decimal());
}

TEST(RiekiApplyTest, ARefundBeyondTheUnpaidTaxesBecomesAnAssetAndTheSheetStaysBalanced) {
    SummaryFigures s{};
    // Each item gets a different figure, so that a value written from the wrong item shows up.
    for (int i = 0; i < SummaryItemCount; ++i)
        s[static_cast<std::size_t>(i)] = Decimal(1000 + i);
    s[siMibaraiHojinZei] = Decimal(100);
    SummaryFigures w{};
    // The last argument is a tax change of -300. The unpaid tax of 100 absorbs the first 100 of
    // the refund and the other 200 becomes a current asset.
    ApplyRiekiFigures(w, s, Decimal(500), Decimal(-500), Decimal(0), Decimal(-300));
    EXPECT_EQ(w[siMibaraiHojinZei], Decimal(0));
    EXPECT_EQ(w[siSonotaRyudoShisan] - s[siSonotaRyudoShisan], Decimal(200));
    EXPECT_EQ(w[siShisanGokei] - s[siShisanGokei], w[siFusaiShihonGokei] - s[siFusaiShihonGokei]);
    EXPECT_EQ(w[siHaitoSyoyo] - s[siHaitoSyoyo], Decimal(500));
    EXPECT_EQ(w[siJikiKurikoshi] - s[siJikiKurikoshi], Decimal(-200)); // -500 - (-300)
    // The next preview starts again from the saved figures.
    ApplyRiekiFigures(w, s, Decimal(0), Decimal(0), Decimal(100), Decimal(0));
    EXPECT_EQ(w[siSonotaRyudoShisan], s[siSonotaRyudoShisan]);
    // The surplus dividend raises its appropriation by the same 100 and lowers the surplus carried
    // forward by 100.
    EXPECT_EQ(w[siJoyoHaito] - s[siJoyoHaito], Decimal(100));
    EXPECT_EQ(w[siJoyoShobunGaku] - s[siJoyoShobunGaku], Decimal(100));
    EXPECT_EQ(w[siJoyoJikiKurikoshi] - s[siJoyoJikiKurikoshi], Decimal(-100));
}

// The whole entry is compared byte for byte, so title, frame, number format and encoding all have
// to agree with the stored file.
TEST(RiekiLogTest, TheEntryMatchesTheReferenceBytes) {
    RiekiSimSetData set;
    set.Current[6] = Tagged(Decimal(2000));
    set.Current[7] = Tagged(Decimal(0));
    set.Current[8] = Tagged(Decimal(30000));
    set.Current[9] = Tagged(Decimal(1000));
    set.Tani = Tagged(Decimal(500));
    set.HyokaSagaku = Tagged(Decimal(1234));
    RiekiSimCaseData c;
    c.Delta[6] = Tagged(Decimal(500));
    c.Delta[8] = Tagged(Decimal(-500));
    c.Delta[9] = Tagged(Decimal(0));
    EXPECT_EQ(
        BuildLogEntry(SimLogTitle(SimKinds::Rieki), RiekiLogLines(set, c, QStringLiteral("配当の増額"))),
        test::ReferenceLog("rieki.txt"));
}

} // namespace
} // namespace nv
