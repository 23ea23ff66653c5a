/*
 * Sets one default height on the grid and its frozen parts, then sizes each heading row by its
 * cell with the most lines.
 */
#include "frame/grid/grid_row_heights.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/shell_utils.h"

#include <QHeaderView>

#include <algorithm>

namespace nv {

void SetRowHeightsInTwips(GridView& grid, int headingTwips, int rowTwips) {
    const int dpi = grid.logicalDpiY();
    const int spacing = grid.fontMetrics().lineSpacing();
    const int rowHeight = std::max(TwipsToPixels(rowTwips, dpi), spacing + 4);
    grid.verticalHeader()->setDefaultSectionSize(rowHeight);
    // The frozen parts are views with headers of their own, so they need the same default to stay
    // level with the grid.
    for (int part = 0; part < 3; ++part)
        grid.frozenPart(part)->verticalHeader()->setDefaultSectionSize(rowHeight);
    const GridModel* model = grid.gridModel();
    if (model == nullptr)
        return;
    for (int r = 0; r < model->headingRowCount(); ++r) {
        qsizetype lines = 1;
        for (int c = 0; c < model->columnCount(); ++c)
            lines = std::max(lines, model->cellText(r, c).count(QLatin1Char('\n')) + 1);
        // At a line spacing of 15, a two-line heading needs 2 * 15 + 6 = 36 pixels, a one-line
        // heading 19.
        const int least = lines > 1 ? static_cast<int>(lines) * spacing + 6 : spacing + 4;
        grid.setRowHeight(r, std::max(TwipsToPixels(headingTwips, dpi), least));
    }
}

} // namespace nv
