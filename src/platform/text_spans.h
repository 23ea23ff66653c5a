#pragma once

// Merged cells of a text grid: neighbouring cells of one text shown as one.  Runs across a row
// come first; a run down a column takes only cells that are in no row run, so the two never
// overlap.  Both the screen grids and the page models of the printed notice merge this way.

#include <QString>

#include <vector>

namespace nv {

struct TextSpan {
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// The spans of equal, non-empty texts in rows firstRow..endRow-1 and columns 0..columns-1:
// across the rows for which mergeRow(row) holds, then down the columns for which
// mergeColumn(column) holds.  `text(row, column)` gives a cell's text.
template <class Text, class MergeRow, class MergeColumn>
std::vector<TextSpan> EqualTextSpans(int firstRow, int endRow, int columns, Text text, MergeRow mergeRow,
                                     MergeColumn mergeColumn) {
    std::vector<TextSpan> spans;
    if (endRow <= firstRow || columns <= 0)
        return spans;
    const auto width = static_cast<std::size_t>(columns);
    // Whether a cell belongs to a row's run of two or more.
    std::vector<bool> inRun(static_cast<std::size_t>(endRow - firstRow) * width, false);
    const auto at = [&](int row, int column) {
        return static_cast<std::size_t>(row - firstRow) * width + static_cast<std::size_t>(column);
    };
    for (int row = firstRow; row < endRow; ++row) {
        if (!mergeRow(row))
            continue;
        for (int column = 0; column < columns;) {
            int end = column + 1;
            const QString t = text(row, column);
            while (!t.isEmpty() && end < columns && text(row, end) == t)
                ++end;
            if (end - column > 1) {
                spans.push_back({row, column, 1, end - column});
                for (int k = column; k < end; ++k)
                    inRun[at(row, k)] = true;
            }
            column = end;
        }
    }
    for (int column = 0; column < columns; ++column) {
        if (!mergeColumn(column))
            continue;
        for (int row = firstRow; row < endRow;) {
            int end = row + 1;
            const QString t = text(row, column);
            if (!inRun[at(row, column)] && !t.isEmpty()) {
                while (end < endRow && !inRun[at(end, column)] && text(end, column) == t)
                    ++end;
            }
            if (end - row > 1)
                spans.push_back({row, column, end - row, 1});
            row = end;
        }
    }
    return spans;
}

} // namespace nv
