#pragma once

class QApplication;
class QObject;

namespace nv {

// A key of a window that a modal dialog or message stands over does as little there as a click:
// nothing.  Qt finds a shortcut's window by the keyboard focus, and until the window manager has
// handed the keyboard to a dialog just shown, the focus is still in the window under it: a tool's
// key typed in that moment (結果, a run) would start its command under the question, which the
// question's answer then acts on.  Installed once for the application.
void InstallBlockedShortcutGuard(QApplication& app);

// Whether a modal window stands over every window that the shortcut owner `owner` (an action, a
// QShortcut, a widget) acts in.
bool ShortcutBlockedByModal(const QObject* owner);

} // namespace nv
