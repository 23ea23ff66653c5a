/*
 * Drives the asset sale the way its windows do, with typed text going in and formatted cells
 * coming out. The input tests type amounts, a step and lower limits into the shared KoteiSimSet
 * and read back what was accepted, corrected or refused. The result tests build on the same
 * fixture: they run a complete simulation, then check the table texts and compare a preview with
 * the kept case. The step has to be taken before the limits are typed, because taking a step puts
 * the limits back to the current loans.
 */
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/financial/asset_sale/kotei_result.h"

#include "simulation/financial/family_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::FamilyRun;

class KoteiInputTest : public ::testing::Test, public FamilyRun {
protected:
    // A reference into the fixture's own state, so a change made through either is seen by both.
    // The FamilyRun base is constructed before this member, so the state exists when the reference
    // is bound.
    KoteiSimSetData& set = state->KoteiSimSet;
    void SetUp() override {
        LoadKoteiAssets(*state);
        SetKoteiRepayBase(set, model->work); // short-term 30,000, long-term 50,000
    }
    // Enters both amounts as text, through the same checks as typed input. A failing ASSERT leaves
    // only this helper, not the test that called it.
    void asset(int a, const char* price, const char* book) {
        ASSERT_TRUE(TypeKoteiAssetAmount(set, a, KoteiAssetRow::Price, QString::fromUtf8(price)));
        ASSERT_TRUE(TypeKoteiAssetAmount(set, a, KoteiAssetRow::Book, QString::fromUtf8(book)));
    }
};

// Each accepted entry also updates the stored gain in column 2: 10,000 - 6,000 = 4,000, with the
// thousands separator accepted.
TEST_F(KoteiInputTest, TheAssetTableKeepsTheGainAndTheResetClearsIt) {
    asset(2, "10,000", "6000");
    EXPECT_EQ(KoteiAssetGain(set, 2), Decimal(4000));
    EXPECT_EQ(RecordAmount(set.Asset(2, 2)), Decimal(4000));
    // Three refusals: a letter O in place of a zero, an entry in the gain row, which is
    // calculated, and an amount of eleven digits.
    EXPECT_FALSE(TypeKoteiAssetAmount(set, 2, KoteiAssetRow::Price, QStringLiteral("1O")));
    EXPECT_FALSE(TypeKoteiAssetAmount(set, 2, KoteiAssetRow::Gain, QStringLiteral("1")));
    EXPECT_FALSE(TypeKoteiAssetAmount(set, 2, KoteiAssetRow::Price, QStringLiteral("10000000000")));
    // Empty text is accepted and counts as 0, so the gain turns into a loss of the whole book
    // value: 0 - 6,000.
    ASSERT_TRUE(TypeKoteiAssetAmount(set, 2, KoteiAssetRow::Price, QString()));
    EXPECT_EQ(KoteiAssetGain(set, 2), Decimal(-6000));
    set.SellFlag[2] = True16;
    EXPECT_TRUE(LoadKoteiAssets(*state)[2]); // a new opening keeps the table
    // The reset request works once. The next load clears the ticks and amounts and takes the flag
    // back, so later loads keep what is typed after it.
    state->KoteiAssetReset = true;
    EXPECT_FALSE(LoadKoteiAssets(*state)[2]);
    EXPECT_FALSE(state->KoteiAssetReset);
    EXPECT_EQ(KoteiAssetBook(set, 2), Decimal());
}

// Limits move on a grid of whole steps that contains the current amount. From 3,000 with a step of
// 500, 1,234 goes to the nearest grid value, 1,000, and 1,400 goes to 1,500.
TEST_F(KoteiInputTest, LoanLowerLimitsSnapToTheCurrentAmountWithinNineDigits) {
    EXPECT_FALSE(KoteiLowerEditable(set, 1)); // step 0
    ASSERT_TRUE(TakeKoteiStep(set, QStringLiteral("500")));
    EXPECT_FALSE(KoteiLowerEditable(set, 0)); // cash is never edited
    // Sets the short-term row to 3,000 in all three blocks of Repay, so the current amount and its
    // limits agree before anything is typed.
    set.Repay[KoteiRepayRows + 4] = Tagged(Decimal(3000));
    set.Repay[4] = Tagged(Decimal(3000));
    set.Repay[2 * KoteiRepayRows + 4] = Tagged(Decimal(3000));
    ASSERT_TRUE(TypeKoteiLower(set, 1, QStringLiteral("1234")));
    EXPECT_EQ(KoteiRepayLower(set, 1), Decimal(1000));
    ASSERT_TRUE(TypeKoteiLower(set, 1, QStringLiteral("1400")));
    EXPECT_EQ(KoteiRepayLower(set, 1), Decimal(1500));
    EXPECT_EQ(KoteiRepayUpper(set, 1), Decimal(3000)); // the upper limit stays at the current amount

    // "+" beyond the current amount is allowed here and refused at the start.
    for (int i = 0; i < 4; ++i)
        StepKoteiLower(set, 1, 1);
    // Four steps of 500 up from 1,500.
    EXPECT_EQ(KoteiRepayLower(set, 1), Decimal(3500));
    const StartResult refused = StartKoteiSimulation(set);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, QStringLiteral("短期借入金の下限が上限を上回っています。"));

    // One step more would give 1,000,000,300, which has ten digits, so the limit keeps its old
    // value instead of stopping at the maximum.
    set.Repay[2 * KoteiRepayRows + 5] = Tagged(Decimal(999'999'800));
    StepKoteiLower(set, 2, 1); // past 999,999,999: undone
    EXPECT_EQ(KoteiRepayLower(set, 2), Decimal(999'999'800));

    // A new step puts both loans back to their current amounts; step 0: one combination.
    ASSERT_TRUE(TakeKoteiStep(set, QStringLiteral("0")));
    EXPECT_EQ(KoteiRepayLower(set, 1), KoteiRepayCurrent(set, 1));
    EXPECT_EQ(KoteiRepayLower(set, 2), KoteiRepayCurrent(set, 2));
    // The start refused above now succeeds, because both lower limits are back at the current
    // amounts.
    const StartResult one = StartKoteiSimulation(set);
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(one.comboCount, 1);
}

