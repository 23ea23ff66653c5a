#include "notice/pages/page_grid.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

// A label column that merges downwards and a caption row that merges sideways, as the chart
// pages' grids have them: equal neighbours join, empty texts and the value columns never do, and
// a cell of a row's block stays out of the column's.
TEST(PageGridTest, EqualFixedBodyCellsJoinWhereTheirRowOrColumnMerges) {
    PageGrid g(7, 4, 1, 3);
    g.mergeColumn[0] = true;
    g.mergeRow[4] = true;
    g.mergeRow[6] = true;
    const char* texts[7][4] = {
        {"A", "A", "A", "A"},    // a heading row: not a body cell
        {"G1", "X1", "n1", "v"}, //
        {"G1", "X2", "n2", "v"}, // column 1 does not merge
        {"G1", "X2", "n3", "v"}, //
        {"G1", "S", "S", "S"},   // S over columns 1 and 2; column 3 is not fixed
        {"G2", "X3", "n4", ""},  //
        {"", "", "", ""},        // empty texts stay single
    };
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c)
            g.setText(r, c, QString::fromUtf8(texts[r][c]));
    EXPECT_EQ(g.equalFixedBodyCells(), (std::vector<CellSpan>{{4, 1, 1, 2}, {1, 0, 4, 1}}));

    // A row's block takes its first cell out of the column's run.
    g.setText(4, 0, QStringLiteral("S"));
    EXPECT_EQ(g.equalFixedBodyCells(), (std::vector<CellSpan>{{4, 0, 1, 3}, {1, 0, 3, 1}}));
}

} // namespace
} // namespace nv
