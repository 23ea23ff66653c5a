#pragma once

// The fixture of the tests that give input as the user's display does (the X server's XTest
// extension, the server's own time stamps and order): the composed program on the virtual desktop,
// and what the run-start table needs to tell where its stray input went.

#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "desktop/display_input.h"
#include "desktop/sim_input_keys.h"
#include "frame/progress/input_hold.h"
#include "simulation_windows/sim_result_window.h"
#include <QAbstractButton>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace nv::test {

using namespace Qt::StringLiterals;

using Step = DisplayStep;

// The stray input of a case: a key, or a click on the point the command was given at.
struct Stray {
    const char* name;
    Qt::Key key; // Qt::Key_unknown: a click
};
// The run as it goes without stray input, to tell where its result opens.
constexpr Stray Nothing = {"nothing", Qt::Key_unknown};
constexpr Stray Strays[] = {
    {"Tab", Qt::Key_Tab},   {"Esc", Qt::Key_Escape}, {"Enter", Qt::Key_Return},
    {"Down", Qt::Key_Down}, {"5", Qt::Key_5},        {"click", Qt::Key_unknown},
};
constexpr int Delays[] = {0, 50, 150, 300};

// How the user starts a simulation's run in its input window.
enum class RunCommand { ClickResult, AltR, ClickAutomatic, AltA };

// One path to a run: the input window of a simulation, filled as the user fills it, and the
// command that starts the run.
struct RunPath {
    std::string name;
    std::int32_t kind;
    RunCommand command;
    bool asks; // the question 「…表示しますか？」 comes before the result
    // What the user does in the freshly opened input window before the run (pages, limits);
    // null: nothing.  The technical staff's input is a window of its own, not a SimInputWindow:
    // its preparation is given null and finds the window through GijyutuWindows.
    std::function<void(SimInputWindow*)> prepare;
    // The question the run asks where the path's settings say how many cases it finds; empty:
    // whatever the run without stray input asks.
    QString question{};
};

// The moment each new window came before the user (the window manager gave it the keys), on the
// clock of the display's stamps.
class ActivationNotes : public QObject {
public:
    ActivationNotes() { qApp->installEventFilter(this); }
    ~ActivationNotes() override { qApp->removeEventFilter(this); }
    std::optional<std::uint32_t> at(const QWidget* window) const {
        const auto it = m_at.constFind(window);
        return it == m_at.constEnd() ? std::nullopt : std::optional(*it);
    }
    void clear() { m_at.clear(); }
    // Called as each message box opens, before anything can answer it.
    std::function<void(QMessageBox*)> onBox;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && onBox)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                onBox(box);
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && !m_at.contains(static_cast<QWidget*>(watched)))
            m_at.insert(static_cast<QWidget*>(watched), InputStampNow());
        return false;
    }

private:
    QHash<const QWidget*, std::uint32_t> m_at;
};

class InputThroughTheDisplay : public SimInputKeysTest {
protected:
    // The suite's tests share this one class. The hand-over test starts programs of its own, each
    // on a display of its own, and goes without the composed program.
    static bool startsProgramsOfItsOwn() {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        return info != nullptr &&
               std::string_view(info->name()) == "AHandOverQuestionStandsUntilTheUserAnswersUnderLoad";
    }
    void SetUp() override {
        if (!startsProgramsOfItsOwn())
            SimInputKeysTest::SetUp();
    }
    void TearDown() override {
        if (!startsProgramsOfItsOwn())
            SimInputKeysTest::TearDown();
    }

