#include "frame/grid/grid_model.h"
#include "frame/grid/score_view.h"
#include "frame/session/session.h"
#include "support/gui_app.h"
#include "support/sample_session.h"

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

class ScoreViewTest : public testing::Test, protected test::SampleSession {};

TEST_F(ScoreViewTest, FollowsTheSessionWithOneRowPerAppliedTrade) {
    test::guiApp();
    ScoreView view(session);
    EXPECT_EQ(view.gridModel()->rowCount(), 0);

    ASSERT_NO_FATAL_FAILURE(openSample({.recalculate = false}));
    EXPECT_EQ(view.companyText(), u"株式会社みなと建設工業"_s);
    session.recalculate(); // P of every trade
    const GridModel& model = *view.gridModel();
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.cellText(0, 0), u"010"_s);
    EXPECT_EQ(model.cellText(0, 1), u"土木一式"_s);
    const std::vector<int> tradeSlots = AppliedTradeSlots(session.model());
    ASSERT_EQ(tradeSlots.size(), 4U);
    for (int row = 0; row < 4; ++row) {
        const auto slot = static_cast<std::size_t>(tradeSlots[static_cast<std::size_t>(row)]);
        EXPECT_EQ(model.cellText(row, 7), QString::number(session.scores().PScore[slot])) << row;
        EXPECT_GT(model.cellText(row, 7).toInt(), 0) << row;
        EXPECT_EQ(model.cellText(row, 4), QString::number(session.scores().YScore)) << row;
    }

    // A simulated case shows at once: half the completed construction changes Y.
    const QString yBefore = model.cellText(0, 4);
    session.applyCase([](ReviewModel& m, SimulationState&) {
        m.work.WorkSummary[siKojidaka] = m.work.WorkSummary[siKojidaka] / Decimal(2);
    });
    EXPECT_NE(model.cellText(0, 4), yBefore);
    EXPECT_EQ(model.cellText(0, 4), QString::number(session.scores().YScore));

    // Closing the data empties the view.
    messages.setDefaultAnswer(Answer::No);
    ASSERT_TRUE(session.closeData());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(view.companyText().isEmpty());
}
