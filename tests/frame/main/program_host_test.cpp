#include "frame/main/command_router.h"
#include "frame/main/main_window.h"
#include "frame/main/program_host.h"
#include "frame/options/dialog_runner.h"
#include "frame/password/password_windows.h"
#include "frame/session/session.h"
#include "frame/splash/splash_window.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Start-up steps that record their order and answer as the case says.
struct ScriptedStart {
    bool passwordPasses = true;
    bool installerStarted = false;
    QStringList steps;
    int waited = -1;
    // Runs within the wait, as the events that arrive then would.
    std::function<void()> duringWait;

    StartupHooks hooks() {
        StartupHooks h;
        h.passwordLock = [this](const AppSettings&) {
            steps << u"password"_s;
            return passwordPasses;
        };
        h.updateCheck = [this] {
            steps << u"update"_s;
            return installerStarted;
        };
        h.showSplash = [this] { steps << u"splash"_s; };
        h.wait = [this](int milliseconds) {
            steps << u"wait"_s;
            waited = milliseconds;
            if (duringWait)
                duringWait();
        };
        return h;
    }
};

class ProgramHostTest : public ::testing::Test {
protected:
    ProgramHostTest() { test::guiApp(); }
    SessionPaths tables{test::GeneratedTablesFolder()};
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
};

// The order of the start-up, and where each early end stops it: nothing after a refused
// password (not even the update check), no splash after a started installer.
TEST_F(ProgramHostTest, TheStartUpRunsInOrderAndEndsEarlyWithoutAWindow) {
    struct Case {
        const char* name;
        bool passwordPasses;
        bool installerStarted;
        QStringList steps;
        bool window;
    };
    const Case cases[] = {
        {"everything passes", true, false, {u"password"_s, u"update"_s, u"splash"_s, u"wait"_s}, true},
        {"password cancelled", false, false, {u"password"_s}, false},
        {"installer started", true, true, {u"password"_s, u"update"_s}, false},
    };
    for (const Case& c : cases) {
        ScriptedStart script;
        script.passwordPasses = c.passwordPasses;
        script.installerStarted = c.installerStarted;
        ProgramHost host(script.hooks(), tables);
        host.setStartRequest({QString(), true});
        int early = 0;
        QObject::connect(&host, &ProgramHost::endedEarly, [&early] { ++early; });

        EXPECT_EQ(host.start(), c.window) << c.name;
        EXPECT_EQ(script.steps, c.steps) << c.name;
        EXPECT_EQ(host.mainWindowUp(), c.window) << c.name;
        EXPECT_EQ(host.mainWindow() != nullptr, c.window) << c.name;
        EXPECT_TRUE(host.simReady()) << c.name;
        EXPECT_EQ(host.appEnded(), !c.window) << c.name;
        EXPECT_EQ(host.passwordPassed(), c.passwordPasses) << c.name;
        EXPECT_EQ(early, c.window ? 0 : 1) << c.name;
        if (c.window) {
            EXPECT_GE(script.waited, 0) << c.name;
            EXPECT_LE(script.waited, StartupWaitMilliseconds) << c.name;
        }
    }
}

// The tables and the main window are ready within the two seconds of the splash: the window is
// built, not yet shown, while the rest of them is waited; a client's start that arrives then is
// left to the running one instead of tearing down what it builds.
TEST_F(ProgramHostTest, TheMainWindowIsBuiltDuringTheSplashWaitAndShownAfterIt) {
    ScriptedStart script;
    ProgramHost host(script.hooks(), tables);
    host.setStartRequest({QString(), true});
    MainWindow* built = nullptr;
    bool upDuringWait = true;
    bool shownDuringWait = true;
    bool nestedStart = true;
    script.duringWait = [&] {
        built = host.mainWindow();
        upDuringWait = host.mainWindowUp();
        // Neither asked to show nor on the screen.
        shownDuringWait =
            built != nullptr &&
            (built->isVisible() || (built->windowHandle() != nullptr && built->windowHandle()->isExposed()));
        nestedStart = host.start();
        EXPECT_EQ(host.mainWindow(), built) << "the nested start kept the window";
    };
    ASSERT_TRUE(host.start());
    ASSERT_NE(built, nullptr) << "the main window is built before the wait";
    EXPECT_FALSE(upDuringWait) << "the program counts as up only after the wait";
    EXPECT_FALSE(shownDuringWait) << "it shows only after the wait";
    EXPECT_FALSE(nestedStart);
    ASSERT_EQ(host.mainWindow(), built);
    // After the wait the window is on the screen.
    EXPECT_TRUE(built->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(built)) << "the main window never came on the screen";
    EXPECT_TRUE(host.mainWindowUp());
    EXPECT_TRUE(host.simReady());
    EXPECT_EQ(script.steps.count(u"password"_s), 1) << "the nested start ran nothing";
}

