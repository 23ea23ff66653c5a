/*
 * Splits clipboard text into rows of cells, works out which cells of the selection the block
 * covers, and walks those cells. The steps run in that order: the block from ClipboardBlock() goes
 * to PlanPaste(), and each tile of the plan then goes to ForEachPastedCell() with the same block.
 */
#include "frame/grid/grid_paste.h"

#include <algorithm>

namespace nv {

std::vector<QStringList> ClipboardBlock(const QString& text) {
    QString t = text;
    // Drops the line end that closes a copied block, which would add an empty row; empty cells and
    // rows at the very end go with it.
    while (!t.isEmpty() && (t.endsWith(u'\t') || t.endsWith(u'\n') || t.endsWith(u'\r')))
        t.chop(1);
    if (t.isEmpty())
        return {};
    // Pairs must go first, or each would become two breaks with an empty row between.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(u'\n', u'\r');
    std::vector<QStringList> rows;
    for (const QString& row : t.split(u'\r'))
        rows.push_back(row.split(u'\t'));
    return rows;
}

PastePlan PlanPaste(const std::vector<QStringList>& block, const GridRange& selection, int lastRow,
                    int lastColumn) {
    PastePlan plan;
    const int h = static_cast<int>(block.size());
    // The first row alone gives the width.
    const int w = block.empty() ? 0 : static_cast<int>(block.front().size());
    if (h == 0 || w == 0)
        return plan;
    // A single cell marks the top left corner, and the block is cut at the grid's edge: 3 rows
    // pasted at row 8 with lastRow 9 fill rows 8 and 9.
    if (selection.rows() == 1 && selection.columns() == 1) {
        plan.shape = PasteShape::Once;
        plan.target = {selection.top, selection.left, std::min(selection.top + h - 1, lastRow),
                       std::min(selection.left + w - 1, lastColumn)};
        plan.tiles = {plan.target};
        return plan;
    }
    // A 2 by 2 block in a selection of 4 rows and 6 columns gives 6 tiles; a single value fills
    // every selected cell.
    if (selection.rows() % h == 0 && selection.columns() % w == 0) {
        plan.shape = PasteShape::Tiled;
        plan.target = selection;
        for (int top = selection.top; top <= selection.bottom; top += h)
            for (int left = selection.left; left <= selection.right; left += w)
                plan.tiles.push_back({top, left, top + h - 1, left + w - 1});
        return plan;
    }
    // Only the part common to both is covered: 3 rows by 2 columns over a selection of 2 by 5
    // gives 2 by 2.
    plan.shape = PasteShape::Mismatch;
    plan.target = {selection.top, selection.left, std::min(selection.bottom, selection.top + h - 1),
                   std::min(selection.right, selection.left + w - 1)};
    plan.tiles = {plan.target};
    return plan;
}

void ForEachPastedCell(const std::vector<QStringList>& block, const GridRange& tile,
                       const std::function<void(int row, int column, const QString& text)>& write) {
    for (int r = tile.top; r <= tile.bottom; ++r) {
        const auto br = static_cast<std::size_t>(r - tile.top);
        if (br >= block.size())
            break;
        const QStringList& cells = block[br];
        for (int c = tile.left; c <= tile.right; ++c) {
            const int bc = c - tile.left;
            // Cells beyond a short row are not written, so they are not emptied either.
            if (bc >= cells.size())
                break;
            write(r, c, cells.at(bc));
        }
    }
}

} // namespace nv
