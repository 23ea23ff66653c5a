#pragma once

// The program between main() and the main window: the start-up sequence, the shared start-up
// flags and what an automation client asks of the program.  main() runs the start-up at once;
// an automation start runs it when the client calls KvoShowForm.

#include "frame/automation/automation_host.h"
#include "frame/main/startup.h"
#include "frame/session/session.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace nv {

class DeferredMessages;
class MainWindow;
class ProgramFileDialogs;

class ProgramHost : public QObject, public AutomationHost {
    Q_OBJECT

public:
    ProgramHost(StartupHooks hooks, SessionPaths paths = {}, QObject* parent = nullptr);
    ~ProgramHost() override;

    // Why the last start-up ended without a main window.
    enum class EarlyEnd { None, PasswordRefused, InstallerStarted, TablesFailed };
    EarlyEnd earlyEnd() const { return m_earlyEnd; }

    // The start file of the command line; the main window's load opens it (unless automation).
    void setStartRequest(const StartRequest& request) { m_request = request; }

    // The start-up after the single-instance check: settings, password lock, update check,
    // splash, tables, the wait, the main window.  True when the main window is shown; false
    // after an early end (both flags are then raised), and for a start asked for while one runs.
    // The messages of the tables' load also go to standard error.
    bool start();

    Session* session() const { return m_session.get(); }
    MainWindow* mainWindow() const;
    // Whether the start-up runs or the main window is there: the program must not end now
    // without the main window's close request.
    bool running() const { return m_starting || !m_window.isNull(); }
    // Asks the main window to close, as the user's close would (the save question, the saves of
    // settings, recent files and rank table).  False when the user kept it open.
    bool requestEnd();

    // AutomationHost
    bool simReady() const override { return m_simReady; }
    bool appEnded() const override { return m_appEnded; }
    void setAppEnded(bool ended) override { m_appEnded = ended; }
    ProgramState state() const override;
    // The main window is there and its load has finished (a preview may stand in for it).
    bool mainWindowUp() const { return state().mainWindowUp(); }
    bool passwordPassed() const { return m_passwordPassed; }
    QString dataFileName() const override;
    void runStartup() override;
    QString startFailure() const override { return m_startFailure; }
    void releaseStartupMessages() override;
    void bringForward() override;
    LoadOutcome openFile(const QString& fileName) override;
    QString startOmakase(int indicator) override;
    bool omakaseAvailable() const override;
    QString omakaseRefusal() const override;

signals:
    // The start-up has shown the main window and finished its load; the program reads as up.
    void mainWindowReady();
    // The start-up ended without a main window (password refused, installer started, tables
    // missing).
    void endedEarly();
    // The main window has gone: the program ends.
    void mainWindowClosed();

private:
    bool endEarly(EarlyEnd why);
    void releaseWindow();
    // The main window with its subsystems and choosers, not yet shown.
    MainWindow* buildWindow();

    StartupHooks m_hooks;
    SessionPaths m_paths;
    StartRequest m_request;
    std::unique_ptr<Session> m_session;
    QPointer<MainWindow> m_window;
    std::unique_ptr<ProgramFileDialogs> m_dialogs;
    bool m_simReady = false;
    bool m_appEnded = false;
    bool m_passwordPassed = false;
    bool m_starting = false;
    EarlyEnd m_earlyEnd = EarlyEnd::None;
    // The tables' message when the last start-up ended on them.
    QString m_startFailure;
    // Under automation, the start-up's messages held back until its client has the answer.
    std::unique_ptr<DeferredMessages> m_heldStartupMessages;
};

} // namespace nv
