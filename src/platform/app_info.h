#pragma once

#include <QString>

#include <functional>

class QObject;

namespace nv {

// The application key under which every setting is stored.
QString AppTitle();
// The program's display title: the main window's caption and the title of message boxes that
// name no title of their own.
QString ProgramTitle();
// The program's own name as the source of the errors it raises ("qk52"), for logs; the error
// messages the user sees carry the program's title.
QString ProjectName();

// The folder of the program's own read-only files (scoring tables, definition files, help): the
// executable's folder with exactly one trailing "/" (the root "/" stays as it is).  "" when it
// cannot be obtained, which is reported through ErrTrap.
QString GetAppPath();
// The per-user folder for everything the program writes (logs, result grids, rank tables,
// hand-off files), with a trailing "/"; created when missing.  The program folder is not
// writable on this platform, so every write that would go beside the program goes here.
QString GetWorkPath();

// The one main window, or nullptr before it exists and after it has gone.
QObject* GetMainForm();
void SetMainForm(QObject* window);

// The splash window lives in the frame, but code without windows (the scoring-table loader)
// must close it before it reports a missing file.  The frame registers how to close the splash
// while one is shown; UnloadSplash closes it once and forgets it, and does nothing when no splash
// is held.  Call both on the user-interface thread.
void SetSplashUnloader(std::function<void()> unloader);
void UnloadSplash();

} // namespace nv