    // The moment the stray input had surely reached the server: the server had answered the
    // player by then.  (Read on the player's thread: this thread may be busy with a run.)
    void watchPlayer(test::DisplayInput& display) {
        strayAt.reset();
        auto* poll = new QTimer(main.get());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, &display] {
            if (!display.finished())
                return;
            strayAt = display.takenAt();
            poll->stop();
            poll->deleteLater();
        });
        poll->start();
    }
    // Whether the stray input was given before `window` came before the user (as far as the test
    // can tell from here); null when it cannot tell yet.
    bool strayCameBefore(const QWidget* window) const {
        const std::optional<std::uint32_t> seen = notes->at(window);
        return strayAt && seen && static_cast<std::int32_t>(*seen - *strayAt) > 0;
    }

    // The full-automatic 実行: おまかせ of its start dialog by its key (Alt+A), whose click comes a
    // moment after the key.  Esc given in that moment is given after the command: the
    // run still goes, and its result opens on its first case without a word between.
    void fullAutomaticCases() {
        auto* automatic = main->findChild<OmakaseWindows*>();
        ASSERT_NE(automatic, nullptr);
        const Stray strays[] = {Nothing, {"Esc", Qt::Key_Escape}};
        int firstCase = -1;
        for (const Stray& stray : strays) {
            for (const int delay : {0, 50}) {
                const bool reference = stray.key == Qt::Key_unknown;
                if (reference && delay > 0)
                    continue;
                SCOPED_TRACE(std::string(stray.name) + " " + std::to_string(delay) + " ms after");
                watcher->clear();
                test::DisplayInput display;
                ASSERT_EQ(display.failure(), QString());
                bool started = false;
                watcher->setHandler([&](QWidget* dialog) {
                    if (qobject_cast<OmakaseStartDialog*>(dialog) == nullptr || started)
                        return false;
                    started = true;
                    watchPlayer(display);
                    std::vector<Step> steps{Step::press(Qt::Key_A, Qt::AltModifier)};
                    if (!reference)
                        steps.push_back(Step::press(stray.key, Qt::NoModifier, delay));
                    display.play(steps);
                    return true;
                });
                press(QKeySequence(Qt::ALT | Qt::Key_S));
                ASSERT_TRUE(
                    QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, WaitMs));
                press(QKeySequence(Qt::Key_A));
                press(QKeySequence(Qt::Key_7));
                OmakaseResultWindow* result = nullptr;
                const bool came = QTest::qWaitFor(
                    [&] {
                        result = automatic->resultWindow();
                        return result != nullptr && main->activeChild() == result && strayAt.has_value();
                    },
                    WaitMs);
                display.waitUntilFinished();
                watcher->setHandler({});
                ASSERT_TRUE(started) << "the start dialog never came";
                EXPECT_TRUE(came) << "the run vanished: no result window";
                int messages = 0;
                for (const auto& seen : watcher->seen())
                    messages += seen.className == u"QMessageBox"_s ? 1 : 0;
                EXPECT_EQ(messages, 0) << "a message came up";
                if (result != nullptr) {
                    auto* grid = result->findChild<GridView*>(u"faData"_s);
                    ASSERT_NE(grid, nullptr);
                    ASSERT_TRUE(gridHasTheKeys(grid)) << "the result's grid never took the keys";
                    if (reference)
                        firstCase = grid->currentIndex().row();
                    EXPECT_EQ(grid->currentIndex().row(), firstCase)
                        << "the result window opened on another case";
                    frameOf(result)->close();
                    ASSERT_TRUE(
                        QTest::qWaitFor([&] { return automatic->resultWindow() == nullptr; }, WaitMs));
                }
                if (HasFatalFailure())
                    return;
            }
        }
    }

    // Each path's run started with a stray key or click at each moment after the command (see
    // run_start_table.cpp), counting the cases and those judged.
    void runStartTable(const std::vector<RunPath>& paths);
    // Says how many cases were judged, and fails when too few were to tell anything.
    void reportJudged();
    // The input window of the path's simulation, opened by its command and prepared.
    QWidget* openPrepared(const RunPath& path);
    // The result window of simulation `kind`; null while none is open.
    QWidget* resultOf(std::int32_t kind) const;
    // Where the result window opened, as the user reads it: the widget with the keys and the case
    // current in each of its grids.  Waits until the keys are in the window's case grid (in the
    // window for one that puts them on no grid of its own); empty when they never came.
    QString openedOn(QWidget* result) const;

    // Waits until `grid` has the keys, where the user reads the case it opened on.
    static bool gridHasTheKeys(const QWidget* grid) {
        return QTest::qWaitFor(
            [grid] {
                const QWidget* focus = QApplication::focusWidget();
                return focus != nullptr && (focus == grid || grid->isAncestorOf(focus));
            },
            WaitMs);
    }

    // Made once the fixture has made the application.
    std::optional<ActivationNotes> notes;
    std::optional<std::uint32_t> strayAt;
    int judged = 0;
    int cases = 0;
};

} // namespace nv::test
