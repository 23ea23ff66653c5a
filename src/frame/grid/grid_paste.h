#pragma once

// Clipboard text pasted into a grid: a block of cells (Tabs between cells, a carriage return after
// each row) written once at the cursor, clipped at the grid's edges, or repeated over a selection
// that is a whole multiple of it.  What a grid does with each cell is its own business; this
// only says which text goes into which cell.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace nv {

// The block of a clipboard text: trailing Tabs, line feeds and carriage returns are ignored; rows
// end at a carriage return (a line feed after it is dropped too).  Empty for an empty text.
std::vector<QStringList> ClipboardBlock(const QString& text);

struct GridRange {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int rows() const { return bottom - top + 1; }
    int columns() const { return right - left + 1; }
    friend bool operator==(const GridRange&, const GridRange&) = default;
};

enum class PasteShape {
    Once,     // a single cell selected: the block from it, clipped at the grid's last row and column
    Tiled,    // the selection is a whole multiple of the block: the block repeated over it
    Mismatch, // any other selection: the user is asked; the block from the top-left as far as both reach
};

struct PastePlan {
    PasteShape shape = PasteShape::Once;
    GridRange target; // the cells written
    // The tiles in order (one for Once and Mismatch).
    std::vector<GridRange> tiles;
};

// `selection` is ordered (top <= bottom, left <= right); `lastRow` and `lastColumn` are the grid's.
PastePlan PlanPaste(const std::vector<QStringList>& block, const GridRange& selection, int lastRow,
                    int lastColumn);

// Calls `write(row, column, text)` for every cell of one tile that the block reaches.
void ForEachPastedCell(const std::vector<QStringList>& block, const GridRange& tile,
                       const std::function<void(int row, int column, const QString& text)>& write);

} // namespace nv
