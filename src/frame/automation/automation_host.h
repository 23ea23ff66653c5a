#pragma once

#include "frame/automation/program_state.h"

#include <QString>

namespace nv {

// How a client's load ended.
enum class LoadOutcome {
    Opened,   // the file is open
    Refused,  // the file was refused; the program's message says why
    Declined, // the user chose to keep the open data (the "end the simulation?" question)
};

// What the automation service needs of the program: the start-up state, the open file and the
// main window's commands.  The main window implements it; tests put a fake behind the service.
class AutomationHost {
public:
    virtual ~AutomationHost() = default;

    // Shared start-up flags: SimReady is set when the main window has finished its load (or the
    // start-up ended early), AppEnded when the main window unloaded (or the start-up ended early)
    // and whenever a client writes it.
    virtual bool simReady() const = 0;
    virtual bool appEnded() const = 0;
    virtual void setAppEnded(bool ended) = 0;
    // The state the program is in now (see ProgramState): every answer is decided on it.  The
    // program is up only once the password lock was passed (or is off) and the main window's
    // load has finished.
    virtual ProgramState state() const = 0;
    // The path of the open company or simulation file; empty when none was opened.
    virtual QString dataFileName() const = 0;

    // The start-up sequence (settings, password, splash, tables, main window).  Returns when the
    // main window is shown or the start-up ended early; with the main window up (a preview in
    // front of it included), it only brings the program to the front.
    virtual void runStartup() = 0;
    // Why the last start-up ended without a main window, in the words of the message the user
    // gets for it (the scoring tables' loader); "" when it did not end so.
    virtual QString startFailure() const { return {}; }
    // Shows what the start-up held back until its client had the answer (the message of its
    // failure), so that the client is not kept waiting on a box only a user can close.
    virtual void releaseStartupMessages() {}
    // Brings the program to the front: the window its user sees in front (a dialog, a progress
    // window, a preview standing in for the main window) or the main window.
    virtual void bringForward() = 0;
    // The open command with a file name.  Returns when it is done.
    virtual LoadOutcome openFile(const QString& fileName) = 0;
    // The full-automatic simulation command: 0 to 11 one indicator, 12 all of them.  Returns when
    // its start dialog has closed: "" when the codes ran and their result window is open, else
    // why nothing ran (the dialog closed without a run, or the command could not start).
    virtual QString startOmakase(int indicator) = 0;
    // Whether the full-automatic simulation exists in this program; without it KvoOmakaseSim is
    // refused with a D-Bus error rather than answered as if it had run.
    virtual bool omakaseAvailable() const { return true; }
    // Why the full-automatic simulation cannot start now ("" when it can): no data open, or a
    // simulation result open that must be closed first.  A client gets the reason as an error at
    // once, instead of an answer after a message box only a user can close, or a success for a
    // command that did nothing.
    virtual QString omakaseRefusal() const { return {}; }
};

} // namespace nv
