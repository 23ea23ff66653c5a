#include "frame/grid/current_row.h"

#include "frame/grid/grid_view.h"

namespace nv {

namespace {

// The current row's colour of a cell in `column`.
QColor CurrentRowColour(int column) {
    // &HFFFCC0 and &HFFFFA0 name blue, green and red from the high byte down.
    return column == 0 ? QColor(0xC0, 0xFC, 0xFF) : QColor(0xA0, 0xFF, 0xFF);
}

} // namespace

void ColourCurrentRow(GridView& view, std::vector<ColumnSpec>& columns,
                      std::function<bool(int row)> isCurrent, std::function<CellColors(int row)> otherRows) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
        columns[c].colors = [isCurrent, otherRows, column = static_cast<int>(c)](int row) {
            if (isCurrent(row)) {
                CellColors colors;
                colors.background = CurrentRowColour(column);
                return colors;
            }
            return otherRows ? otherRows(row) : CellColors{};
        };
    }
    view.setCellColoursOverSelection(true);
}

} // namespace nv
