#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QApplication;
class QIcon;

namespace nv {

class MainWindow;
class SingleInstance;

// The steps of the start-up that other parts of the program fill in later.  Each does nothing
// until then.
struct StartupHooks {
    // True when an update installer was started and the program must end.
    std::function<bool()> updateCheck = [] { return false; };
    // False when the password lock is on and the user did not get in.
    std::function<bool()> passwordLock = [] { return true; };
    // Shows the splash window (and keeps it up for its while); closed through UnloadSplash.
    std::function<void()> showSplash = [] {};
};

// What the command line asks for.
struct StartRequest {
    QString startPath;       // the file to open, "" for none
    bool automation = false; // started by an automation client ("--automation")
};
StartRequest ParseCommandLine(const QStringList& arguments);

// On the first run of this version, a few print defaults of the simulation reports are brought
// into range once ("InitRowNum" records that it was done).
void ApplyFirstRunDefaults();

// Qt's own Japanese texts for the standard dialogs and buttons.  False when they are not
// installed (the program then runs with Qt's English texts).
bool InstallJapaneseTranslations(QApplication& app);

// The program's own icon, drawn here.
QIcon ProgramIcon();

// A later start hands its file to the running program: the window comes forward and the file
// opens through the open command, so that changed data is offered for saving first.
void ConnectHandOver(SingleInstance& instance, MainWindow& window);

// The whole start-up: single instance, settings, tables, the main window and its load, then the
// event loop.  Returns the process's exit code.
int RunProgram(QApplication& app, const StartupHooks& hooks = {});

} // namespace nv
