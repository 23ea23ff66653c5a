#pragma once

// The keys that close the window in front, one list and one way for every window the user closes
// by them: the child windows of the main window, every print preview and the help window.  Esc,
// where a window has it, stays its own.

#include <QKeySequence>
#include <QList>

#include <functional>

class QShortcut;
class QWidget;

namespace nv {

// Ctrl+F4 and Ctrl+W.
QList<QKeySequence> CloseWindowKeys();

// Both keys run `close` while `window` (a window of its own) is the active window, wherever its
// focus stands, in whatever state the window is (after a print, a dialog, a page turned); null
// `close` closes `window` itself.  Should anything else of the window take one of the keys too,
// the key still closes.  The shortcut goes with the window.
QShortcut* CloseByTheCloseKeys(QWidget* window, std::function<void()> close = {});

} // namespace nv
