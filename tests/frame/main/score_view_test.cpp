#include "frame/grid/grid_model.h"
#include "frame/main/score_view.h"
#include "frame/session/session.h"
#include "support/gui_app.h"
#include "support/sample_session.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

namespace {

void HalveTheCompletedConstruction(ReviewModel& m) {
    m.work.WorkSummary[siKojidaka] = m.work.WorkSummary[siKojidaka] / Decimal(2);
}

QStringList PColumn(const ScoreView& view) {
    QStringList texts;
    for (int row = 0; row < view.gridModel()->dataRowCount(); ++row)
        texts << view.gridModel()->cellText(row, 7);
    return texts;
}

QImage Drawn(ScoreView& view) {
    view.resize(720, 320);
    return view.grab().toImage();
}

} // namespace

// Every change of the data is announced once, and only after its scores stand: at every signal the
// window follows it already shows the new P, never once more the P of the data before the change.
TEST_F(ScoreViewTest, EveryDataChangeIsAnnouncedOnceWithItsOwnScores) {
    test::guiApp();
    struct Case {
        const char* name;
        std::function<void(Session&)> before; // steps before the window is looked at
        std::function<void(Session&)> change;
    };
    std::shared_ptr<SessionSnapshot> snapshot;
    const auto halve = [](ReviewModel& m, SimulationState&) { HalveTheCompletedConstruction(m); };
    const Case cases[] = {
        {"a case applied", {}, [&](Session& s) { s.applyCase(halve); }},
        {"a case previewed", {}, [](Session& s) { s.previewCase(HalveTheCompletedConstruction); }},
        {"a preview ended", [](Session& s) { s.previewCase(HalveTheCompletedConstruction); },
         [](Session& s) { s.endPreview(); }},
        {"a change that does not mark the data", {}, [&](Session& s) { s.applyUnmarked(halve); }},
        {"a snapshot restored",
         [&](Session& s) {
             snapshot = s.takeSnapshot();
             s.applyCase(halve);
         },
         [&](Session& s) { s.restoreSnapshot(*snapshot); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openSample());
        if (c.before)
            c.before(session);
        ScoreView view(session);
        const QStringList before = PColumn(view);
        // What the window shows after each signal it follows, in order (it refreshes first: it was
        // connected first).
        QList<QStringList> seen;
        for (auto signal : {&Session::dataReset, &Session::dataChanged, &Session::scoresChanged})
            QObject::connect(&session, signal, &view, [&] { seen << PColumn(view); });
        QSignalSpy data(&session, &Session::dataChanged);

        c.change(session);
        const QStringList after = PColumn(view);
        ASSERT_NE(after, before) << "the change must change P for the test to tell anything";
        EXPECT_EQ(data.count(), 1);
        ASSERT_FALSE(seen.isEmpty());
        for (const QStringList& shown : seen)
            EXPECT_EQ(shown, after) << "the window showed " << shown.join(u' ').toStdString();
        QObject::disconnect(&session, nullptr, &view, nullptr);
        messages.setDefaultAnswer(Answer::No);
        ASSERT_TRUE(session.closeData());
    }
}

// Every change that changes the scores reaches the window beside the simulation menu through the
// Session's one signal for it: after each, the window draws exactly what a window draws over the
// same data opened afresh under the same rules, and its P column is no longer what it was.
TEST(ScoreViewChanges, EveryChangeOfTheScoresShowsAtOnce) {
    test::guiApp();
    const auto halve = [](Session& s) {
        s.applyCase([](ReviewModel& m, SimulationState&) { HalveTheCompletedConstruction(m); });
    };
    const auto otherSales = [](Session& s) {
        AppSettings settings = s.settings();
        settings.AppOptions.SaleFlg = settings.AppOptions.SaleFlg == 0 ? 1 : 0;
        s.applySettings(settings);
    };
    std::shared_ptr<SessionSnapshot> snapshot;
    struct Case {
        const char* name;
        std::function<void(Session&)> before; // the steps before the window is looked at
        std::function<void(Session&)> change;
        int edition;                        // the rules in force at the end
        std::function<void(Session&)> data; // the data change in force at the end
    };
    const Case cases[] = {
        {"the rules of 2003 chosen", {}, [](Session& s) { ASSERT_TRUE(s.switchEdition(0)); }, 0, {}},
        {"the rules of 2006 chosen again",
         [](Session& s) { ASSERT_TRUE(s.switchEdition(0)); },
         [](Session& s) { ASSERT_TRUE(s.switchEdition(1)); },
         1,
         {}},
        {"a case applied", {}, halve, 1, halve},
        {"the file read back", halve, [](Session& s) { ASSERT_TRUE(s.restore()); }, 1, {}},
        // With the completed construction halved, the sales of the statements differ from the
        // completed construction and side business, between which the option chooses.
        {"an option the scores use", halve, otherSales, 1,
         [&](Session& s) {
             halve(s);
             otherSales(s);
         }},
        {"a result closed unapplied after a change of rules",
         [&](Session& s) {
             snapshot = s.takeSnapshot();
             halve(s);
             ASSERT_TRUE(s.switchEdition(0));
         },
         [&](Session& s) { s.restoreSnapshot(*snapshot); },
         0,
         {}},
        {"a case on show given up after a change of rules",
         [](Session& s) {
             s.previewCase(HalveTheCompletedConstruction);
             ASSERT_TRUE(s.switchEdition(0));
         },
         [](Session& s) { s.endPreview(); },
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SampleSession changed;
        ASSERT_NO_FATAL_FAILURE(changed.openSample());
        ScoreView view(changed.session);
        if (c.before) {
            ASSERT_NO_FATAL_FAILURE(c.before(changed.session));
        }
        const QStringList before = PColumn(view);
        QSignalSpy scores(&changed.session, &Session::scoresChanged);
        ASSERT_NO_FATAL_FAILURE(c.change(changed.session));
        EXPECT_GE(scores.count(), 1);

        // The same end reached directly: the rules chosen, the data changed, every score worked
        // out once.
        test::SampleSession direct;
        ASSERT_NO_FATAL_FAILURE(direct.openSample());
        if (c.edition != direct.session.useTables2006()) {
            ASSERT_TRUE(direct.session.switchEdition(c.edition));
        }
        if (c.data)
            c.data(direct.session);
        direct.session.recalculate();
        ScoreView reference(direct.session);

        EXPECT_EQ(PColumn(view), PColumn(reference));
        EXPECT_NE(PColumn(view), before) << "the change must change P for the case to tell anything";
        EXPECT_TRUE(Drawn(view) == Drawn(reference)) << "the window draws other scores than the data's";
    }
}
