// The employee count on the generic result list: the P column is the engine's P per trade, the
// current row is the case of the unchanged count (and no earlier rank survives a run without
// it), and a previewed case is the kept one.

#include "model/score_engine.h"
#include "simulation/models/families/families.h"
#include "simulation/trade/syokuin/syokuin_simulation.h"

#include "simulation/models/families/family_drive.h"
#include "simulation/trade/trade_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

struct SyokuinFamilyTest : ::testing::Test, test::FamilyDrive {
    // The staff counts as the open data holds them: counted from the roster.
    SyokuinFamilyTest() : FamilyDrive(SyokuinFamily()) { RefreshGijyutuCount(model->tables, model->work); }
    SyokuinSimSetData& set = state->SyokuinSimSet;
    std::int32_t current() const { return model->work.SyokuinCount[0]; }
};

TEST_F(SyokuinFamilyTest, TheListsPColumnIsTheEnginesAndItsCurrentRowTheUnchangedCount) {
    EXPECT_EQ(set.Lower, current()) << "limits both 0 start at the current count";
    EXPECT_EQ(set.Upper, current());
    set.Lower = current() - 6;
    set.Upper = current() + 6;
    ASSERT_TRUE(startAndRun());
    EXPECT_EQ(state->SimComboCount, 13);
    const auto l = list();
    ASSERT_EQ(l->rowCount(), 13);
    ASSERT_GT(l->currentRank(), 0);
    EXPECT_EQ(set.CurRank, l->currentRank());
    EXPECT_EQ(state->SyokuinSimCases[static_cast<std::size_t>(l->currentRank() - 1)].Delta, 0);
    EXPECT_EQ(l->currentItemText(0), BlankZeroAmountText(Decimal(current())));
    EXPECT_EQ(l->currentItemText(1), QString()) << "the current row has no change";

    for (const int slot : {0, 4, 7}) {
        SCOPED_TRACE(slot);
        l->fillP(slot, 1);
        const SyokuinP engine = SyokuinPColumn(*model, *state, slot);
        ASSERT_EQ(engine.cases.size(), 13u);
        EXPECT_EQ(l->currentP(), engine.current);
        for (int r = 0; r < l->rowCount(); ++r)
            EXPECT_EQ(l->p(r), engine.cases[static_cast<std::size_t>(r)]) << r;
    }
    // The counts of a case, as the grid shows them.
    const std::int64_t c = l->caseOfRow(0);
    const SyokuinSimCaseData& k = state->SyokuinSimCases[static_cast<std::size_t>(c)];
    EXPECT_EQ(l->itemText(0, 0), BlankZeroAmountText(Decimal(k.Staff)));
    EXPECT_EQ(l->itemText(0, 1), SignedAmountText(Decimal(k.Delta)));
}

TEST_F(SyokuinFamilyTest, ARunWithoutTheCurrentCountShowsNoRankOfAnEarlierRun) {
    set.Lower = current() - 2;
    set.Upper = current() + 2;
    ASSERT_TRUE(startAndRun());
    ASSERT_GT(list()->currentRank(), 0);
    set.Lower = current() + 1;
    set.Upper = current() + 4;
    ASSERT_TRUE(startAndRun());
    EXPECT_EQ(list()->currentRank(), 0);
    EXPECT_EQ(set.CurRank, 0);
}

TEST_F(SyokuinFamilyTest, APreviewMovesBothCountsAndTheKeepIsThePreviewWithItsLog) {
    test::RemoveMainLog();
    set.Lower = current() - 3;
    set.Upper = current() - 3;
    ASSERT_TRUE(startAndRun());
    const std::array<std::int32_t, 2> before{model->work.SyokuinCount[0], model->work.SyokuinCount[1]};
    auto preview = test::CopyModel(*model);
    family.core.preview(*preview, *state, 0, 0);
    EXPECT_EQ(preview->work.SyokuinCount[0], before[0] - 3);
    EXPECT_EQ(preview->work.SyokuinCount[1], before[1] - 3);
    auto kept = test::CopyModel(*model);
    family.core.keep(*kept, *state, 0, {});
    EXPECT_EQ(kept->work.SyokuinCount, preview->work.SyokuinCount);
    EXPECT_EQ(kept->work.WorkSummary, model->work.WorkSummary) << "no statement figure moves";
    EXPECT_TRUE(state->DataDirty);
    const QString log = test::ReadMainLog();
    EXPECT_TRUE(log.contains(QStringLiteral("職員数"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("増減数：-3"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("適用職員数：%1").arg(before[0] - 3))) << log.toStdString();
}

} // namespace
} // namespace nv
