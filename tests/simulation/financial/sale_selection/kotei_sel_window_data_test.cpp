/*
 * Checks the data behind the windows for choosing which fixed assets to sell: the order in which
 * proceeds are used, the columns and cells of the result list, and the effect of keeping a case.
 * The priority test needs nothing but a settings record. The others go through run(), which enters
 * prices and book values, ticks the candidates, starts the simulation and runs it, so that state
 * and set hold the finished cases. These are then formatted or applied to copies of the model.
 */
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/financial/sale_selection/kotei_sel_input.h"
#include "simulation/financial/sale_selection/kotei_sel_result.h"
#include "simulation/financial/sale_selection/sale_selection.h"

#include "simulation/financial/family_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::FamilyRun;

TEST(KoteiSelPriorityTest, MovesStayInsideTheListAndRewriteTheOrder) {
    KoteiSimSetData set;
    // Each position holds a code: 0 is cash, 1 the short-term loans and 2 the long-term ones.
    set.RepayOrder = {1, 2, 0}; // as after the reset of all records
    EXPECT_EQ(KoteiSelPriorityNames(set),
              (QStringList{QStringLiteral("短期借入金"), QStringLiteral("長期借入金・社債等"),
                           QStringLiteral("現金預金")}));
    struct Case {
        int index, direction, newIndex;
        std::array<std::int16_t, 3> order;
    };
    // All rows work on the same set, one after the other, so their order matters: the last row
    // starts from the {1, 0, 2} that the row before it leaves.
    const Case cases[] = {
        {0, -1, 0, {1, 2, 0}},  // the first entry up: nothing
        {2, 1, 2, {1, 2, 0}},   // the last entry down: nothing
        {-1, 1, -1, {1, 2, 0}}, // no entry selected: nothing
        {2, -1, 1, {1, 0, 2}},  // cash up one place
        {1, -1, 0, {0, 1, 2}},  // and to the top
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index * 10 + k.direction);
        EXPECT_EQ(MoveKoteiSelPriority(set, k.index, k.direction), k.newIndex);
        EXPECT_EQ(set.RepayOrder, k.order);
    }
}

class KoteiSelResultTest : public ::testing::Test, public FamilyRun {
protected:
    // A reference into the state, so what run() enters here is what the simulation reads. It can
    // be bound at this point because base classes are constructed before members.
    KoteiSimSetData& set = state->KoteiSimSet;
    // B sells at a gain of 2,000 and E at a loss of 1,000. A fatal assertion in here ends only
    // this helper, and the calling test goes on.
    void run(std::array<std::int16_t, 3> order) {
        set.RepayOrder = order;
        TypeKoteiAssetAmount(set, 1, KoteiAssetRow::Price, QStringLiteral("3000"));
        TypeKoteiAssetAmount(set, 1, KoteiAssetRow::Book, QStringLiteral("1000"));
        TypeKoteiAssetAmount(set, 4, KoteiAssetRow::Price, QStringLiteral("1000"));
        TypeKoteiAssetAmount(set, 4, KoteiAssetRow::Book, QStringLiteral("2000"));
        std::array<bool, KoteiAssets> ticks{};
        ticks[1] = ticks[4] = ticks[6] = true; // asset G was never entered: a candidate worth 0
        const StartResult start = StartKoteiSelSimulation(set, ticks, model->work.WorkSummary[siKoteiShisan]);
        ASSERT_TRUE(start.ok);
        state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
        RunSettings settings;
        settings.walkDone = [this](const EnumerationResult& walk) { finalSearched = walk.searched; };
        ASSERT_EQ(RunKoteiSelSimulation(*model, *state, KoteiSelBalancesOf(model->work), settings),
                  RunVerdict::Shown);
    }
    // Starts at -1 so that a callback that was never called cannot pass for a walk over zero
    // combinations.
    std::int64_t finalSearched = -1;
};

