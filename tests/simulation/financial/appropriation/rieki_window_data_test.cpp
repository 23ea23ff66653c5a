/*
 * Tests the data behind the input and result windows of the appropriation simulation: grid rows,
 * typed and stepped limits, result columns and cells, and the preview. A step must be taken before
 * a limit can be edited, and taking one resets the limits, so each test takes the step first. The
 * flags of a definition decide which limits are open. The result tests build on the input fixture
 * and run the simulation through the same calls.
 */
#include "simulation/financial/appropriation/appropriation.h"
#include "simulation/financial/appropriation/rieki_input.h"
#include "simulation/financial/appropriation/rieki_result.h"

#include "simulation/financial/family_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::FamilyRun;

// The definition of the dividends against the carried-forward profit.
RiekiLimitFlags dividendFlags() {
    // Only items 6 and 8 are opened, in both directions; the tests count on the rest staying
    // locked.
    RiekiLimitFlags f;
    for (std::size_t i : {std::size_t{6}, std::size_t{8}}) {
        f.lower[i] = true;
        f.upper[i] = true;
    }
    return f;
}

class RiekiInputTest : public ::testing::Test, public FamilyRun {
protected:
    // Refers to the record inside the state, so edits through it are what the run sees. FamilyRun
    // is a base class and therefore built before this member is bound.
    RiekiSimSetData& set = state->RiekiSimSet;
    void SetUp() override {
        auto& w = model->work.WorkSummary;
        w[siHaitoSyoyo] = Decimal(2000);
        w[siRiekiShobun] = Decimal(2000);
        w[siJoyoShobunMoto] = Decimal(5000);
        w[siJoyoHaito] = Decimal(1000);
        w[siJoyoShobunGaku] = Decimal(1000);
        w[siJoyoJikiKurikoshi] = Decimal(4000);
        SetRiekiBase(set, *model); // distributable 100,000
    }
    // The item must be a valid index, as the array access is unchecked.
    Decimal at(const std::array<Tagged, RiekiItems>& a, int item) const {
        return RecordAmount(a[static_cast<std::size_t>(item)]);
    }
};

TEST(RiekiGridTest, RowsMapToItemsAndBack) {
    const int items[RiekiGridRows] = {-1, 0, 1, 2, 3, 4, 5, -1, 6, -1, 7, 8, -1, 9};
    for (int r = 0; r < RiekiGridRows; ++r) {
        EXPECT_EQ(RiekiRowItem(r), items[r]) << r;
        // Several rows share -1, so only rows with an item can be mapped back.
        if (items[r] >= 0) {
            EXPECT_EQ(RiekiItemRow(items[r]), r);
        }
    }
    // Row 14 lies just past the last row and must give no item, not a read beyond the table.
    EXPECT_EQ(RiekiRowItem(14), -1);
    EXPECT_EQ(RiekiItemRow(-1), -1);
}

