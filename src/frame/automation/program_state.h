#pragma once

// The one reading of the state the program is in, for everything that answers another program:
// the automation object's members and properties and the one-program-per-user interface.  Each
// of them decides from this reading alone, so that no answer can take a preview for a program
// that has not started, or a print under way for a program that waits for its user's next step.

class QWidget;

namespace nv {

// Where the program is in its life.
enum class ProgramPhase {
    NotStarted, // no start-up has run yet (a start for a client that has not asked for the window)
    Starting,   // the start-up runs: settings, password lock, splash, tables, the main window's load
    Up,         // the main window is there: shown, minimised, or hidden behind a preview that
                // stands in for it
    Ended,      // the start-up ended early, or the main window has gone
};

class ProgramState {
public:
    ProgramState() = default;

    // The program's state now: `phase` as its start-up knows it, and the windows in front of
    // `mainWindow` as the screen shows them (while the program is up).  Reads widgets: call it
    // on the user-interface thread only (a bus thread asks that thread for it).
    static ProgramState read(ProgramPhase phase, const QWidget* mainWindow);

    ProgramPhase phase() const { return m_phase; }
    // The main window is there and its load has finished; a preview in front of it, a dialog or a
    // print under way leave it up.
    bool mainWindowUp() const { return m_phase == ProgramPhase::Up; }

    // A print preview stands in for the main window, which is hidden meanwhile.
    bool previewInFront() const { return m_preview != nullptr; }
    // A modal dialog or a message box waits for the user.
    bool modalInFront() const { return m_modal != nullptr; }
    // A progress window is up: a print under way, a simulation or full-automatic run.
    bool progressInFront() const { return m_progress != nullptr; }
    // The user is in the middle of something that runs its own event loop (a modal dialog, a
    // message box, a progress window): a command run now would open or close data under code
    // still on the stack.
    bool userBusy() const { return modalInFront() || progressInFront(); }

    // The window that shows the program to its user now: the modal dialog or progress window,
    // else the preview standing in for the main window, else the main window; null while the
    // program is not up.
    QWidget* frontWindow() const;

private:
    ProgramPhase m_phase = ProgramPhase::NotStarted;
    QWidget* m_main = nullptr;
    QWidget* m_preview = nullptr;
    QWidget* m_modal = nullptr;
    QWidget* m_progress = nullptr;
};

// Brings `window` (a top-level window) to the front, restoring it when it was minimised.
void BringToFront(QWidget* window);

} // namespace nv
