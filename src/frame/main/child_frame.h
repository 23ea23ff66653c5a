#pragma once

// The frame a child window's layout gives it: whether it has a control box (the system menu and
// the close button) and the minimise and maximise buttons.  The main window builds every child's
// frame from what the child declares, so that the buttons the user meets, in the child's title bar
// or, while it is maximised, in the corner of the menu bar, are the ones its layout gives.

#include <Qt>

class QWidget;

namespace nv {

struct ChildFrame {
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
};

// The frame of a window without a control box: no system menu and no minimise, maximise, restore
// or close button.  Shown maximised, it stays so; it closes by its own commands and Ctrl+F4.
inline constexpr ChildFrame NoControlBox{false, false, false};

// Declares the frame of `child`'s layout, before the child is added to the main window.  A child
// that declares none has the whole frame of a sizable window.
void DeclareChildFrame(QWidget* child, ChildFrame frame);
ChildFrame DeclaredChildFrame(const QWidget* child);

// The flags of a child's sub-window that give it `frame`.  Without a control box a window shows
// no minimise or maximise button either.
Qt::WindowFlags ChildFrameFlags(ChildFrame frame);

} // namespace nv
