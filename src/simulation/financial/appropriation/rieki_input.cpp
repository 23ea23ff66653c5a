/*
 * Maps the rows of the input grid to appropriation items and back through one table, and supplies
 * the window's caption.
 */
#include "simulation/financial/appropriation/rieki_input.h"

#include "simulation/financial/family_common.h"

namespace nv {

namespace {

constexpr int RowItems[RiekiGridRows] = {-1, 0, 1, 2, 3, 4, 5, -1, 6, -1, 7, 8, -1, 9};

} // namespace

int RiekiRowItem(int row) {
    return row >= 0 && row < RiekiGridRows ? RowItems[row] : -1;
}

int RiekiItemRow(int item) {
    // The item >= 0 test keeps -1 from matching heading row 0.
    for (int r = 0; r < RiekiGridRows; ++r)
        if (RowItems[r] == item && item >= 0)
            return r;
    return -1;
}

QString RiekiInputCaption() {
    return QStringLiteral("利益処分シミュレーション　－　増減金額の設定");
}

} // namespace nv
