#pragma once

// The tools of a child window's own tool bar (the simulation input and result windows, the
// full-automatic result, the result notice): one row per tool, so that a tool has the same caption
// and key in every window that shows it.  A tool's key works while the focus is inside its window
// and nowhere else, so that two windows may give the same key to their own tools; its tip names it.

#include <QKeySequence>
#include <QString>

class QAction;
class QToolBar;

namespace nv {

enum class WindowTool { Close, Back, Next, Result, Automatic, Reset, Apply, Reselect, Detail, Help };

struct WindowToolSpec {
    WindowTool tool;
    QString caption;
    // Alt and the letter the caption stands for; a function key where the letter is the menu bar's
    // or the window's own; empty where another part of the program gives the key.
    QKeySequence key;
};

const WindowToolSpec& WindowToolOf(WindowTool tool);

// The tip of a tool followed by its key, "ウィンドウを閉じます (Alt+C)"; the tip alone without a key.
QString TipWithKey(const QString& tip, const QKeySequence& key);

// Adds `tool` to `bar` with its caption, picture, action name and tip; the key of the tool works
// while the focus is inside the window that holds the bar (the bar's parent).  From then on a
// separator of `bar` is shown only between two tools that are shown, once: never first, last or
// beside another.
QAction* AddWindowTool(QToolBar* bar, WindowTool tool, const QString& picture, const QString& objectName,
                       const QString& tip);

} // namespace nv
