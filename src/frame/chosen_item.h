#pragma once

// What a list acts on, for every list of the program outside the grids (and the file lists drawn
// as grids): the item a button, a key or a command acts on is the item the list shows chosen, with
// the mark of its keys.  A click on the list's white part, below or beside the items, leaves the
// chosen item chosen and marked (it used to take the bar away and leave the side marks, and the
// next button acted on an item nothing showed chosen); a list that chooses one item at a time keeps
// its current item chosen (a Ctrl+click on it took its bar away while the window still named it);
// End and Home in a list drawn as a table go to its last and first item, not to the last column of
// the chosen one; and a list that has the keys shows a mark even when no item is current (an empty
// list of trades, or one emptied by its own buttons, showed nothing at all).

class QAbstractItemView;

namespace nv {

// Puts `list` under the rule.  Called once the list has its model.
void FollowChosenItemRule(QAbstractItemView& list);

// The row `list` shows chosen with its mark: the current row where it is chosen, else -1.  A list
// that chooses several rows at a time acts on their current one this way when a command takes one.
int ChosenRow(const QAbstractItemView& list);

} // namespace nv
