#pragma once

// The fixture of the tests that give input as the user's display does (the X server's XTest
// extension, the server's own time stamps and order): the composed program on the virtual desktop,
// and what the run-start table needs to tell where its stray input went.

#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "desktop/display_input.h"
#include "desktop/sim_input_keys.h"
#include "desktop/window_manager_state.h"
#include "frame/progress/input_hold.h"
#include "simulation_windows/sim_result_window.h"
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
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

namespace nv {
class GyakusanWizard;
} // namespace nv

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
    // The first moment a window came before the user since clear(); null when none has.
    std::optional<std::uint32_t> first() const {
        std::optional<std::uint32_t> earliest;
        for (const std::uint32_t at : m_at)
            if (!earliest || static_cast<std::int32_t>(at - *earliest) < 0)
                earliest = at;
        return earliest;
    }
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

// Whether the program was handed a key ahead of the click it was given after.  The display stamps
// the two with one millisecond when given at once, and Qt may deliver the key first: the program
// then takes it as given before the command.
class KeyAheadOfClick : public QObject {
public:
    explicit KeyAheadOfClick(Qt::Key key) : m_key(key) { qApp->installEventFilter(this); }
    ~KeyAheadOfClick() override { qApp->removeEventFilter(this); }
    bool ahead() const { return m_ahead; }
    bool eventFilter(QObject*, QEvent* event) override {
        const bool release = event->type() == QEvent::MouseButtonRelease;
        if (!event->spontaneous() || (!release && event->type() != QEvent::KeyPress))
            return false;
        // The display's input only: the test's own keys carry no stamp.
        const auto* input = static_cast<const QInputEvent*>(event);
        if (input->timestamp() == 0)
            return false;
        if (release)
            m_clicked = true;
        else if (!m_clicked && static_cast<const QKeyEvent*>(event)->key() == m_key)
            m_ahead = true;
        return false;
    }

private:
    Qt::Key m_key;
    bool m_clicked = false;
    bool m_ahead = false;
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
        return strayAt && seen && takenBefore(*strayAt, *seen);
    }
    // Whether input the server had taken by `taken` was given before a window came before the user
    // at `came` (when the program heard the window was made the active one).  The server hands a
    // window the keys a moment before the program hears of it, and gives it what the user types
    // from then on: input taken within a few milliseconds before `came` may have been given to
    // the new window, and is not judged.
    static bool takenBefore(std::uint32_t taken, std::uint32_t came) {
        constexpr std::int32_t HandOverMs = 5;
        return static_cast<std::int32_t>(came - taken) > HandOverMs;
    }

    // The full-automatic 実行: おまかせ of its start dialog, by a click on it or by its key (Alt+A,
    // whose click comes a moment after the key), then each of `strays` at each of `delays` after
    // the command (see run_start_table.cpp).  Input given in that moment is given after the
    // command: the run still goes, and its result opens on the case it opens on without stray
    // input, without a word between.
    void fullAutomaticCases(RunCommand command = RunCommand::AltA,
                            const std::vector<Stray>& strays = {{"Esc", Qt::Key_Escape}},
                            const std::vector<int>& delays = {0, 50});
    // 開始 on the reverse calculation's last page, by a click on it or by its key (Alt+S), then
    // each stray at each moment after it (see run_start_wizard_runs_test.cpp).
    void reverseSearchCases(bool byClick);
    // The reverse calculation's wizard walked by the keys from its first page to its last.
    void walkToStart(GyakusanWizard* wizard);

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
