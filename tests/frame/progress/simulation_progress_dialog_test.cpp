#include "frame/progress/simulation_progress_dialog.h"

#include "platform/message_service.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QVBoxLayout>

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

namespace {

// Counts the times a window is shown and hidden.
class ShowCounter final : public QObject {
public:
    explicit ShowCounter(QWidget& window) { window.installEventFilter(this); }
    int shows = 0;
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        shows += event->type() == QEvent::Show ? 1 : 0;
        hides += event->type() == QEvent::Hide ? 1 : 0;
        return false;
    }
};

// On the run's worker: whether the window is up, read on its own thread.
bool IsUp(QWidget& window) {
    bool up = false;
    QMetaObject::invokeMethod(
        &window, [&] { up = window.isVisible(); }, Qt::BlockingQueuedConnection);
    return up;
}

// On the run's worker: a walk or a scoring that lasts until the window is up (at most 10 s).
bool LastsUntilUp(QWidget& window) {
    for (int i = 0; i < 1000; ++i) {
        if (IsUp(window))
            return true;
        QThread::msleep(10);
    }
    return false;
}

} // namespace

// The same on a worker: a message after the walk opens with the progress window out of its way,
// and a walk that no message follows leaves the window up until the scoring (never hidden and
// shown again within a moment).  A scoring that lasts has the window back.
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
        dialog.setShowDelay(50);
        const ShowCounter counter(dialog);
        VisibilityAtMessage messages(dialog);
        const ScopedMessageService scope(&messages);
        std::atomic<bool> upDuringWalk{false};
        std::atomic<int> upAfterWalk{-1};
        std::atomic<bool> upForScoring{false};
        (void)dialog.runOnWorker(0,
                                 [&](const RunSettings& s) {
                                     upDuringWalk = LastsUntilUp(dialog);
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
                                     upAfterWalk = IsUp(dialog) ? 1 : 0;
                                     s.beforeScoring();
                                     upForScoring = LastsUntilUp(dialog);
                                     return RunVerdict::Shown;
                                 },
                                 {});
        ASSERT_TRUE(upDuringWalk) << "a walk that lasts has its window up";
        EXPECT_EQ(messages.upAtMessage, withMessage ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(upAfterWalk.load(), withMessage ? 0 : 1);
        EXPECT_TRUE(upForScoring) << "it comes back for a scoring that lasts";
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(counter.shows, withMessage ? 2 : 1);
        EXPECT_EQ(counter.hides, withMessage ? 1 : 0);
    }
}

// A run over within the moment shows no window at all, neither for its walk nor for a scoring
// after a message: nothing flashes up and away.  Meanwhile the user's keys and clicks wait as they
// would under the window; once the run is over they reach the window again.
TEST(SimulationProgressDialogTest, OnAWorkerARunOverWithinTheMomentShowsNoWindowAndHoldsTheInput) {
    test::guiApp();
    RecordingMessageService messages;
    const ScopedMessageService scope(&messages);
    QWidget owner;
    auto* field = new QLineEdit(&owner);
    auto* button = new QPushButton(u"OK"_s, &owner);
    new QVBoxLayout(&owner);
    owner.layout()->addWidget(field);
    owner.layout()->addWidget(button);
    owner.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    for (const bool withMessage : {false, true}) {
        SCOPED_TRACE(withMessage ? "a message after the walk" : "no message");
        field->clear();
        clicks = 0;
        SimulationProgressDialog dialog(100, &owner);
        // Far longer than the run below on any machine.
        dialog.setShowDelay(5000);
        const ShowCounter counter(dialog);
        std::atomic<bool> typed{false};
        (void)dialog.runOnWorker(0,
                                 [&](const RunSettings& s) {
                                     // The user types and clicks while the walk runs.
                                     QMetaObject::invokeMethod(
                                         &owner,
                                         [&] {
                                             QTest::keyClicks(field, u"12"_s);
                                             QTest::mouseClick(button, Qt::LeftButton);
                                             typed = true;
                                         },
                                         Qt::BlockingQueuedConnection);
                                     s.walkDone(EnumerationResult{});
                                     if (withMessage)
                                         (void)CurrentMessageService().show(MessageRequest{});
                                     s.beforeScoring();
                                     return RunVerdict::Shown;
                                 },
                                 {});
        ASSERT_TRUE(typed);
        EXPECT_EQ(counter.shows, 0);
        EXPECT_EQ(field->text(), QString()) << "typed during the run";
        EXPECT_EQ(clicks, 0) << "clicked during the run";
        QTest::keyClicks(field, u"3"_s);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(field->text(), u"3"_s);
        EXPECT_EQ(clicks, 1);
    }
}
