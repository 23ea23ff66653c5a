#include "notice/pages/page_grid.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace nv {

PageGrid::PageGrid(int rows, int columns, int fixedRows, int fixedColumns)
    : columnWidths(static_cast<std::size_t>(columns), 0), rowHeights(static_cast<std::size_t>(rows), 0),
      columnAlign(static_cast<std::size_t>(columns), CellAlign::Left),
      mergeRow(static_cast<std::size_t>(rows), false), mergeColumn(static_cast<std::size_t>(columns), false),
      m_rows(rows), m_columns(columns), m_fixedRows(fixedRows), m_fixedColumns(fixedColumns),
      m_cells(static_cast<std::size_t>(rows * columns)) {}

PageCell& PageGrid::cell(int row, int column) {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        throw std::out_of_range("page grid cell");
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
    std::vector<CellSpan> spans;
    const int columns = std::min(m_fixedColumns, m_columns);
    // Whether a cell belongs to a row's run of two or more.
    std::vector<bool> inRun(m_cells.size(), false);
    for (int r = m_fixedRows; r < m_rows; ++r) {
        if (static_cast<std::size_t>(r) >= mergeRow.size() || !mergeRow[static_cast<std::size_t>(r)])
            continue;
        for (int c = 0; c < columns;) {
            int end = c + 1;
            const QString& t = text(r, c);
            while (!t.isEmpty() && end < columns && text(r, end) == t)
                ++end;
            if (end - c > 1) {
                spans.push_back({r, c, 1, end - c});
                for (int k = c; k < end; ++k)
                    inRun[static_cast<std::size_t>(r * m_columns + k)] = true;
            }
            c = end;
        }
    }
    const auto outsideRun = [&](int r, int c) { return !inRun[static_cast<std::size_t>(r * m_columns + c)]; };
    for (int c = 0; c < columns; ++c) {
        if (static_cast<std::size_t>(c) >= mergeColumn.size() || !mergeColumn[static_cast<std::size_t>(c)])
            continue;
        for (int r = m_fixedRows; r < m_rows;) {
            int end = r + 1;
            const QString& t = text(r, c);
            if (outsideRun(r, c) && !t.isEmpty())
                while (end < m_rows && outsideRun(end, c) && text(end, c) == t)
                    ++end;
            if (end - r > 1)
                spans.push_back({r, c, end - r, 1});
            r = end;
        }
    }
    return spans;
}

void PageGrid::clearRow(int row, int firstColumn, int lastColumn) {
    for (int c = firstColumn; c <= lastColumn; ++c)
        cell(row, c).text.clear();
}

} // namespace nv