// The program's wait lets timers and paints through, lasts the time asked, and sleeps between
// events instead of polling them: a polling loop wakes the event dispatcher thousands of times.
TEST_F(ProgramHostTest, TheProgramsWaitSleepsInAnEventLoop) {
    const StartupHooks hooks = ProgramStartupHooks();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_NE(dispatcher, nullptr);
    int wakes = 0;
    const QMetaObject::Connection counting =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&wakes] { ++wakes; });
    bool timerRan = false;
    QTimer::singleShot(20, [&timerRan] { timerRan = true; });
    QElapsedTimer clock;
    clock.start();
    hooks.wait(300);
    const qint64 elapsed = clock.elapsed();
    QObject::disconnect(counting);
    EXPECT_TRUE(timerRan) << "events are served during the wait";
    EXPECT_GE(elapsed, 290);
    EXPECT_LT(wakes, 50) << "the wait polls instead of sleeping";
}

TEST_F(ProgramHostTest, MissingScoringTablesEndTheStartUpAfterTheSplash) {
    ScriptedStart script;
    QTemporaryDir empty;
    ProgramHost host(script.hooks(), SessionPaths{empty.path()});
    host.setStartRequest({QString(), true});
    EXPECT_FALSE(host.start());
    EXPECT_EQ(script.steps, (QStringList{u"password"_s, u"update"_s, u"splash"_s}));
    EXPECT_TRUE(host.simReady());
    EXPECT_TRUE(host.appEnded());
    // A client's start: its answer carries the loader's message, and the box waits until the
    // client has it.
    const QString missing = u"システムが動作するのに必要なファイルSinhyo2006.datが見つかりません。"_s;
    EXPECT_EQ(host.startFailure(), missing);
    EXPECT_EQ(messages.count(), 0u) << "the box came before the client's answer";
    host.releaseStartupMessages();
    ASSERT_EQ(messages.count(), 1u) << "the table loader says what is missing";
    EXPECT_EQ(messages.last().text, missing);
    host.releaseStartupMessages();
    EXPECT_EQ(messages.count(), 1u);
}

// A client's second KvoShowForm only brings the program forward: the open data stays.
TEST_F(ProgramHostTest, ASecondStartRequestNeverReloadsOverTheOpenData) {
    ScriptedStart script;
    ProgramHost host(script.hooks(), tables);
    host.setStartRequest({QString(), true});
    host.runStartup();
    ASSERT_TRUE(host.mainWindowUp());
    EXPECT_TRUE(host.dataFileName().isEmpty()) << "an automation start opens nothing";
    const QString sample = test::SampleCompanyPath();
    host.openFile(sample);
    ASSERT_EQ(host.dataFileName(), sample);
    Session* session = host.session();
    MainWindow* window = host.mainWindow();

    host.runStartup();
    EXPECT_EQ(host.session(), session);
    EXPECT_EQ(host.mainWindow(), window);
    EXPECT_EQ(host.dataFileName(), sample);
    EXPECT_EQ(script.steps.count(u"password"_s), 1);
}

