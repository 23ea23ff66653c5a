#pragma once

class QApplication;

namespace nv {

// When a window of the program goes, the window manager gives the keys to a window under it.  Qt
// may let that hand-over pass unheard: one that comes while a modal window still stands is passed
// on to the modal window, and when that one goes a moment later, the display sends the user's keys
// to a window the program counts inactive.  The program would then count no window active for
// good: no widget shows the keys, the menus' keys do nothing, a window that asks for the keys is
// told it has them already.  Once a window goes, or the program comes to count no window active,
// a window of the program that has the display's keys and that no modal window stands over is
// made the active one.  Installed once for the application; does nothing off an X display.
void InstallKeysFollowTheDisplay(QApplication& app);

} // namespace nv
