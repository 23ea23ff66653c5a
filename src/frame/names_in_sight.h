#pragma once

// A list of names beside pictures (the sub-simulations of an input, the codes of a full-automatic
// result) that the vertical bar of its window narrows: every name stands on one line within the
// part of the list in sight, cut with "…" where the list is narrower than the name, and whole in
// its tip.  Without it the list's rows are as wide as its longest name, and a name the bar
// narrows runs on out of sight beside its picture, cut without a mark.

class QListWidget;

namespace nv {

// Sets `list` to show its names so: it scrolls only down, so that it goes as narrow as its layout
// lets it.  Each item carries its whole name as its tip (QListWidgetItem::setToolTip).
void ShowNamesInSight(QListWidget& list);

} // namespace nv
