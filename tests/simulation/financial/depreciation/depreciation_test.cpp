/*
 * Checks how a simulation that shifts depreciation between four cost items books, taxes,
 * enumerates, keeps and logs its cases. The table tests call single calculations with hand-made
 * figures. The run tests fill the input set in the simulation state, let the start turn limits and
 * step into a combination count, store that count in the state and then run, after which the cases
 * and their number are read back from the same state. Row 4 of the input holds the total of the
 * four shares and is not varied by itself.
 */
#include "simulation/financial/depreciation/depreciation.h"

#include "simulation/engine/simulation_log.h"
#include "simulation/financial/family_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::FamilyRun;

TEST(SyokyakuApplyTest, MovesCostsProfitsAndFixedAssetsAndKeepsTheSheetBalanced) {
    struct Case {
        std::array<std::int64_t, 4> delta;
        std::int64_t t, unpaid;
        std::int64_t unpaidAfter, otherAssets;
    };
    // In the first case costs rise by 150 and tax falls by 45, so profit after tax falls by 105.
    // Assets drop by 150, matched by 45 less unpaid tax and 105 less equity. In the third, assets
    // change by -400 + 50 = -350, matched by -30 unpaid tax and -320 profit.
    const Case cases[] = {
        {{100, 0, 50, 0}, -45, 3000, 2955, 0},
        {{0, -200, 0, 0}, 60, 3000, 3060, 0},
        // A tax decrease of 80 against 30 unpaid: item 16 stops at 0 and 50 is refunded.
        {{300, 0, 0, 100}, -80, 30, 0, 50},
    };
    for (const Case& k : cases) {
        // Each item gets a different amount, so a figure copied from the wrong item shows up as a
        // wrong change.
        SummaryFigures s{};
        for (int i = 0; i < SummaryItemCount; ++i)
            s[static_cast<std::size_t>(i)] = Decimal(20000 + 10 * i);
        s[siMibaraiHojinZei] = Decimal(k.unpaid);
        std::array<Decimal, 4> d;
        for (std::size_t i = 0; i < 4; ++i)
            d[i] = Decimal(k.delta[i]);
        const std::int64_t d4 = k.delta[0] + k.delta[1] + k.delta[2] + k.delta[3];
        // The target starts at zero while the changes are measured against s, so the call has to
        // carry over the base figures as well as add the deltas.
        SummaryFigures w{};
        ApplySyokyakuFigures(w, s, d, Decimal(k.t));
        const auto change = [&](SummaryItem i) { return (w[i] - s[i]).toInt64(); };
        EXPECT_EQ(change(siKeihiRomu), k.delta[0]);
        EXPECT_EQ(change(siKojiGenka), k.delta[0]);
        EXPECT_EQ(change(siUriageSoRieki), -k.delta[0]);
        EXPECT_EQ(change(siHankanhi), k.delta[1]);
        EXPECT_EQ(change(siEigyoRieki), -k.delta[0] - k.delta[1]);
        EXPECT_EQ(change(siEigyogaiHiyo), k.delta[2]);
        // Ordinary profit leaves out the fourth delta, which is a special loss and first counts in
        // the profit before tax.
        EXPECT_EQ(change(siKeijoRieki), -k.delta[0] - k.delta[1] - k.delta[2]);
        EXPECT_EQ(change(siTokubetsuSonshitsu), k.delta[3]);
        EXPECT_EQ(change(siZeibikimaeRieki), -d4);
        EXPECT_EQ(change(siKoteiShisan), -d4);
        EXPECT_EQ(change(siSyokyakuJisshi), d4);
        EXPECT_EQ(change(siHojinZeito), k.t);
        EXPECT_EQ(change(siTokiJunRieki), -d4 - k.t);
        EXPECT_EQ(w[siMibaraiHojinZei].toInt64(), k.unpaidAfter);
        EXPECT_EQ(change(siSonotaRyudoShisan), k.otherAssets);
        EXPECT_EQ(change(siRyudoShisan), k.otherAssets);
        EXPECT_EQ(change(siShisanGokei) - change(siFusaiShihonGokei), 0);
    }
}

