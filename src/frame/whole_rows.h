#pragma once

// Lists and tables of dialogs sized to whole rows: a list cut through a row at its bottom edge
// looks broken, and a dialog that could show every row should not make the user scroll.

class QAbstractItemView;
class QWidget;

namespace nv {

// The height of a dialog's client area that still fits the smallest screen the program serves
// (1366 × 768) with a task bar and the dialog's title bar.
inline constexpr int SmallScreenClientHeight = 768 - 40 - 30;

// The height of `view` that shows its first `rows` rows whole (all of them when it has fewer),
// with its frame and its header.
int WholeRowsHeight(const QAbstractItemView& view, int rows);

// Gives `view` the height of its first n rows, whole, as its least height, n as large as keeps
// `window`'s size within `maxHeight` pixels: every row where they fit, one at least.  Call it
// again when the rows change.
void FitWholeRows(QWidget& window, QAbstractItemView& view, int maxHeight = SmallScreenClientHeight);

} // namespace nv
