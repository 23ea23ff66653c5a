#include "frame/progress/simulation_progress_dialog.h"

#include "platform/message_service.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using namespace nv;
using namespace Qt::Literals::StringLiterals;

namespace {

TEST(SimulationProgressDialogTest, ShowsTheCountsOfTheWalk) {
    test::guiApp();
    SimulationProgressDialog dialog(1801088541);
    EXPECT_EQ(dialog.windowTitle(), u"計算しています..."_s);
    dialog.progressSink()(EnumerationProgress{450123456, 17});
    EXPECT_EQ(dialog.statusText(), u"データ作成中17件"_s);
    EXPECT_EQ(dialog.countText(), u"450123000/1801088541"_s);
    EXPECT_EQ(dialog.progressValue(), 24);

    EnumerationResult done;
    done.kept = 1;
    done.searched = 1801088541;
    dialog.showWalkDone(done);
    EXPECT_EQ(dialog.statusText(), u"データ作成中1件"_s);
    EXPECT_EQ(dialog.countText(), u"1801088541/1801088541"_s);
    EXPECT_EQ(dialog.progressValue(), 100);
    dialog.showSorting();
    EXPECT_EQ(dialog.statusText(), u"ソートしています..."_s);
}

TEST(SimulationProgressDialogTest, CancelAsksAndSetsTheTokenOnlyOnOk) {
    test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    SimulationProgressDialog dialog(100);
    auto* cancel = dialog.findChild<QPushButton*>(u"cmdCancel"_s);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isDefault());

    messages.queueAnswer(Answer::Cancel);
    cancel->click();
    EXPECT_FALSE(dialog.cancelToken().isCancelled());
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, u"まだ計算は終了していません。キャンセルしますか？"_s);
    EXPECT_EQ(messages.last().buttons, MessageButtons::OKCancel);

    messages.queueAnswer(Answer::OK);
    QTest::keyClick(&dialog, Qt::Key_Escape); // Esc presses Cancel too
    EXPECT_TRUE(dialog.cancelToken().isCancelled());

    // The settings handed to a run carry the window's token and report to it.
    const RunSettings settings = dialog.runSettings(1, false);
    EXPECT_EQ(settings.cancel, &dialog.cancelToken());
    EXPECT_EQ(settings.variant, 1);
    EnumerationResult walk;
    walk.kept = 3;
    walk.searched = 57;
    settings.walkDone(walk);
    EXPECT_EQ(dialog.statusText(), u"データ作成中3件"_s);
    EXPECT_EQ(dialog.countText(), u"57/100"_s);
    settings.beforeScoring();
    EXPECT_EQ(dialog.statusText(), u"ソートしています..."_s);
}

// The question after the walk ("…表示しますか？") opens over the window the run is about, not
// stacked on the progress window; the progress window comes back for the scoring.  A run of the
// full-automatic kind asks nothing, and its progress stays up throughout.
TEST(SimulationProgressDialogTest, TheQuestionAfterTheWalkIsNotStackedOnTheProgress) {
    test::guiApp();
    struct Case {
        bool automaticMode;
        bool visibleAfterWalk;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        QWidget owner;
        owner.show();
        SimulationProgressDialog dialog(100, &owner);
        dialog.show();
        const RunSettings settings = dialog.runSettings(0, c.automaticMode);
        EnumerationResult walk;
        walk.kept = 3;
        walk.searched = 100;
        settings.walkDone(walk);
        EXPECT_EQ(dialog.isVisible(), c.visibleAfterWalk) << c.automaticMode;
        EXPECT_EQ(dialog.countText(), u"100/100"_s) << "the last counts are shown before it steps aside";
        settings.beforeScoring();
        EXPECT_TRUE(dialog.isVisible()) << c.automaticMode;
        EXPECT_EQ(dialog.statusText(), u"ソートしています..."_s);
    }
}

