#pragma once

#include "frame/main/single_instance.h"

#include <QString>
#include <QStringList>

#include <functional>

class QApplication;
class QIcon;

namespace nv {

struct AppSettings;
class MainWindow;
class MessageService;
struct SessionPaths;

// How long an automation start serves after an early end, and waits for its first call.
inline constexpr int AutomationLingerMilliseconds = 30000;

// The steps of the start-up that come from other parts of the program, apart so that tests can
// put their own in; an unset step is left out.  ProgramStartupHooks gives the program's own.
struct StartupHooks {
    // False when the password lock is on and the user did not get in.
    std::function<bool(const AppSettings& settings)> passwordLock;
    // True when an update installer was started and the program must end.
    std::function<bool()> updateCheck;
    // Shows the splash window; closed through UnloadSplash.
    std::function<void()> showSplash;
    // What is left of the pause with the splash up, once the tables are loaded and the main
    // window is built, before the main window shows.
    std::function<void(int milliseconds)> wait;
    // Registers the window subsystems with the new main window (the composition root).
    std::function<void(MainWindow& window)> composeWindows;
    // Where the program's message boxes go; null: the program's own boxes.
    MessageService* messages = nullptr;
    // How long an automation start serves after an early end, and waits for its first call.
    int automationLinger = AutomationLingerMilliseconds;
};
inline constexpr int StartupWaitMilliseconds = 2000;
StartupHooks ProgramStartupHooks();

// What the command line asks for.
struct StartRequest {
    QString startPath;       // the file to open, "" for none
    bool automation = false; // started by an automation client ("--automation")
};
// The whole rest of the command line after the automation switch is one path.
StartRequest ParseCommandLine(const QStringList& arguments);

// On the first run of this version, a few print defaults of the simulation reports are brought
// into range once ("InitRowNum" records that it was done).
void ApplyFirstRunDefaults();

// Qt's own Japanese texts for the standard dialogs and buttons.  False when they are not
// installed (the program then runs with Qt's English texts).
bool InstallJapaneseTranslations(QApplication& app);

// The program's own icon, drawn here.
QIcon ProgramIcon();

// The one line a second start writes to standard error when the running program has opened
// `path`, so that whoever started it from a terminal learns where the file went.
QString HandOverNotice(const QString& path);
// The line a second start writes once when the running program cannot open `path` yet (a dialog
// is up there, or its start-up runs).
QString HandOverWaitingNotice(const QString& path);
// The line a second start writes while it waits, for where `path` stands in the running program:
// not answered yet, waiting (HandOverWaitingNotice), being opened, asked about, told about.
QString HandOverStageNotice(const QString& path, SingleInstance::Stage stage);
// How long after its start a second start has said what it waits for, at the latest.
inline constexpr int HandOverFirstLineMilliseconds = 600;
// The one line a second start writes about what became of `path`: opened, or why not.
QString HandOverOutcomeNotice(const QString& path, SingleInstance::HandOver outcome);
// Writes `line` and a line end to standard error at once.
void SayOnStandardError(const QString& line);
// The exit code of a second start whose file the running program did not open.
inline constexpr int HandOverFailedExitCode = 2;

// The exit code of a program that could not start because its scoring tables could not be read.
inline constexpr int TablesFailedExitCode = 1;

// The whole program: the leftovers of killed prints removed, single instance, the start-up, then
// the event loop; an automation start serves its client and runs the start-up when the client asks
// (it takes the single-instance name too, but never refuses to start because another has it).
// Returns the process's exit code: TablesFailedExitCode when the start-up ended on the tables
// (after their message was shown and written to standard error), for an automation start too.
// `paths` puts other folders in place of the program's and `arguments` another command line in
// place of the process's (tests).
int RunProgram(QApplication& app, const StartupHooks& hooks = ProgramStartupHooks());
int RunProgram(QApplication& app, const StartupHooks& hooks, const SessionPaths& paths);
int RunProgram(QApplication& app, const StartupHooks& hooks, const SessionPaths& paths,
               const QStringList& arguments);

} // namespace nv
