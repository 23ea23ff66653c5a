/*
 * Checks the input and result data behind a simulation that lowers debts step by step, without
 * opening a window. The input tests load the limits from the fixture's figures, take a step, edit
 * lower limits and read what the start returns, either a refusal or a number of combinations. The
 * result tests go on to run the simulation and compare its cases with previewed and kept copies of
 * the model. Both groups work on the one input set inside the simulation state, and a step must be
 * taken before a lower limit can be typed.
 */
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"
#include "simulation/financial/debt_forgiveness/saimu_input.h"
#include "simulation/financial/debt_forgiveness/saimu_result.h"

#include "simulation/financial/family_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::FamilyRun;

// FamilyRun is a base class, so its state exists before the reference below is bound to it. A test
// may change the contents of the state but must not replace the object, or the reference would
// dangle.
class SaimuInputTest : public ::testing::Test, public FamilyRun {
protected:
    SaimuSimSetData& set = state->SaimuSimSet;
    void SetUp() override { LoadSaimuInput(set, model->work); }
    Decimal lower(int row) const { return RecordAmount(set.Lower[static_cast<std::size_t>(row)]); }
    Decimal current(int row) const { return RecordAmount(set.Current[static_cast<std::size_t>(row)]); }
};

TEST_F(SaimuInputTest, OnlyTheLowerLimitIsEditedAndOnlyWithAStep) {
    // Step 0 (as after the reset of all records): nothing can be typed.
    EXPECT_FALSE(SaimuLowerEditable(set));
    EXPECT_FALSE(TypeSaimuLower(set, 0, QStringLiteral("100")));
    EXPECT_EQ(lower(0), current(0));

    ASSERT_TRUE(TakeSaimuStep(set, QStringLiteral("5,000")));
    const Decimal c4 = current(4); // other fixed liabilities, 10,000
    ASSERT_EQ(c4, Decimal(10000));
    struct Case {
        const char* text;
        bool accepted;
        std::int64_t lower;
    };
    // A typed amount goes to the nearest grid point counted from the current amount: 2,600 lies
    // 7,400 below 10,000, or 1.48 steps, so one step down gives 5,000; 2,400 is 1.52 steps away
    // and gives 0. The cases share one set: the refused "x1" expects the 0 left by the case before
    // it, and the last case must stay last because its 20,000 causes the refusal below.
    const Case cases[] = {
        {"2600", true, 5000},   {"2400", true, 0}, // the grid 10,000 - k * 5,000
        {"", true, 0},          {"x1", false, 0},  // empty is 0; a non-number is refused
        {"17600", true, 20000},                    // above the current amount: accepted here
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(TypeSaimuLower(set, 4, QString::fromUtf8(k.text)), k.accepted);
        EXPECT_EQ(lower(4), Decimal(k.lower));
        EXPECT_EQ(SaimuLargestForgiveness(set, 4), c4 - Decimal(k.lower));
    }
    // ... and refused at the start with the row's message.
    const StartResult refused = StartSaimuSimulation(set);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, QStringLiteral("固定負債 (その他)の下限が現在値を上回っています。"));
}

TEST_F(SaimuInputTest, PlusAndMinusMoveOneStepWithinZero) {
    TakeSaimuStep(set, QStringLiteral("4000"));
    set.Lower[4] = Tagged(Decimal(2000));
    StepSaimuLower(set, 4, -1); // 2,000 - 4,000 < 0: undone
    EXPECT_EQ(lower(4), Decimal(2000));
    StepSaimuLower(set, 4, 1);
    EXPECT_EQ(lower(4), Decimal(6000));
}

TEST_F(SaimuInputTest, ChangingTheStepResetsTheLowerLimitsOnly) {
    TakeSaimuStep(set, QStringLiteral("1000"));
    TypeSaimuLower(set, 0, QStringLiteral("0"));
    set.Upper[0] = Tagged(Decimal(123));                       // the automatic limits' upper limits stay
    EXPECT_FALSE(TakeSaimuStep(set, QStringLiteral("1,000"))); // the same step: nothing moves
    EXPECT_EQ(lower(0), Decimal());
    EXPECT_TRUE(TakeSaimuStep(set, QStringLiteral("2000")));
    EXPECT_EQ(lower(0), current(0));
    EXPECT_EQ(RecordAmount(set.Upper[0]), Decimal(123));
}

