#pragma once

// The frame of a progress window: its caption, and no close box.  Such a window is stopped by
// its キャンセル button or Esc alone; a close box would offer a way out that stops nothing.  The
// window managers put a close box on every window they give a title bar, whatever the window
// asks for (openbox does so), so the window is shown without the manager's frame and draws its
// own: a raised border and a caption bar in the colours of a title, which follows the window's
// title.

class QDialog;
class QWidget;

namespace nv {

// Gives `window` the frame of a progress window and returns the widget its contents go in.
// Called in the window's constructor, before anything else is laid out on it.
QWidget* UseProgressFrame(QDialog& window);

// The caption bar of a window that UseProgressFrame framed; null for any other window.
QWidget* ProgressCaption(const QWidget* window);

// Marks the work of a progress window as under way, or over.  A calculation shows its window only
// once it has lasted a moment; until then the work holds the program as much as the window will.
void SetWorkUnderWay(QWidget& window, bool underWay);
bool WorkUnderWay(const QWidget& window);

} // namespace nv
