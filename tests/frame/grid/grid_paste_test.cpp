/*
 * Checks pasting in its three steps: clipboard text becomes rows of cells, a plan places that
 * block in the selection, and a visitor hands over each cell that lands.
 */
#include "frame/grid/grid_paste.h"

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

TEST(GridPaste, ClipboardBlocks) {
    EXPECT_TRUE(ClipboardBlock(u"\t\r\n"_s).empty());
    // CR, LF and CRLF each end a row, and a last row of empty cells is dropped, leaving two.
    const std::vector<QStringList> block = ClipboardBlock(u"012\t013\r014\t015\r\t\r\n"_s);
    ASSERT_EQ(block.size(), 2U);
    EXPECT_EQ(block[1], (QStringList{u"014"_s, u"015"_s}));
    EXPECT_EQ(ClipboardBlock(u"a\r\nb\n"_s).size(), 2U);
}

// Where a block goes: once from a single cell clipped at the edges, tiled over a whole multiple,
// else from the top-left as far as both reach.
TEST(GridPaste, Plans) {
    // A range is top, left, bottom, right, with both ends included. One cell over three rows and
    // two columns makes six tiles; a 2 by 2 block does not divide a 3 by 3 selection, so it goes
    // in once.
    struct Case {
        QString text;
        GridRange selection;
        PasteShape shape;
        std::vector<GridRange> tiles;
    };
    const std::vector<Case> cases{
        {u"1\t2\r"_s, {1, 16, 1, 16}, PasteShape::Once, {{1, 16, 1, 16}}},
        {u"7\r"_s,
         {1, 15, 3, 16},
         PasteShape::Tiled,
         {{1, 15, 1, 15}, {1, 16, 1, 16}, {2, 15, 2, 15}, {2, 16, 2, 16}, {3, 15, 3, 15}, {3, 16, 3, 16}}},
        {u"1\t2\r3\t4\r"_s, {5, 10, 7, 12}, PasteShape::Mismatch, {{5, 10, 6, 11}}},
        {u"1\t2\r3\t4\r"_s, {19, 10, 19, 10}, PasteShape::Once, {{19, 10, 20, 11}}},
    };
    for (const Case& c : cases) {
        // 20 and 16 are the last row and column.
        const PastePlan plan = PlanPaste(ClipboardBlock(c.text), c.selection, 20, 16);
        EXPECT_EQ(plan.shape, c.shape) << c.text.toStdString();
        EXPECT_EQ(plan.tiles, c.tiles) << c.text.toStdString();
    }
    int cells = 0;
    ForEachPastedCell(ClipboardBlock(u"1\t2\r"_s), {1, 16, 1, 16}, [&](int, int c, const QString& t) {
        EXPECT_EQ(c, 16);
        EXPECT_EQ(t, u"1"_s);
        ++cells;
    });
    // The "2" would fall in column 17, so it is left out.
    EXPECT_EQ(cells, 1);
}

} // namespace
