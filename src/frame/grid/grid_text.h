#pragma once

#include <QString>
#include <QStringView>

namespace nv {

// What the clipboard text of a grid selection needs to know of a grid: its size, its fixed
// (heading) rows and columns, the cells' texts, and the current cell and the selection end.
class GridCells {
public:
    virtual ~GridCells() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual int fixedRows() const = 0;
    virtual int fixedColumns() const = 0;
    virtual QString cellText(int row, int column) const = 0;

    int currentRow = 0;
    int currentColumn = 0;
    int selectionEndRow = 0;
    int selectionEndColumn = 0;
};

// The selected cells as TAB-separated columns, each row ended by CR LF (the last one too), which
// is what spreadsheets expect of pasted text.  A selection that spans every scrollable column (or
// row) takes the fixed heading columns (rows) along.
QString GridSelectionText(const GridCells& grid);

// Whether `text` is a figure: an amount, a count, a score or a ratio ("-9,876,543,210,987",
// "△1,234", "12.5%", "(0.1)"), which a cell shows whole on one line whatever its column.
bool IsFigureText(QStringView text);

} // namespace nv