// Adds a finished run to the input fixture, so the results tested come from entries made through
// the input functions.
class KoteiResultTest : public KoteiInputTest {
protected:
    // Sells asset A for 10,000. Lower limits of 24,000 and 44,000 lie 6,000 below the loans of
    // 30,000 and 50,000, so a step of 2,000 gives four values for each loan.
    void run() {
        asset(0, "10000", "6000");
        std::array<bool, KoteiAssets> ticks{};
        ticks[0] = true;
        ASSERT_EQ(TakeKoteiAssets(set, ticks, model->work.WorkSummary[siKoteiShisan]), QString());
        // This must come before the two limits: they can't be edited at step 0, and a new step
        // would overwrite them.
        TakeKoteiStep(set, QStringLiteral("2000"));
        TypeKoteiLower(set, 1, QStringLiteral("24000"));
        TypeKoteiLower(set, 2, QStringLiteral("44000"));
        const StartResult start = StartKoteiSimulation(set);
        ASSERT_TRUE(start.ok);
        state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
        RunSettings settings;
        settings.walkDone = [this](const EnumerationResult& walk) { finalSearched = walk.searched; };
        ASSERT_EQ(RunKoteiSimulation(*model, *state, settings), RunVerdict::Shown);
    }
    // Starts at -1, which no walk can report, so a callback that never ran can't be mistaken for
    // an empty walk.
    std::int64_t finalSearched = -1;
};

// All 16 combinations count as searched, even the one that repays 6,000 + 6,000 and so exceeds the
// proceeds of 10,000.
TEST_F(KoteiResultTest, ColumnsCellsAndTheRunsFinalCount) {
    run();
    EXPECT_EQ(state->SimComboCount, 4 * 4);
    EXPECT_EQ(finalSearched, state->SimComboCount);
    const std::vector<SimResultColumn> columns = KoteiResultColumns(false);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[1].heading, QStringLiteral("現金預金"));
    EXPECT_EQ(columns[3].heading, QStringLiteral("長期借入金・社債等"));
    // Skips the first cell and compares the three balances, in the order of the headings: cash,
    // short-term loans, long-term loans.
    EXPECT_EQ(KoteiCurrentCells(set, model->work.WorkSummary).mid(1),
              (QStringList{QStringLiteral("60,000"), QStringLiteral("30,000"), QStringLiteral("50,000")}));
    // Score changes are shown with a sign, grouped digits and no decimals.
    EXPECT_EQ(KoteiScoreChangeText(1234.4), QStringLiteral("+1,234"));
    for (std::int32_t k = 0; k < set.Count; ++k) {
        const KoteiSimCaseData& c = state->KoteiSimCases[static_cast<std::size_t>(k)];
        const QStringList cells = KoteiCaseCells(c);
        // The proceeds are all used: cash + repayments = 10,000.
        ASSERT_EQ(cells.size(), 4);
        EXPECT_EQ(RecordAmount(c.Delta[3]) - RecordAmount(c.Delta[4]) - RecordAmount(c.Delta[5]),
                  Decimal(10000));
    }
}

// Preview and keep have to give the same figures, or a user would keep something other than what
// was shown. Every second case is compared, each on its own copy of the model.
TEST_F(KoteiResultTest, APreviewIsWhatKeepingTheCaseGivesAndScoresAsListed) {
    run();
    for (std::int32_t k = 0; k < set.Count; k += 2) {
        const KoteiSimCaseData& c = state->KoteiSimCases[static_cast<std::size_t>(k)];
        auto preview = test::CopyModel(*model);
        PreviewKoteiCase(*preview, set, c);
        EXPECT_EQ(test::ScoreOf(*preview), c.Score) << k;
        auto kept = test::CopyModel(*model);
        // Keeping empties the sold asset's row, so it works on a copy of the state. The set and
        // the case list used by the following rounds stay intact.
        SimulationState keptState = *state;
        KeepKoteiCase(*kept, keptState, c);
        EXPECT_EQ(preview->work.WorkSummary, kept->work.WorkSummary) << k;
        EXPECT_EQ(test::Imbalance(preview->work), Decimal());
        EXPECT_EQ(KoteiAssetBook(keptState.KoteiSimSet, 0), Decimal()); // the sold asset is gone
    }
}

} // namespace
} // namespace nv
