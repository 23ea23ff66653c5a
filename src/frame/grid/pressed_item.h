#pragma once

// Where a click puts the keyboard, for every grid and list of the program: on the cell or item
// it points at, before anything else takes the press.  A press on a check box is taken by the
// cell's painter (it ticks the box) before the view makes the cell current; without this the
// cursor stayed where it was, and the next figure, Space or Down went to the cell or item the
// cursor had stood on before the click.

class QAbstractItemView;
class QModelIndex;
class QMouseEvent;

namespace nv {

// Makes `index` of `view` current for the press `press`, chosen as the view chooses a clicked item
// (alone, or its row), unless the press adds to a choice (Ctrl or Shift held) or points at no
// enabled item.  The view's own handling of the press follows and finds it current already.
void MakePressedItemCurrent(QAbstractItemView& view, const QModelIndex& index, const QMouseEvent& press);

// A list outside the grids whose items carry check boxes (a list of runs or of printed pages to
// tick) follows the same rule: a click on an item's box ticks it and makes it the current item.
void FollowClicksOnCheckBoxes(QAbstractItemView& list);

} // namespace nv
