#pragma once

// Shows a page model of the result notice on the grid layer: the model's fixed rows become the
// heading rows, its cells the data cells, with their texts, colours, alignment and widths.  The
// page model stays the one source; binding again after a refresh shows the new figures.

#include "notice/pages/page_grid.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace nv {

class GridModel;
class GridView;

// Points `model` at `grid` (which must outlive the binding or be bound again).
void BindPageGrid(GridModel& model, const PageGrid& grid);

// Sizes the view so that every row and column shows without scrolling.
void FitGridView(GridView& view);

// Gives the view's columns the page model's widths in twips and its rows the model's heights
// (`Exact`, for grids whose rows line up with a chart beside them) or at least the view's line
// height (`AtLeastALine`, so that wrapped headings stay readable), then fits the view to them.
enum class RowSizing { Exact, AtLeastALine };
void SizeGridView(GridView& view, const PageGrid& grid, RowSizing rows);

// Raises each body row of `view` to the height of the most lines a cell of it holds of its own (page 1's
// total row: 技術 / 職員数 / 合計), then widens each column to its texts on those lines, so that
// a label of several lines shows every line whole.
void FitRowsToTheirLines(GridView& view);

// The least width of `view`'s column `column` in twips: its widest figure's (see GridView).
int FigureWidthTwips(const GridView& view, int column);

// Widens column `column` of a page model to the widest of its texts on one line at `view`'s font
// (a trade name of the rank pages: "しゅ" of しゅんせつ), for pages whose layout is worked out in
// twips from the model's widths.
void WidenColumnToText(PageGrid& grid, int column, const GridView& view);

// The least width in twips in which each heading of column `column` of a page model stands whole at
// `view`'s font on the lines its rows hold, broken between words as the grid shows headings (heading
// rows merged down count together; a heading merged across columns asks each of them for an
// equal share of its width).
int HeadingWidthTwips(const PageGrid& grid, int column, const GridView& view);

// HeadingWidthTwips measured once for what it depends on: the view's font, resolution and style,
// the column, and the grid's heading rows (their texts, heights and merging).  A splitter dragged
// across a column asks for its floor at every move; the headings are broken into lines for it
// only when one of these changed.
class HeadingWidths {
public:
    int twips(const PageGrid& grid, int column, const GridView& view);

private:
    struct Measured {
        QString font;
        int dpiX = 0;
        int dpiY = 0;
        const void* style = nullptr;
        int column = 0;
        int columns = 0;
        QStringList headings;
        std::vector<int> heights;
        std::vector<bool> mergeRow;
        std::vector<bool> mergeColumn;
        int twips = 0;

        bool operator==(const Measured& other) const;
    };
    std::vector<Measured> m_measured;
};

// Sets each of `columns` of a page model to the width its texts need at `view`'s font, within
// `minTwips`..`maxTwips` (beyond `maxTwips` for a wider figure): the figures on one line, each
// heading on the lines its rows give it
// (heading rows merged down count together; a heading merged across columns is left out), broken
// between words as the grid shows headings.
void FitColumnsToText(PageGrid& grid, const std::vector<int>& columns, const GridView& view, int minTwips,
                      int maxTwips);

} // namespace nv
