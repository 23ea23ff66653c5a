#pragma once

#include <QString>

namespace nv::test {

enum class VirtualDesktop {
    WithWindowManager, // openbox on the screen
    BareServer,        // the X server alone: no window gets a frame
};

// A virtual 1366 x 768 screen of its own (Xvfb on a display number the server picks, so that
// test programs running side by side never share one), by default with a real window manager
// (openbox) on it: windows get frames, focus and stacking as on a desktop, which the offscreen
// platform does not do.  Started once per test program, before the application object, and ended
// with the program; the first call decides the kind.  Returns "" when the desktop is up, else why
// it could not start (the tests skip with that text).
QString StartVirtualDesktop(VirtualDesktop kind = VirtualDesktop::WithWindowManager);

// The window manager of the virtual desktop stopped while this lives, as a busy machine holds it
// up: what the program asks of it (to focus a window, to frame one) waits until it runs again,
// while the display server goes on.  held() is false when no window manager runs.
class WindowManagerHeld {
public:
    WindowManagerHeld();
    ~WindowManagerHeld();
    WindowManagerHeld(const WindowManagerHeld&) = delete;
    WindowManagerHeld& operator=(const WindowManagerHeld&) = delete;
    bool held() const { return m_held; }

private:
    bool m_held;
};

} // namespace nv::test
