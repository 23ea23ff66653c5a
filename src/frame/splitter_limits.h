#pragma once

// How far a window's splitter bar may be dragged, as its layout gives it: the bar stays a least
// room past an edge on its near side (the window's own top or left edge, or the far edge of a
// control above it or left of it, such as the tool bar) and a least room before the window's far
// edge.  The panes may be made that small whatever their contents would like: a pane too small
// for its controls cuts them, as the window does when it is made small.

class QSplitter;
class QWidget;

namespace nv {

struct SplitterRoom {
    double twips = 800;
    // The control whose far edge (bottom, or right) the room is measured from; null: the window's
    // own near edge.  Used for the room before the bar only.
    const QWidget* from = nullptr;
};

// Keeps `splitter`'s two panes to the rooms `before` and `after` its bar, both measured in
// `window` (the child window that holds the splitter), however the window is laid out or sized.
void KeepSplitterRoom(QSplitter* splitter, QWidget* window, SplitterRoom before, SplitterRoom after);

} // namespace nv
