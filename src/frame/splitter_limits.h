#pragma once

// How far a window's splitter bar may be dragged.  The bar stops at whichever comes first of:
// - the rooms its layout gives: a least room past an edge on the bar's near side (the window's
//   own top or left edge, the far edge of a strip above or left of the pane, such as the tool bar,
//   or the near edge of the pane's grid, whose least height is the room below the strip above
//   it), and a least room before the window's far edge;
// - what each pane holds: a pane is never made smaller than its controls need to stand whole.
// A pane whose controls need more than the layout's room scrolls them in a viewport of its own
// where its layout does so; otherwise its controls' least size stops the bar.  A scroll area (and
// the frame of controls it holds), a list, a grid, a text or any other scrolling view in a pane
// counts only what it needs to show a line of text, or its scroll bar at its least, with the
// scroll bar across it (the rule holds it to that, whatever least size its window gave it): it
// scrolls the rest and never holds the bar back by its contents.

#include <QPointer>

#include <utility>
#include <vector>

class QSplitter;
class QWidget;

namespace nv {

struct SplitterRoom {
    // Measured from the far edge (bottom, or right) of that control, a strip before the pane; or
    // from its near edge (top, or left), a control inside the pane that keeps the room itself.
    enum class Edge { Far, Near };

    SplitterRoom(double room, std::vector<QPointer<const QWidget>> measuredFrom = {}, Edge side = Edge::Far)
        : twips(room), from(std::move(measuredFrom)), edge(side) {}

    double twips;
    // The controls the room is measured from, the first of them shown; none (or none shown): the
    // window's own near edge.
    std::vector<QPointer<const QWidget>> from;
    Edge edge;
};

// Keeps `splitter`'s first pane to every room of `before` and its last pane to every room of
// `after` (measured before the window's far edge), and each pane to what its controls need, in
// `window` (the child window that holds the splitter), however the window is laid out, sized or
// turned to another page.
void KeepSplitterRoom(QSplitter* splitter, QWidget* window, std::vector<SplitterRoom> before,
                      std::vector<SplitterRoom> after);

} // namespace nv
