/*
 * Checks the data behind the input and result windows of the depreciation simulation, without
 * opening a window. Input passes through three stages that build on each other: the split of the
 * depreciation over four items, the step, and then the limits, where a new share or step resets
 * limits entered earlier. The result tests take that path to the end, run the simulation and check
 * the cells, the final count and the agreement between previewing and keeping a case.
 */
#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/depreciation/syokyaku_input.h"
#include "simulation/financial/depreciation/syokyaku_result.h"

#include "simulation/financial/family_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::FamilyRun;

class SyokyakuInputTest : public ::testing::Test, public FamilyRun {
protected:
    SyokyakuSimSetData& set = state->SyokyakuSimSet;
    void SetUp() override { LoadSyokyakuInput(set, model->work); } // depreciation 5,000
    Decimal at(const std::array<Tagged, SyokyakuItems>& a, int row) const {
        return RecordAmount(a[static_cast<std::size_t>(row)]);
    }
    // Fills rows 0 and 1. The callers' amounts add up to 5,000, so the split matches the
    // depreciation as long as the other rows are empty.
    void split(const char* r0, const char* r1) {
        ASSERT_TRUE(TypeSyokyakuShare(set, 0, QString::fromUtf8(r0)));
        ASSERT_TRUE(TypeSyokyakuShare(set, 1, QString::fromUtf8(r1)));
    }
};

TEST_F(SyokyakuInputTest, TheMenuRefusesDepreciationAboveTheFourCostItems) {
    EXPECT_EQ(SyokyakuOpenRefusal(model->work), QString());
    auto& w = model->work.WorkSummary;
    // With the fixture's figures the sum is 100,000 + 60,000 + 1,500 + 800 = 162,300, so 162,300
    // is still accepted and 162,301 is refused.
    w[siSyokyakuJisshi] = w[siKeihiRomu] + w[siHankanhi] + w[siSonotaEigyogaiHiyo] + w[siTokubetsuSonshitsu];
    EXPECT_EQ(SyokyakuOpenRefusal(model->work), QString()); // equal is allowed
    w[siSyokyakuJisshi] += Decimal(1);
    EXPECT_EQ(
        SyokyakuOpenRefusal(model->work),
        QStringLiteral("減価償却実施額が下記の金額の合計を超えているためシミュレーションできません。\r\n"
                       "・労務費・経費\r\n・販売費及び一般管理費\r\n・営業外費用費\r\n・特別損失"));
}

TEST_F(SyokyakuInputTest, TheSplitIsCappedByEachItemAndMustAddUpToTheDepreciation) {
    // A first opening shows no split: the sum check refuses "次へ".
    EXPECT_EQ(SyokyakuNextPageRefusal(set),
              QStringLiteral("減価償却費の合計と当期減価償却実施額が一致していません。"));
    // The second character is the letter O, not a zero.
    EXPECT_FALSE(TypeSyokyakuShare(set, 0, QStringLiteral("3O00"))); // not a number: refused
    EXPECT_FALSE(TypeSyokyakuShare(set, 4, QStringLiteral("5000"))); // the total is not typed
    // An amount above the item's total is accepted but cut to that total, and both limits follow
    // the share.
    ASSERT_TRUE(TypeSyokyakuShare(set, 3, QStringLiteral("1000")));  // special losses hold 800
    EXPECT_EQ(at(set.Current, 3), Decimal(800));
    EXPECT_EQ(at(set.Lower, 3), Decimal(800));
    EXPECT_EQ(at(set.Upper, 3), Decimal(800));
    // The total is recalculated from the rows: 800 + 3,000 + 2,000 = 5,800, which no longer
    // matches the depreciation. Emptying row 3 below counts as 0 and brings it back to 5,000.
    split("3000", "2000");
    EXPECT_EQ(at(set.Current, 4), Decimal(5800));
    EXPECT_FALSE(SyokyakuNextPageRefusal(set).isEmpty());
    ASSERT_TRUE(TypeSyokyakuShare(set, 3, QString()));
    EXPECT_EQ(at(set.Current, 4), Decimal(5000));
    EXPECT_EQ(SyokyakuNextPageRefusal(set), QString());
}

