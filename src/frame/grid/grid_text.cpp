/*
 * Builds the clipboard text of a selection and tells figures from other text by their characters
 * alone.
 */
#include "frame/grid/grid_text.h"

#include <algorithm>
#include <cstdlib>

namespace nv {

QString GridSelectionText(const GridCells& grid) {
    int firstColumn = std::min(grid.currentColumn, grid.selectionEndColumn);
    const int lastColumn = std::max(grid.currentColumn, grid.selectionEndColumn);
    int firstRow = std::min(grid.currentRow, grid.selectionEndRow);
    const int lastRow = std::max(grid.currentRow, grid.selectionEndRow);

    // With 5 columns, 1 of them fixed, selecting columns 1 to 4 gives 4 + 1 - 1 + 1 = 5, so column
    // 0 comes along.
    if (grid.columnCount() == std::abs(lastColumn + grid.fixedColumns() - firstColumn) + 1)
        firstColumn = 0;
    if (grid.rowCount() == std::abs(lastRow + grid.fixedRows() - firstRow) + 1)
        firstRow = 0;

    QString text;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (column > firstColumn)
                text += u'\t';
            text += grid.cellText(row, column);
        }
        text += u"\r\n";
    }
    return text;
}

// The order of the marks does not count: "1-2" passes, "-" and an empty text fail for want of a
// digit, "1 234" for its inner space.
bool IsFigureText(QStringView text) {
    text = text.trimmed();
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digit = true;
            continue;
        }
        static const QString marks = QStringLiteral(",.-+%()△▲－＋，．％￥¥");
        if (!marks.contains(c))
            return false;
    }
    return digit;
}

} // namespace nv
