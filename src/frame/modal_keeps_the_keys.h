#pragma once

class QApplication;

namespace nv {

// A window that a modal dialog or message stands over and that the window manager hands the keys
// to hands them on to the modal window.  Qt does so itself only once the modal window is on the
// screen: when a window of the program goes (a calculation window) just as a question is shown,
// the window manager gives the keys back to the window under it, and the question would stand
// without them, the user's Enter going nowhere until a click.  Installed once for the application.
void InstallModalKeepsTheKeys(QApplication& app);

} // namespace nv