TEST_F(SyokyakuInputTest, LimitsSnapToTheShareAndTheStepResetsThem) {
    split("3000", "2000");
    EXPECT_FALSE(SyokyakuLimitEditable(set, 0)); // step 0
    ASSERT_TRUE(TakeSyokyakuStep(set, QStringLiteral("500")));
    EXPECT_FALSE(SyokyakuLimitEditable(set, 4)); // the total never
    struct Case {
        int row;
        bool upper;
        const char* text;
        std::int64_t expected;
    };
    // Limits lie on a grid counted from the share. With a share of 3,000 and a step of 500, 1,234
    // is 3.53 steps below, so four steps give 1,000. For row 1, 2,250 is exactly half a step above
    // 2,000 and stays there.
    const Case cases[] = {{0, false, "1234", 1000},
                          {0, true, "4400", 4500},
                          {1, false, "1700", 1500},
                          {1, true, "2250", 2000}}; // ties go towards the share
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        ASSERT_TRUE(TypeSyokyakuLimit(set, k.row, k.upper, QString::fromUtf8(k.text)));
        EXPECT_EQ(at(k.upper ? set.Upper : set.Lower, k.row), Decimal(k.expected));
    }
    StepSyokyakuLimit(set, 0, false, -1);
    EXPECT_EQ(at(set.Lower, 0), Decimal(500));
    StepSyokyakuLimit(set, 0, false, -1); // 0
    StepSyokyakuLimit(set, 0, false, -1); // below 0: undone
    EXPECT_EQ(at(set.Lower, 0), Decimal());
    ASSERT_TRUE(TakeSyokyakuStep(set, QStringLiteral("1000")));
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(at(set.Lower, r), at(set.Current, r));
        EXPECT_EQ(at(set.Upper, r), at(set.Current, r));
    }
}

class SyokyakuResultTest : public SyokyakuInputTest {
protected:
    // The order matters: typing a share or taking a new step sets the limits back to the shares,
    // so the limits come last. Row 0 gives 2,000 to 3,000 in three values, row 1 two and row 2
    // three, 18 combinations in all.
    void run() {
        split("3000", "2000");
        TakeSyokyakuStep(set, QStringLiteral("500"));
        TypeSyokyakuLimit(set, 0, false, QStringLiteral("2000"));
        TypeSyokyakuLimit(set, 1, true, QStringLiteral("2500"));
        TypeSyokyakuLimit(set, 2, true, QStringLiteral("1000"));
        const StartResult start = StartSyokyakuSimulation(set);
        ASSERT_TRUE(start.ok) << start.message.toStdString();
        state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
        RunSettings settings;
        settings.walkDone = [this](const EnumerationResult& walk) { finalSearched = walk.searched; };
        ASSERT_EQ(RunSyokyakuSimulation(*model, *state, settings), RunVerdict::Shown);
    }
    std::int64_t finalSearched = -1;
};

TEST_F(SyokyakuResultTest, ColumnsCellsAndTheRunsFinalCount) {
    run();
    EXPECT_EQ(state->SimComboCount, 3 * 2 * 3);
    EXPECT_EQ(finalSearched, state->SimComboCount);
    const std::vector<SimResultColumn> columns = SyokyakuResultColumns(true);
    ASSERT_EQ(columns.size(), 6u);
    EXPECT_EQ(columns[0].heading, QStringLiteral("　　　税額　　　\r\n(留保金課税あり)"));
    EXPECT_EQ(columns[5].heading, QStringLiteral("当期減価償却実施額"));
    const QStringList current = SyokyakuCurrentCells(set, model->work.WorkSummary);
    // The cells show the whole items from the summary, such as 100,000 for row 0, not the 3,000 of
    // depreciation in it; the last cell is the depreciation itself. The tax cell is skipped.
    EXPECT_EQ(current.mid(1),
              (QStringList{QStringLiteral("100,000"), QStringLiteral("60,000"), QStringLiteral("1,500"),
                           QStringLiteral("800"), QStringLiteral("5,000")}));
    int unchanged = 0;
    for (std::int32_t k = 0; k < set.Count; ++k) {
        const SyokyakuSimCaseData& c = state->SyokyakuSimCases[static_cast<std::size_t>(k)];
        const QStringList cells = SyokyakuCaseCells(c);
        ASSERT_EQ(cells.size(), 6);
        if (SyokyakuCaseUnchanged(c)) {
            ++unchanged;
            EXPECT_EQ(cells.mid(1), QStringList(5, QStringLiteral("0")));
        }
    }
    // Only the combination with each row at its share counts as unchanged. Moving 500 from row 0
    // to row 1 leaves the total alone but still changes the case.
    EXPECT_EQ(unchanged, 1);
}

TEST_F(SyokyakuResultTest, APreviewIsWhatKeepingTheCaseGivesAndScoresAsListed) {
    run();
    for (std::int32_t k = 0; k < set.Count; k += 3) {
        const SyokyakuSimCaseData& c = state->SyokyakuSimCases[static_cast<std::size_t>(k)];
        auto preview = test::CopyModel(*model);
        PreviewSyokyakuCase(*preview, c);
        EXPECT_EQ(test::ScoreOf(*preview), c.Score) << k;
        auto kept = test::CopyModel(*model);
        // Keeping a case also updates the input set, so it works on a copy of the state; c refers
        // to the list in the state used by the loop.
        SimulationState keptState = *state;
        KeepSyokyakuCase(*kept, keptState, c);
        EXPECT_EQ(preview->work.WorkSummary, kept->work.WorkSummary) << k;
        EXPECT_EQ(test::Imbalance(preview->work), Decimal());
    }
}

} // namespace
} // namespace nv