TEST_F(ProgramHostTest, ClosingTheMainWindowRaisesAppEnded) {
    ScriptedStart script;
    ProgramHost host(script.hooks(), tables);
    host.setStartRequest({QString(), true});
    ASSERT_TRUE(host.start());
    int closed = 0;
    QObject::connect(&host, &ProgramHost::mainWindowClosed, [&closed] { ++closed; });
    EXPECT_FALSE(host.appEnded());
    ASSERT_TRUE(host.mainWindow()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(host.appEnded());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(host.mainWindow(), nullptr);
}

// The full-automatic simulation is offered to a client only once its window has registered.
TEST_F(ProgramHostTest, TheFullAutomaticSimulationIsOfferedOnlyWhenItExists) {
    ScriptedStart script;
    ProgramHost host(script.hooks(), tables);
    host.setStartRequest({QString(), true});
    EXPECT_FALSE(host.omakaseAvailable());
    ASSERT_TRUE(host.start());
    EXPECT_FALSE(host.omakaseAvailable());
    int asked = -1;
    host.mainWindow()->router().registerService(Service::Omakase,
                                                [&asked](int indicator) { asked = indicator; });
    EXPECT_TRUE(host.omakaseAvailable());
}

// The program's own steps: the login window only while the lock is on, its Cancel ends the
// start-up; the splash is gone once the main window is up.
TEST_F(ProgramHostTest, TheProgramsOwnStepsAskForThePasswordAndCloseTheSplash) {
    StartupHooks hooks = ProgramStartupHooks();
    hooks.wait = nullptr; // the two seconds are the program's, not the test's
    struct Case {
        const char* name;
        bool usePass;
        bool loginShown;
    };
    for (const Case& c : {Case{"lock off", false, false}, Case{"lock on, Cancel", true, true}}) {
        AppSettings settings;
        settings.PasswordInfo.UsePass = c.usePass;
        bool shown = false;
        ScopedDialogRunner runner([&shown](QDialog& dialog) {
            shown = dynamic_cast<LoginWindow*>(&dialog) != nullptr;
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(hooks.passwordLock(settings), !c.usePass) << c.name;
        EXPECT_EQ(shown, c.loginShown) << c.name;
    }

    ProgramHost host(hooks, tables);
    host.setStartRequest({QString(), true});
    ASSERT_TRUE(host.start());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<SplashWindow*>(widget) != nullptr && widget->isVisible())
            << "the splash stays up";
    EXPECT_TRUE(host.mainWindowUp());
    EXPECT_TRUE(messages.requests().empty()) << "no updater is set: no update question";
}

// A click on the splash while the program loads closes it, and the main window then shows without
// the rest of the splash's wait: the user is not left looking at an empty screen.  The wait is
// stretched far beyond the program's two seconds, so that only the click can have ended it.
TEST_F(ProgramHostTest, AClickOnTheSplashClosesItAndTheMainWindowShowsAtOnce) {
    StartupHooks hooks = ProgramStartupHooks();
    const std::function<void(int)> programWait = hooks.wait;
    hooks.wait = [programWait](int) { programWait(60000); };
    ProgramHost host(hooks, tables);
    host.setStartRequest({QString(), true});

    bool clicked = false;
    bool splashClosed = false;
    bool mainShownWhenSplashClosed = true;
    QPointer<SplashWindow> clickedSplash;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* splash = qobject_cast<SplashWindow*>(widget);
            if (splash == nullptr || !splash->isVisible())
                continue;
            clickedSplash = splash;
            QObject::connect(splash, &QDialog::finished, [&] {
                splashClosed = true;
                const MainWindow* window = host.mainWindow();
                mainShownWhenSplashClosed = host.mainWindowUp() || (window != nullptr && window->isVisible());
            });
            QWidget* part = splash->childAt(splash->rect().center());
            ASSERT_NE(part, nullptr);
            QTest::mouseClick(part, Qt::LeftButton, {}, part->rect().center());
            clicked = true;
        }
    });
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(host.start());
    EXPECT_LT(clock.elapsed(), 30000) << "the start-up waited on after the splash was gone";
    ASSERT_TRUE(clicked) << "no splash was up to click";
    ASSERT_TRUE(splashClosed) << "the click did not close the splash";
    const SplashWindow* splash = clickedSplash.data();
    EXPECT_TRUE(splash == nullptr || !splash->isVisible()) << "the splash stayed on the screen";
    EXPECT_FALSE(mainShownWhenSplashClosed) << "the main window showed before the splash closed";
    MainWindow* window = host.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << "the main window never came on the screen";
    EXPECT_TRUE(host.mainWindowUp());
}

} // namespace
} // namespace nv
