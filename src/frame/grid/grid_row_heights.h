#pragma once

// Row heights given in twips, as the window layouts give them, for a grid of the grid layer.

namespace nv {

class GridView;

// The heading rows `headingTwips` high and every other row `rowTwips`, neither lower than the
// lines it holds at the grid's font (a heading of two lines, a row of one).
void SetRowHeightsInTwips(GridView& grid, int headingTwips, int rowTwips);

} // namespace nv
