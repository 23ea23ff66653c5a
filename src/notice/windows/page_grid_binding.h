#pragma once

// Shows a page model of the result notice on the grid layer: the model's fixed rows become the
// heading rows, its cells the data cells, with their texts, colours, alignment and widths.  The
// page model stays the one source; binding again after a refresh shows the new figures.

#include "notice/pages/page_grid.h"

namespace nv {

class GridModel;
class GridView;

// Points `model` at `grid` (which must outlive the binding or be bound again).
void BindPageGrid(GridModel& model, const PageGrid& grid);

// Sizes the view so that every row and column shows without scrolling.
void FitGridView(GridView& view);

} // namespace nv
