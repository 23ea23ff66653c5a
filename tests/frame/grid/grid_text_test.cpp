/*
 * Checks the tab and CR LF separated text that GridSelectionText builds from the block between a
 * grid's current cell and its selection end.
 */
#include "frame/grid/grid_text.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace nv;

namespace {

// A 20 x 10 grid with one heading row and one heading column; cell texts name their place.
class SampleGrid : public GridCells {
public:
    int rowCount() const override { return 20; }
    int columnCount() const override { return 10; }
    int fixedRows() const override { return 1; }
    int fixedColumns() const override { return 1; }
    QString cellText(int row, int column) const override {
        // The row is tested before the column, so the corner cell reads H0, not R0; the whole-area
        // test relies on it.
        if (row == 0)
            return QStringLiteral("H%1").arg(column);
        if (column == 0)
            return QStringLiteral("R%1").arg(row);
        return QStringLiteral("%1,%2").arg(row).arg(column);
    }
};

} // namespace

TEST(GridSelectionText, SingleCellIsItsTextAndCRLF) {
    SampleGrid grid;
    grid.currentRow = grid.selectionEndRow = 3;
    grid.currentColumn = grid.selectionEndColumn = 4;
    EXPECT_EQ(GridSelectionText(grid), QStringLiteral("3,4\r\n"));
}

TEST(GridSelectionText, WholeScrollableAreaTakesTheHeadingsAlong) {
    SampleGrid grid;
    // The selection runs backwards, from the last cell up to 1,1, the first one past the headings.
    grid.currentRow = 19;
    grid.currentColumn = 9;
    grid.selectionEndRow = 1;
    grid.selectionEndColumn = 1;
    const QString text = GridSelectionText(grid);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 21); // 20 rows, each ended by CR LF
    // The split already found 20 CR LF pairs, so these counts rule out a stray CR or LF.
    EXPECT_EQ(text.count(u'\r'), 20);
    EXPECT_EQ(text.count(u'\n'), 20);
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("H0\tH1\t")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("R5\t5,1")));
    EXPECT_TRUE(lines[19].endsWith(QStringLiteral("19,9")));
}

TEST(GridSelectionText, PartialBlockKeepsItsBounds) {
    SampleGrid grid;
    // Rows run forwards (2 to 3) but columns backwards (3 to 2), so each axis must be ordered by
    // itself.
    grid.currentRow = 2;
    grid.currentColumn = 3;
    grid.selectionEndRow = 3;
    grid.selectionEndColumn = 2;
    EXPECT_EQ(GridSelectionText(grid), QStringLiteral("2,2\t2,3\r\n3,2\t3,3\r\n"));
}
