#pragma once

class QApplication;

namespace nv {

// A window of the program whose native window is destroyed from outside (another X client
// destroys it) is closed as by its close box: a dialog is rejected, so that the code that waits on
// it goes on (a modal dialog left without a window would otherwise hold the whole program, and a
// client waiting on it would get no answer).  Installed once for the application; only the X11
// platform has such windows.
void InstallLostNativeWindowClose(QApplication& app);

} // namespace nv