TEST(SimulationProgressDialogTest, AFamilyWithoutTheQuestionStopsAtOnceAndNamesItsSort) {
    test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    SimulationProgressDialog dialog(100);
    dialog.setCancelAsks(false);
    dialog.setSortingStatus(u"データの並べ替えをしています..."_s);
    dialog.findChild<QPushButton*>(u"cmdCancel"_s)->click();
    EXPECT_TRUE(dialog.cancelToken().isCancelled());
    EXPECT_EQ(messages.count(), 0u);
    dialog.showSorting();
    EXPECT_EQ(dialog.statusText(), u"データの並べ替えをしています..."_s);
}

// A run asks its questions on the GUI thread and waits there; meanwhile the GUI thread paints, and
// Qt's raster painter splits its fills over Qt's global thread pool and waits for them.  The run
// must not hold a thread of that pool, or on a one-CPU machine (a pool of one thread) the two wait
// for each other for ever.  The service below asks the pool for a task as a fill does, with a
// time limit in place of a wait without end.
TEST(SimulationProgressDialogTest, ARunThatAsksLeavesQtsThreadPoolFreeForPainting) {
    test::guiApp();
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);

    class PaintingService final : public MessageService {
    public:
        Answer show(const MessageRequest&) override {
            // Shared with the task: where the run holds the pool, the task runs only after it.
            const auto filled = std::make_shared<QSemaphore>();
            QThreadPool::globalInstance()->start([filled] { filled->release(); });
            paintedWhileAsked = filled->tryAcquire(1, 5000);
            return Answer::OK;
        }
        bool paintedWhileAsked = false;
    } painting;
    ScopedMessageService scope(&painting);

    SimulationProgressDialog dialog(100);
    const RunVerdict verdict =
        dialog.runOnWorker(0,
                           [](const RunSettings&) {
                               return ShowMessage(u"表示しますか？"_s, MessageIcon::Question,
                                                  MessageButtons::OKCancel) == Answer::OK
                                          ? RunVerdict::Shown
                                          : RunVerdict::Declined;
                           },
                           {});
    pool.waitForDone();
    pool.setMaxThreadCount(threads);
    EXPECT_EQ(verdict, RunVerdict::Shown);
    EXPECT_TRUE(painting.paintedWhileAsked);
}

} // namespace

// The same on a worker: a message after the walk opens with the progress window out of its way,
// and a walk that no message follows leaves the window up until the scoring (never hidden and
// shown again within a moment).
TEST(SimulationProgressDialogTest, OnAWorkerTheWindowStepsAsideOnlyForAMessage) {
    test::guiApp();
    // Notes whether the progress window was up when each message opened.
    class VisibilityAtMessage final : public MessageService {
    public:
        explicit VisibilityAtMessage(const QWidget& window) : m_window(window) {}
        Answer show(const MessageRequest&) override {
            upAtMessage.push_back(m_window.isVisible());
            return Answer::OK;
        }
        std::vector<bool> upAtMessage;

    private:
        const QWidget& m_window;
    };
    for (const bool withMessage : {true, false}) {
        SCOPED_TRACE(withMessage ? "a message after the walk" : "no message");
        QWidget owner;
        owner.show();
        SimulationProgressDialog dialog(100, &owner);
        VisibilityAtMessage messages(dialog);
        const ScopedMessageService scope(&messages);
        std::atomic<int> upAfterWalk{-1};
        (void)dialog.runOnWorker(0,
                                 [&](const RunSettings& s) {
                                     EnumerationResult walk;
                                     walk.kept = 3;
                                     walk.searched = 100;
                                     s.walkDone(walk);
                                     if (withMessage) {
                                         MessageRequest question;
                                         question.text = u"表示しますか？"_s;
                                         (void)CurrentMessageService().show(question);
                                     }
                                     // What the window is once the walk's end has reached it, before the
                                     // scoring.
                                     QMetaObject::invokeMethod(
                                         &dialog, [&] { upAfterWalk = dialog.isVisible() ? 1 : 0; },
                                         Qt::BlockingQueuedConnection);
                                     s.beforeScoring();
                                     return RunVerdict::Shown;
                                 },
                                 {});
        EXPECT_EQ(messages.upAtMessage, withMessage ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(upAfterWalk.load(), withMessage ? 0 : 1);
        EXPECT_TRUE(dialog.isVisible()) << "it comes back for the scoring";
    }
}
