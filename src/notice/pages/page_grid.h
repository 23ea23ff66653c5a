#pragma once

// One grid of the result notice as the screen and the printer both show it: the cell texts, their
// colours and the sizes in twips.  Computed once per refresh; a window binds it to a view, the
// printed notice copies it cell by cell.

#include "platform/text_spans.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace nv {

// A colour as the options store it: 0x00BBGGRR, or a system colour (the high bit set and the
// system colour's index in the low byte).
using ColourValue = std::int32_t;

namespace SystemColour {
inline constexpr ColourValue WindowBackground = static_cast<ColourValue>(0x80000005u);
inline constexpr ColourValue WindowText = static_cast<ColourValue>(0x80000008u);
inline constexpr ColourValue AppWorkspace = static_cast<ColourValue>(0x8000000Cu);
inline constexpr ColourValue ButtonText = static_cast<ColourValue>(0x80000012u);
} // namespace SystemColour

inline constexpr ColourValue White = 0xFFFFFF;
inline constexpr ColourValue Black = 0x000000;
inline constexpr ColourValue Grey = 0x808080;
inline constexpr ColourValue Aqua = 0xFFFF00; // &HFFFF00, the highlight of the current line

// Cells that hold no colour of their own take the grid's defaults (window text on the window
// background, fixed cells on the fixed-cell background).
inline constexpr ColourValue NoColour = -1;

enum class CellAlign : std::uint8_t { Left, Centre, Right };

struct PageCell {
    QString text;
    ColourValue fore = NoColour;
    ColourValue back = NoColour;
    // The cell's figure could not be formed from the current data (a sum table without the row):
    // the text says so instead of showing a value of earlier data.
    bool missing = false;
    bool marked = false; // page 4: the check mark of the methods in force
};

// A block of cells shown as one, `row` and `column` its top left.
using CellSpan = TextSpan;

class PageGrid {
public:
    PageGrid() = default;
    PageGrid(int rows, int columns, int fixedRows, int fixedColumns);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }

    PageCell& cell(int row, int column);
    const PageCell& cell(int row, int column) const;
    const QString& text(int row, int column) const { return cell(row, column).text; }
    void setText(int row, int column, const QString& text) { cell(row, column).text = text; }

    // The default background of the fixed cells.
    ColourValue fixedBack = NoColour;

    std::vector<int> columnWidths; // twips
    std::vector<int> rowHeights;   // twips; 0 takes the view's default
    std::vector<CellAlign> columnAlign;
    // Rows and columns whose equal neighbouring texts merge into one cell.
    std::vector<bool> mergeRow;
    std::vector<bool> mergeColumn;
    // Label blocks of the fixed columns below the heading rows, shown as one cell each.  The
    // heading rows merge by the flags above; a grid merges body cells only where it lists them.
    std::vector<CellSpan> bodySpans;
    // Blocks of a column shown as one tall cell beside the rows of a block (`columns` is 1): the
    // cell shows the text of the block's last row at its foot, level with the row that names it.
    std::vector<CellSpan> tallCells;

    int width() const;  // sum of the column widths
    int height() const; // sum of the row heights

    // Empties the texts of the cells of one row (colours stay).
    void clearRow(int row, int firstColumn, int lastColumn);

    // The body spans the merge flags give: equal neighbouring texts of the fixed columns, side by
    // side in a merging row, above each other in a merging column (a cell of a row's run stays
    // out of the column's).
    std::vector<CellSpan> equalFixedBodyCells() const;
    // The body spans of a grid without fixed columns: equal neighbouring texts side by side in
    // every merging row below the heading rows.
    std::vector<CellSpan> equalRowCells() const;

private:
    int m_rows = 0;
    int m_columns = 0;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    std::vector<PageCell> m_cells;
};

} // namespace nv
