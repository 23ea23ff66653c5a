/*
 * Stores the cells of a grid with their sizes and merge flags, and derives the blocks of equal
 * texts. Reads and writes of a cell go through cell(), which checks the bounds.
 */
#include "notice/pages/page_grid.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace nv {

// Sizes start at 0 and no row or column merges until a builder sets it.
PageGrid::PageGrid(int rows, int columns, int fixedRows, int fixedColumns)
    : columnWidths(static_cast<std::size_t>(columns), 0), rowHeights(static_cast<std::size_t>(rows), 0),
      columnAlign(static_cast<std::size_t>(columns), CellAlign::Left),
      mergeRow(static_cast<std::size_t>(rows), false), mergeColumn(static_cast<std::size_t>(columns), false),
      m_rows(rows), m_columns(columns), m_fixedRows(fixedRows), m_fixedColumns(fixedColumns),
      m_cells(static_cast<std::size_t>(rows * columns)) {}

PageCell& PageGrid::cell(int row, int column) {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        throw std::out_of_range("page grid cell");
    // Cells lie row by row: in a grid of 9 columns, cell (4, 2) is number 38. Each coordinate is
    // checked by itself, since column 9 of row 0 would otherwise land in row 1.
    return m_cells[static_cast<std::size_t>(row * m_columns + column)];
}

const PageCell& PageGrid::cell(int row, int column) const {
    return const_cast<PageGrid*>(this)->cell(row, column);
}

int PageGrid::width() const {
    return std::accumulate(columnWidths.begin(), columnWidths.end(), 0);
}

int PageGrid::height() const {
    return std::accumulate(rowHeights.begin(), rowHeights.end(), 0);
}

std::vector<CellSpan> PageGrid::equalFixedBodyCells() const {
    // The flag vectors are public and may be shorter than the grid; an index past their end counts
    // as not merging.
    const auto flag = [](const std::vector<bool>& flags, int index) {
        return static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
    };
    return EqualTextSpans(
        m_fixedRows, m_rows, std::min(m_fixedColumns, m_columns), [this](int r, int c) { return text(r, c); },
        [&](int r) { return flag(mergeRow, r); }, [&](int c) { return flag(mergeColumn, c); });
}

// Looks across all columns, and never merges downwards.
std::vector<CellSpan> PageGrid::equalRowCells() const {
    return EqualTextSpans(
        m_fixedRows, m_rows, m_columns, [this](int r, int c) { return text(r, c); },
        [this](int r) {
            return static_cast<std::size_t>(r) < mergeRow.size() && mergeRow[static_cast<std::size_t>(r)];
        },
        [](int) { return false; });
}

// Both end columns are included; a last column before the first clears nothing.
void PageGrid::clearRow(int row, int firstColumn, int lastColumn) {
    for (int c = firstColumn; c <= lastColumn; ++c)
        cell(row, c).text.clear();
}

} // namespace nv
