#pragma once

// What the window manager of an X11 desktop says about a top-level window's frame.  Qt learns a
// window's frame only from the notes that follow its moves, a moment after the window manager has
// drawn it; these ask the display server itself.  Where no window manager runs (the offscreen
// platform, a bare X server) they know of no window manager's frame and say so.

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>

class QWidget;

namespace nv {

// The frame the window manager gives `window` (left, top, right and bottom, in the window's
// pixels), once it has announced it; nothing before that, for a window not made yet and where
// no window manager announces frames.
std::optional<QMargins> WindowManagerFrame(const QWidget* window);

// Whether a window manager runs that frames the program's windows (on X11, one that announces
// itself); where none does, a window stands on the screen as it is, without a window manager's
// frame.
bool WindowManagerDrawsFrames();

// The frame the window manager will draw around `window`, asked before the window is mapped:
// window managers that follow the desktop standards say it when asked (_NET_REQUEST_FRAME_EXTENTS)
// by the window's type, decorations and size limits as they stand.  Waits a bounded while for the
// answer.  For a window already mapped, the frame it has; nothing where no window manager answers.
// A window manager that left a request unanswered is not waited for again until it has answered
// one (asked without a wait in the meantime), and one that has ended is not waited for at all.
std::optional<QMargins> AskWindowManagerFrame(const QWidget* window);

// How many times the program has waited for a window manager's answer that did not come.
int FrameRequestsWaitedForInVain();

// Where the client area of `window` stands on the screen now, asked from the display server;
// nothing when the window is not mapped there yet (the window manager may still move it) or
// on another platform.
std::optional<QPoint> ClientPositionOnScreen(const QWidget* window);
// The same with the client area's size as the display server has it.
std::optional<QRect> ClientGeometryOnScreen(const QWidget* window);

// The frame the window manager really drew around `window`, as the display server has it: Qt's
// own frameGeometry() keeps the frame it read first until the window moves or is resized, so a
// window that stood in its place from the start may keep a frame of nothing there.  Qt's own
// where the server does not say (another platform, a window not framed yet).
QRect FrameOnScreen(const QWidget* window);

// Calls `framed` once, on the GUI thread, after the window manager has framed and mapped
// `window`: from then on both of the above answer and the window stays where they say until the
// program moves it.  A later call for the same window replaces the earlier; a window destroyed
// before is forgotten.  Returns false, and never calls, where no window manager announces frames
// (the offscreen platform, a bare X server).
bool WhenFramedByWindowManager(QWidget* window, std::function<void()> framed);

} // namespace nv