TEST_F(RiekiInputTest, OnlyTheDefinitionsLimitsAreEditedOnTheStepGrid) {
    const RiekiLimitFlags flags = dividendFlags();
    // With the step still 0 even an item opened by the definition cannot be edited.
    EXPECT_FALSE(RiekiLimitEditable(set, flags, 6, true)); // step 0
    ASSERT_TRUE(TakeRiekiStep(set, QStringLiteral("500")));
    EXPECT_FALSE(TypeRiekiLimit(set, flags, 9, true, QStringLiteral("3000"))); // locked
    EXPECT_FALSE(TypeRiekiLimit(set, flags, 6, true, QStringLiteral("abc")));
    struct Case {
        int item;
        bool upper;
        const char* text;
        std::int64_t expected;
    };
    // The grid starts from the current value. For 2,000 and step 500, 3,260 lies past the middle
    // of 3,000 and 3,500 and goes up. For 30,000, 27,800 is nearer to 28,000 than to 27,500.
    const Case cases[] = {
        {6, true, "3,260", 3500},
        {6, true, "3250", 3000}, // current 2,000: a tie goes towards it
        {8, false, "27,800", 28000},
        {6, true, "999999999999", 999'999'999'500}, // the 12-digit maximum holds on every row
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        ASSERT_TRUE(TypeRiekiLimit(set, flags, k.item, k.upper, QString::fromUtf8(k.text)));
        EXPECT_EQ(at(k.upper ? set.Upper : set.Lower, k.item), Decimal(k.expected));
    }
    // One more step would give 1,000,000,000,000, which has 13 digits.
    StepRiekiLimit(set, flags, 6, true, 1); // past the maximum: undone
    EXPECT_EQ(at(set.Upper, 6), Decimal(999'999'999'500));
    StepRiekiLimit(set, flags, 9, true, 1); // locked: nothing
    EXPECT_EQ(at(set.Upper, 9), at(set.Current, 9));
}

TEST_F(RiekiInputTest, AnotherDefinitionKeepsChangeableLimitsAndResetsLockedOnes) {
    const RiekiLimitFlags flags = dividendFlags();
    TakeRiekiStep(set, QStringLiteral("1000"));
    TypeRiekiLimit(set, flags, 6, true, QStringLiteral("5000"));
    TypeRiekiLimit(set, flags, 8, false, QStringLiteral("27000"));
    // The new definition opens only the upper limits of 6 and 9, so the typed lower limit of item
    // 8 has to return to its current 30,000, while the 5,000 typed for item 6 survives.
    RiekiLimitFlags onlyDividends;
    onlyDividends.upper[6] = true;
    onlyDividends.upper[9] = true;
    LockRiekiLimits(set, onlyDividends);
    EXPECT_EQ(at(set.Upper, 6), Decimal(5000));
    EXPECT_EQ(at(set.Lower, 8), at(set.Current, 8));
    // A new step resets every item, the surplus dividends (row 13) included.
    set.Upper[9] = Tagged(Decimal(3000));
    ASSERT_TRUE(TakeRiekiStep(set, QStringLiteral("500")));
    for (int i = 0; i < static_cast<int>(RiekiItems); ++i) {
        EXPECT_EQ(at(set.Lower, i), at(set.Current, i));
        EXPECT_EQ(at(set.Upper, i), at(set.Current, i));
    }
    EXPECT_EQ(RiekiDistributableText(set), QStringLiteral("配当可能額：100,000"));
}

// Adds a complete run with dividends up to 5,000 and carried profit down to 27,000, in steps of
// 1,000.
class RiekiResultTest : public RiekiInputTest {
protected:
    // The order matters: the step comes before the limits because it resets them, and the
    // combination count goes into the state before the run. A fatal assertion here leaves only
    // this helper, not the calling test.
    void run() {
        const RiekiLimitFlags flags = dividendFlags();
        TakeRiekiStep(set, QStringLiteral("1000"));
        TypeRiekiLimit(set, flags, 6, true, QStringLiteral("5000"));
        TypeRiekiLimit(set, flags, 8, false, QStringLiteral("27000"));
        const StartResult start = StartRiekiSimulation(set, model->work.WorkSummary);
        ASSERT_TRUE(start.ok) << start.message.toStdString();
        state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
        RunSettings settings;
        settings.walkDone = [this](const EnumerationResult& walk) { finalSearched = walk.searched; };
        ASSERT_EQ(RunRiekiSimulation(*model, *state, settings), RunVerdict::Shown);
    }
    // Starts at -1, so that a walk that was never reported differs from one that searched nothing.
    std::int64_t finalSearched = -1;
};

TEST_F(RiekiResultTest, ColumnsForTheChangeableItemsAndPlainTaxCells) {
    run();
    // Four dividend values, 2,000 to 5,000, times four carried-forward values, 27,000 to 30,000.
    EXPECT_EQ(finalSearched, 16);
    EXPECT_EQ(set.Count, 4); // d6 + d8 = 0
    const std::vector<int> shown = RiekiShownItems(dividendFlags());
    ASSERT_EQ(shown, (std::vector<int>{6, 8}));
    // The tax column comes first, followed by one column for each shown item.
    const std::vector<SimResultColumn> columns = RiekiResultColumns(shown, true);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[1].heading, QStringLiteral("株主配当金・役員賞与金"));
    EXPECT_EQ(columns[2].heading, QStringLiteral("次期繰越利益"));
    model->work.WorkSummary[siHojinZeito] = Decimal(12345);
    EXPECT_EQ(RiekiCurrentCells(set, model->work.WorkSummary, shown),
              (QStringList{QStringLiteral("12345"), QStringLiteral("2,000"), QStringLiteral("30,000")}));
    RiekiSimCaseData c;
    for (Tagged& d : c.Delta)
        d = Tagged(Decimal());
    // A tax difference alone does not make a case count as changed; only the item changes decide.
    c.TaxDelta = Tagged(Decimal(-1234));
    EXPECT_TRUE(RiekiCaseUnchanged(c));
    c.Delta[9] = Tagged(Decimal(100)); // only the surplus dividends: not the unchanged data
    EXPECT_FALSE(RiekiCaseUnchanged(c));
    c.Delta[6] = Tagged(Decimal(3000));
    c.Delta[8] = Tagged(Decimal(-3000));
    // The tax cell is plain, while item changes carry a sign and thousands separators. The 100 on
    // item 9 does not appear because that item is not among the shown ones.
    EXPECT_EQ(RiekiCaseCells(c, shown),
              (QStringList{QStringLiteral("-1234"), QStringLiteral("+3,000"), QStringLiteral("-3,000")}));
}

TEST_F(RiekiResultTest, APreviewIsWhatKeepingTheCaseGivesAndScoresAsListed) {
    run();
    for (std::int32_t k = 0; k < set.Count; ++k) {
        const RiekiSimCaseData& c = state->RiekiSimCases[static_cast<std::size_t>(k)];
        // Preview and keeping each work on their own copy of the model, so neither result can
        // influence the other or the next case.
        auto preview = test::CopyModel(*model);
        PreviewRiekiCase(*preview, c);
        EXPECT_EQ(test::ScoreOf(*preview), c.Score) << k;
        auto kept = test::CopyModel(*model);
        // Keeping gets a copy of the state, because c refers into the original and the later cases
        // are still to be read from it.
        SimulationState keptState = *state;
        KeepRiekiCase(*kept, keptState, c, QStringLiteral("配当と繰越利益"));
        EXPECT_EQ(preview->work.WorkSummary, kept->work.WorkSummary) << k;
        EXPECT_EQ(test::Imbalance(preview->work), Decimal());
    }
}

} // namespace
} // namespace nv