// Depreciation is in thousands of yen but the limit and the excess are in yen: 5,200 against
// 5,000,000 gives 200,000. With whole set, the fraction is dropped rather than rounded, so 1.5 yen
// becomes 1 and 0.5 becomes 0. Depreciation below the limit gives 0, not a negative excess.
TEST(SyokyakuTaxTest, ExcessDepreciationAboveTheTaxLimit) {
    const struct {
        const char* depreciation;
        std::int64_t limitYen;
        bool whole;
        const char* excess;
    } cases[] = {
        {"4000", 5000000, true, "0"},
        {"5000", 5000000, true, "0"},
        {"5200", 5000000, true, "200000"},
        {"5000.0005", 5000000, true, "0"},
        {"5000.0015", 5000000, true, "1"},
        {"5000.0015", 5000000, false, "1.5"},
        {"-10", 0, true, "0"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(ExcessDepreciation(test::dec(k.depreciation), Decimal(k.limitYen), k.whole),
                  test::dec(k.excess))
            << k.depreciation;
}

TEST(SyokyakuStartTest, RefusesALowerLimitAboveItsUpperLimit) {
    struct Case {
        std::array<std::int64_t, 4> lower, upper;
        std::int64_t step;
        std::int64_t combos;
        const char* message;
    };
    // Each row contributes (upper - lower) / step + 1 values with the division rounded down. In
    // the first case row 0 gives 2,000 / 500 + 1 = 5, while row 3 gives one value because its
    // range of 200 is shorter than the step. A count of 0 marks an expected refusal.
    const Case cases[] = {
        {{2000, 1500, 300, 200}, {4000, 1500, 300, 400}, 500, 5 * 1 * 1 * 1, ""},
        {{2000, 1000, 300, 0}, {4000, 2000, 300, 200}, 100, 21 * 11 * 1 * 3, ""},
        {{2000, 1600, 300, 200},
         {4000, 1500, 300, 200},
         100,
         0,
         "販売費及び一般管理費の下限が上限を上回っています。"},
        // Step 0: the entered split alone, whatever the limits.
        {{0, 0, 0, 0}, {9000, 9000, 9000, 9000}, 0, 1, ""},
    };
    for (const Case& k : cases) {
        SyokyakuSimSetData set;
        const std::int64_t current[5] = {3000, 1500, 300, 200, 5000};
        for (std::size_t i = 0; i < 5; ++i) {
            set.Current[i] = Tagged(Decimal(current[i]));
            set.Lower[i] = Tagged(Decimal(i < 4 ? k.lower[i] : current[i]));
            set.Upper[i] = Tagged(Decimal(i < 4 ? k.upper[i] : current[i]));
        }
        set.Tani = Tagged(Decimal(k.step));
        const StartResult r = StartSyokyakuSimulation(set);
        EXPECT_EQ(r.ok, k.combos > 0);
        if (r.ok) {
            EXPECT_EQ(r.comboCount, k.combos);
        } else {
            EXPECT_EQ(r.message, QString::fromUtf8(k.message));
        }
        // With step 0 the start itself rewrites the limits in the set, so the wide ranges of the
        // last case shrink to the entered shares.
        if (k.step == 0) {
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_EQ(set.Lower[i], set.Current[i]);
        }
    }
}

class SyokyakuRunTest : public ::testing::Test, public FamilyRun {
protected:
    void SetUp() override {
        SyokyakuSimSetData& set = state->SyokyakuSimSet;
        // The four shares followed by their sum, in thousands of yen. Limits equal to the share
        // give a row one value, so a test varies just the rows it passes to range().
        const std::int64_t current[5] = {3000, 1500, 300, 200, 5000};
        for (std::size_t i = 0; i < 5; ++i) {
            set.ItemTotal[i] = Tagged(model->work.WorkSummary[SyokyakuBaseItems[i]]);
            set.Current[i] = Tagged(Decimal(current[i]));
            set.Lower[i] = set.Current[i];
            set.Upper[i] = set.Current[i];
        }
        // The tax limit is the depreciation of the period.
        model->ZeigakuSheet.DepreciationYen = Tagged(Decimal(5000000));
    }
    void range(std::size_t row, std::int64_t lower, std::int64_t upper) {
        state->SyokyakuSimSet.Lower[row] = Tagged(Decimal(lower));
        state->SyokyakuSimSet.Upper[row] = Tagged(Decimal(upper));
    }
    // Takes the same path as the program's start: the limits are checked and counted first,
    // because the run needs the combination count in the state.
    RunVerdict run() {
        const StartResult start = StartSyokyakuSimulation(state->SyokyakuSimSet);
        EXPECT_TRUE(start.ok) << start.message.toStdString();
        state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
        return RunSyokyakuSimulation(*model, *state, {});
    }
};

TEST_F(SyokyakuRunTest, CasesScoreAsTheirKeptDataAndOnlyDepreciationBelowTheLimitLowersTheTax) {
    range(0, 2000, 4000);
    range(1, 1000, 2000);
    state->SyokyakuSimSet.Tani = Tagged(Decimal(500));
    // Copies taken before the run show that scoring the cases leaves neither the working figures
    // nor the tax sheet changed.
    const WorkingData before = model->work;
    const ZeigakuSheetData sheetBefore = model->ZeigakuSheet;
    ASSERT_EQ(run(), RunVerdict::Shown);
    EXPECT_EQ(model->work.WorkSummary, before.WorkSummary);
    EXPECT_EQ(model->ZeigakuSheet, sheetBefore);
    const SyokyakuSimSetData& set = state->SyokyakuSimSet;
    ASSERT_EQ(set.Count, 5 * 3);
    // The second fixture receives a new model copy and the input set on each pass, because keeping
    // a case changes both the figures and the current shares.
    FamilyRun kept;
    for (std::int32_t c = 0; c < set.Count; ++c) {
        const SyokyakuSimCaseData& k = state->SyokyakuSimCases[static_cast<std::size_t>(c)];
        const Decimal d4 = RecordAmount(k.Delta[4]);
        EXPECT_EQ(d4, RecordAmount(k.Delta[0]) + RecordAmount(k.Delta[1]));
        // At the limit already: more depreciation is added back in full and leaves the tax; less
        // depreciation raises the taxable income.
        if (d4 >= Decimal())
            EXPECT_EQ(RecordAmount(k.TaxDelta), Decimal()) << c;
        else
            EXPECT_GT(RecordAmount(k.TaxDelta), Decimal()) << c;
        kept.model = test::CopyModel(*model);
        kept.state->SyokyakuSimSet = set;
        KeepSyokyakuCase(*kept.model, *kept.state, k);
        EXPECT_EQ(test::ScoreOf(*kept.model), k.Score) << c;
        EXPECT_EQ(test::Imbalance(kept.model->work), test::Imbalance(model->work)) << c;
        EXPECT_EQ(RecordAmount(kept.state->SyokyakuSimSet.Current[0]),
                  Decimal(3000) + RecordAmount(k.Delta[0]));
        EXPECT_EQ(RecordAmount(kept.state->SyokyakuSimSet.Current[4]), Decimal(5000) + d4);
    }
}

TEST_F(SyokyakuRunTest, DepreciationMayNotGrowByMoreThanTheFixedAssets) {
    model->work.WorkSummary[siKoteiShisan] = Decimal(600);
    range(0, 3000, 4000);
    range(3, 0, 1000);
    // Row 0 has six values and row 3 has six, 36 pairs in all. The bound of 600 leaves 5 + 4 + 3 +
    // 2 + 1 = 15 of them, and the excluded pairs are not listed as cases.
    state->SyokyakuSimSet.Tani = Tagged(Decimal(200));
    ASSERT_EQ(run(), RunVerdict::Shown);
    const SyokyakuSimSetData& set = state->SyokyakuSimSet;
    // Row 0 takes 0..+1000 and row 3 -200..+800: the pairs whose sum is at most 600.
    int expected = 0;
    for (int a = 0; a <= 1000; a += 200)
        for (int b = -200; b <= 800; b += 200)
            expected += a + b <= 600 ? 1 : 0;
    EXPECT_EQ(set.Count, expected);
    for (std::int32_t c = 0; c < set.Count; ++c)
        EXPECT_LE(RecordAmount(state->SyokyakuSimCases[static_cast<std::size_t>(c)].Delta[4]), Decimal(600));
}

TEST_F(SyokyakuRunTest, ACancelDuringTheWalkKeepsTheCasesFoundSoFar) {
    // 200^4 = 1.6 billion combinations of which only those with a share total of at most 3 are
    // kept (35, the last of them far into the walk); Cancel at the first progress report.
    for (std::size_t row = 0; row < 4; ++row)
        range(row, 0, 199);
    state->SyokyakuSimSet.Tani = Tagged(Decimal(1));
    // The change in depreciation may not exceed the fixed assets, here -4,997. As the shares now
    // add up to 5,000, a combination passes when its own shares total at most 3.
    model->work.WorkSummary[siKoteiShisan] = Decimal(3 - 5000);
    CancelToken cancel;
    int reports = 0;
    RunSettings settings;
    settings.cancel = &cancel;
    settings.progress = [&](const EnumerationProgress&) {
        ++reports;
        cancel.cancel();
    };
    const StartResult start = StartSyokyakuSimulation(state->SyokyakuSimSet);
    ASSERT_TRUE(start.ok);
    // The count of 1,600,000,000 still fits in 32 bits, whose signed maximum is 2,147,483,647; a
    // wider range in this test could overflow the cast.
    state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
    // The verdict is Shown although the walk was cancelled, because the fixture's message service
    // answers the question with OK.
    ASSERT_EQ(RunSyokyakuSimulation(*model, *state, settings), RunVerdict::Shown);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(state->SimCancel);
    const std::int32_t count = state->SyokyakuSimSet.Count;
    // More than 0 shows that cases found before the cancel survive, and fewer than 35 that the
    // walk really stopped early.
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 35);
    for (std::int32_t c = 0; c < count; ++c) {
        EXPECT_LE(RecordAmount(state->SyokyakuSimCases[static_cast<std::size_t>(c)].Delta[4]),
                  Decimal(3 - 5000));
        EXPECT_NE(state->SyokyakuSimCases[static_cast<std::size_t>(c)].Score, 0.0); // scored
    }
    // The question showed the cases found of all the combinations.
    EXPECT_TRUE(messages.last().text.startsWith(
        QStringLiteral("シミュレーション件数は%1/1600000000件です").arg(count)));
}

TEST(SyokyakuLogTest, TheEntryMatchesTheReferenceBytes) {
    SyokyakuSimSetData set;
    const std::int64_t current[5] = {3000, 1500, 300, 200, 5000};
    for (std::size_t i = 0; i < 5; ++i)
        set.Current[i] = Tagged(Decimal(current[i]));
    set.Tani = Tagged(Decimal(500));
    ZeigakuSheetData sheet;
    sheet.DepreciationYen = Tagged(Decimal(4800000));
    SyokyakuSimCaseData c;
    // The fifth value is the sum of the first four, 1,000 - 500 = 500, as in a case produced by a
    // run.
    const std::int64_t delta[5] = {1000, -500, 0, 0, 500};
    for (std::size_t i = 0; i < 5; ++i)
        c.Delta[i] = Tagged(Decimal(delta[i]));
    // If the reference file cannot be opened, ReferenceLog returns an empty array, so a missing
    // file fails the comparison instead of skipping it.
    EXPECT_EQ(BuildLogEntry(SimLogTitle(SimKinds::Syokyaku), SyokyakuLogLines(set, sheet, c)),
              test::ReferenceLog("syokyaku.txt"));
}

} // namespace
} // namespace nv