TEST_F(KoteiSelResultTest, OneMarkColumnPerCandidateAndTheCaseThatSellsNothing) {
    run({1, 2, 0});
    // Each of the three ticked assets is sold or not, 2 x 2 x 2 = 8, and G counts although it is
    // worth nothing.
    EXPECT_EQ(state->SimComboCount, 8);
    EXPECT_EQ(finalSearched, 8);
    const std::vector<SimResultColumn> columns = KoteiSelResultColumns(set, false);
    // One leading column, three marks and six amounts. Marks start at index 1 and amounts at index
    // 4, the offsets used with mid() below.
    ASSERT_EQ(columns.size(), 1u + 3u + 6u);
    EXPECT_EQ(columns[1].heading, QStringLiteral("Ｂ"));
    EXPECT_EQ(columns[3].heading, QStringLiteral("Ｇ"));
    EXPECT_TRUE(columns[2].centred);
    EXPECT_EQ(columns[2].widthTwips, 300);
    EXPECT_EQ(columns[9].heading, QStringLiteral("長期借入金・社債等"));
    const QStringList current = KoteiSelCurrentCells(set, model->work.WorkSummary);
    ASSERT_EQ(current.size(), 10);
    // The row of current values has blank marks, since × would say that an asset was considered
    // and not sold.
    EXPECT_EQ(current.mid(1, 3), QStringList(3, QString()));
    EXPECT_EQ(current[4], QStringLiteral("120,000"));
    int unchanged = 0;
    for (std::int32_t k = 0; k < set.Count; ++k) {
        const KoteiSimCaseData& c = state->KoteiSimCases[static_cast<std::size_t>(k)];
        const QStringList cells = KoteiSelCaseCells(set, c);
        ASSERT_EQ(cells.size(), 10);
        // Selling G alone moves no amount, yet it must not pass as unchanged: all three marks have
        // to be ×, and exactly one case may qualify.
        if (KoteiSelCaseUnchanged(c)) {
            ++unchanged;
            EXPECT_EQ(cells.mid(1, 3), QStringList(3, QStringLiteral("×")));
        }
        // Holds whether G is sold or not, as G adds 0. The prices 3,000 and 1,000 make the 4,000
        // repaid, and the net gain of 1,000 stands in the gain column with 0 under losses.
        if (c.Sold[1] != False16 && c.Sold[4] != False16) {
            // B and E sold: net gain 1,000, fixed assets -3,000, all 4,000 to the short-term loans.
            EXPECT_EQ(cells[1], QStringLiteral("○"));
            EXPECT_EQ(cells.mid(4),
                      (QStringList{QStringLiteral("-3,000"), QStringLiteral("+1,000"), QStringLiteral("0"),
                                   QStringLiteral("0"), QStringLiteral("-4,000"), QStringLiteral("0")}));
        }
    }
    EXPECT_EQ(unchanged, 1);
}

TEST_F(KoteiSelResultTest, APreviewIsWhatKeepingTheCaseGivesAndScoresAsListed) {
    run({0, 1, 2}); // cash first: no case repays a loan
    for (std::int32_t k = 0; k < set.Count; ++k) {
        const KoteiSimCaseData& c = state->KoteiSimCases[static_cast<std::size_t>(k)];
        // Elements 4 and 5 are the changes of the short-term and long-term loans; with cash first
        // in the order they stay at zero.
        EXPECT_EQ(RecordAmount(c.Delta[4]), Decimal());
        EXPECT_EQ(RecordAmount(c.Delta[5]), Decimal());
        auto preview = test::CopyModel(*model);
        PreviewKoteiSelCase(*preview, c);
        EXPECT_EQ(test::ScoreOf(*preview), c.Score) << k;
        auto kept = test::CopyModel(*model);
        // Keeping a case also changes the settings, so it gets its own copy of the state, and the
        // list being walked stays as it is.
        SimulationState keptState = *state;
        KeepKoteiSelCase(*kept, keptState, c);
        EXPECT_EQ(preview->work.WorkSummary, kept->work.WorkSummary) << k;
        EXPECT_EQ(test::Imbalance(preview->work), Decimal());
        // Only the sold assets leave the table.
        for (std::size_t a : {std::size_t{1}, std::size_t{4}})
            EXPECT_EQ(KoteiAssetBook(keptState.KoteiSimSet, a).isZero(), c.Sold[a] != False16) << k;
    }
}

} // namespace
} // namespace nv
