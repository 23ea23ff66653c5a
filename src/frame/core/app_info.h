#pragma once

#include <QString>

class QObject;

namespace nv {

// The application key under which every setting is stored.
QString AppTitle();
// The program's display title: the main window's caption and the title of message boxes that
// name no title of their own.
QString ProgramTitle();

// The folder of the program's own read-only files (scoring tables, definition files, help), with
// a trailing "/".  "" when it cannot be obtained (reported through ErrTrap).
QString GetAppPath();
// The per-user folder for everything the program writes (logs, result grids, rank tables,
// hand-off files), with a trailing "/"; created when missing.  The program folder is not
// writable on this platform, so every write that would go beside the program goes here.
QString GetWorkPath();

// The one main window, or nullptr before it exists and after it has gone.
QObject* GetMainForm();
void SetMainForm(QObject* window);

} // namespace nv
