#pragma once

// The keyboard belongs to the child window the user sees active in front of the workspace.
//
// - The focus stays inside the active child: when a child becomes active, and when the main
//   window is activated or enabled again (after a dialog, a preview or a run that disabled it), a
//   focus found elsewhere (nowhere, on another child, on the frame alone) goes to the child's own
//   focus widget or else its first input.  Without that, Tab and the arrow keys would go to the
//   first input of the main window, which is in the simulation menu behind the child.
// - The active child's mnemonics come before the menu bar's: Alt plus a letter that a label or a
//   button of the child underlines goes to it, even where a menu title has the same letter.
// - Ctrl+F4 and Ctrl+W close the active child, whatever its frame.
// - F1 with the focus inside a child that names a section of the manual opens that section.

#include <QObject>
#include <QPointer>

class QEvent;
class QKeySequence;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace nv {

class ChildKeyboard : public QObject {
public:
    ChildKeyboard(QMainWindow& main, QMdiArea& workspace);

    // The child window in front: the active one, else the one that was active last.
    QMdiSubWindow* childInFront() const;
    // Puts the focus inside `window` unless it is there already.
    static void focusInside(QMdiSubWindow* window);
    // The widget of `window` that the focus goes to when it comes in: the child's own focus
    // widget where it can take the focus, else its first input; null when it has none.
    static QWidget* firstInput(const QMdiSubWindow* window);
    // Gives the key of a mnemonic to the label or button of `window` that underlines it; false
    // when none does.
    static bool takeMnemonic(QMdiSubWindow* window, const QKeySequence& key);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepFocusInFront();
    // The help context of the child in front while the focus is inside it and the manual is
    // there; 0 otherwise.
    int helpContextInFront() const;

    QMainWindow& m_main;
    QMdiArea& m_workspace;
};

} // namespace nv
