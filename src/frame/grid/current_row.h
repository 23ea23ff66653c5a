#pragma once

// The current row of a result grid: its first column light blue (&HFFFCC0), its other cells light
// cyan (&HFFFFA0), drawn in place of the selection's colour, which would cover them.  Every result
// grid marks its current row with these colours.

#include "frame/grid/grid_model.h"

#include <QColor>

#include <functional>
#include <vector>

namespace nv {

class GridView;

// Gives the cells of `columns` the current row's colours in the data row that `isCurrent` names,
// and the colours of `otherRows` (unset: the view's own) in every other row; `view` draws them
// over its selection.
void ColourCurrentRow(GridView& view, std::vector<ColumnSpec>& columns,
                      std::function<bool(int row)> isCurrent,
                      std::function<CellColors(int row)> otherRows = {});

} // namespace nv
