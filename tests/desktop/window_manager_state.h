#pragma once

// What the window manager itself holds about a window, read from the X server: the state a user
// meets in the window's frame, which Qt's own view of the window does not show.

#include <QStringList>

#include <string>

class QKeySequence;
class QWidget;

namespace nv::test {

// The actions the window manager offers on `window`'s frame (_NET_WM_ALLOWED_ACTIONS), by their
// names ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE", ...); empty when it has set none yet.
QStringList AllowedActions(const QWidget* window);

// Whether the program asks the window manager for a close button on `window`'s frame: the
// functions of its Motif hints (_MOTIF_WM_HINTS) include closing, or it names none (all of them).
// A window manager may still give one (openbox gives every framed window its close button).
bool AsksForCloseButton(const QWidget* window);

// Whether the display server's keyboard focus is in `window` (a top-level window): the window
// manager has given it the focus.  Qt may count a window active before that (when a dialog over it
// hides) and count it inactive again a moment later, when the server's focus-out arrives and the
// window manager is slow to hand the focus back; once the server's focus is in the window, no such
// late change is on its way.
bool HasDisplayFocus(const QWidget* window);

// Where the keys are, for a failure's message: the widget with the keys, the active window and
// the modal one as the program sees them, and where the display server's focus lies (in which
// window of the program, on the root, nowhere, or in a window that is not the program's).
std::string WhereTheKeysAre();

// Presses `keys` where the user's keys go: to an open menu, else to the widget with the focus,
// else to the active window.  Like a user's key it waits, up to `waitMs`, while the window manager
// hands the keyboard from a window that has just closed to the next, until a window of the program
// has it.  False when no window takes the keys.
bool PressAsTheUser(const QKeySequence& keys, int waitMs);

} // namespace nv::test
