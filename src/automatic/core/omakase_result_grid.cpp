/*
 * Keeps the cells in one row-major vector, which resize sizes to the same counts that text and
 * setText check and index by.
 */
#include "automatic/core/omakase_result_grid.h"

namespace nv {

void OmakaseResultGrid::resize(std::int32_t rowCount, std::int32_t colCount) {
    rows = rowCount < 0 ? 0 : rowCount;
    cols = colCount < 0 ? 0 : colCount;
    // Old widths and texts are dropped, while fixedRows and fixedCols stay as they were.
    colWidths.assign(static_cast<std::size_t>(cols), 0);
    cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), QString());
}

QString OmakaseResultGrid::text(std::int32_t row, std::int32_t col) const {
    if (row < 0 || col < 0 || row >= rows || col >= cols)
        return {};
    // With 4 columns, row 2, column 1 is cell 2 * 4 + 1 = 9.
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
                 static_cast<std::size_t>(col)];
}

void OmakaseResultGrid::setText(std::int32_t row, std::int32_t col, const QString& value) {
    // A write outside the grid is ignored and does not grow it.
    if (row < 0 || col < 0 || row >= rows || col >= cols)
        return;
    cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col)] =
        value;
}

} // namespace nv