TEST_F(SaimuInputTest, ADebtOfZeroAndStepZeroEachContributeOneValue) {
    // Step 0: one combination, no forgiveness at all.
    StartResult start = StartSaimuSimulation(set);
    ASSERT_TRUE(start.ok);
    EXPECT_EQ(start.comboCount, 1);
    // A debt at 0 cannot be forgiven: one value, whatever the step.
    set.Current[3] = Tagged(Decimal());
    set.Lower[3] = Tagged(Decimal());
    // The step comes before the typed limit, since a new step puts the lower limits back to the
    // current amounts. Row 4 then offers 0, 5,000 and 10,000 and the other rows one value each, so
    // the product is 3.
    TakeSaimuStep(set, QStringLiteral("5000"));
    TypeSaimuLower(set, 4, QStringLiteral("0")); // 10,000: three values
    start = StartSaimuSimulation(set);
    ASSERT_TRUE(start.ok);
    EXPECT_EQ(SaimuLargestForgiveness(set, 3), Decimal());
    EXPECT_EQ(start.comboCount, 3);
}

class SaimuResultTest : public SaimuInputTest {
protected:
    // Opens rows 0 and 4 down to zero and hands the combination count to the state before the run,
    // in the order the steps depend on.
    void run() {
        TakeSaimuStep(set, QStringLiteral("5000"));
        TypeSaimuLower(set, 0, QStringLiteral("0"));
        TypeSaimuLower(set, 4, QStringLiteral("0"));
        const StartResult start = StartSaimuSimulation(set);
        ASSERT_TRUE(start.ok);
        state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
        RunSettings settings;
        settings.walkDone = [this](const EnumerationResult& walk) { finalSearched = walk.searched; };
        ASSERT_EQ(RunSaimuSimulation(*model, *state, settings), RunVerdict::Shown);
    }
    // Starts at -1 so that a callback that was never called differs from a walk that searched
    // nothing.
    std::int64_t finalSearched = -1;
};

TEST_F(SaimuResultTest, TheRunReportsItsFinalSearchedCount) {
    run();
    EXPECT_EQ(finalSearched, state->SimComboCount);
    EXPECT_EQ(set.Count, state->SimComboCount); // every combination is a case
}

TEST_F(SaimuResultTest, ColumnsAndCellsFollowTheBookingAndTheCase) {
    for (std::int32_t book : {0, 1}) {
        SCOPED_TRACE(book);
        state->SaimuBookNonOperating = book;
        const std::vector<SimResultColumn> columns = SaimuResultColumns(book, false);
        ASSERT_EQ(columns.size(), 7u);
        EXPECT_EQ(columns[0].heading, QStringLiteral("　　　税額　　　\r\n(留保金課税なし)"));
        EXPECT_EQ(columns[1].heading, book ? QStringLiteral("営業外収益") : QStringLiteral("特別利益"));
        EXPECT_EQ(columns[6].heading, QStringLiteral("固定負債(その他)"));

        const SummaryFigures& w = model->work.WorkSummary;
        const QStringList current = SaimuCurrentCells(set, w, book);
        ASSERT_EQ(current.size(), 7);
        EXPECT_EQ(current[1], book ? QStringLiteral("900") : QStringLiteral("1,000"));
        EXPECT_EQ(current[6], QStringLiteral("10,000"));

        SaimuSimCaseData c;
        for (Tagged& d : c.Delta)
            d = Tagged(Decimal());
        c.TaxDelta = Tagged(Decimal(1530));
        // The tax change of 1,530 does not count here; only the debt deltas decide whether a case
        // is unchanged.
        EXPECT_TRUE(SaimuCaseUnchanged(c));
        c.Delta[0] = Tagged(Decimal(-5000));
        c.Delta[4] = Tagged(Decimal(-10000));
        EXPECT_FALSE(SaimuCaseUnchanged(c));
        // The second cell is the gain from the forgiveness, the negated sum of the debt deltas:
        // 5,000 + 10,000 = +15,000.
        EXPECT_EQ(SaimuCaseCells(c),
                  (QStringList{QStringLiteral("+1,530"), QStringLiteral("+15,000"), QStringLiteral("-5,000"),
                               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("-10,000")}));
    }
}

TEST_F(SaimuResultTest, APreviewIsWhatKeepingTheCaseGivesAndScoresAsListed) {
    for (std::int32_t book : {0, 1}) {
        SCOPED_TRACE(book);
        state->SaimuBookNonOperating = book;
        run();
        // Every fourth case is sampled, each on fresh copies, so that no case builds on the
        // figures of another.
        for (std::int32_t k = 0; k < set.Count; k += 4) {
            const SaimuSimCaseData& c = state->SaimuSimCases[static_cast<std::size_t>(k)];
            auto preview = test::CopyModel(*model);
            PreviewSaimuCase(*preview, book, c);
            EXPECT_EQ(test::ScoreOf(*preview), c.Score) << k;
            auto kept = test::CopyModel(*model);
            KeepSaimuCase(*kept, *state, c);
            EXPECT_EQ(preview->work.WorkSummary, kept->work.WorkSummary) << k;
            EXPECT_EQ(test::Imbalance(preview->work), Decimal());
        }
    }
}

} // namespace
} // namespace nv
