/*
 * Drives the editable rank table through typing, Enter moves, validation, row commands, copy and
 * paste, and checks the resulting cells and messages. Rows and columns count from 1: symbol, lower
 * bound, fixed text, and an upper bound derived from the lower bound of the row above. Tests set
 * up a grid with fill or typed and read it back through cell, column or store. Commands that may
 * ask or warn run in the RankGridCommands fixture, where answers are queued before the call.
 */
#include "frame/rank/rank_grid.h"
#include "support/recording_message_service.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// A grid of `rows` rows holding the given symbols and lower bounds, typed in from the top.
RankGrid typed(int rows, std::initializer_list<std::pair<QString, QString>> cells) {
    RankGrid grid;
    // The row count has to be settled before the cells are typed, because the bottom row accepts
    // no lower bound: a text meant for a middle row would be dropped if that row were the last.
    grid.fill(std::vector<RankRow>(std::size_t(rows)));
    int r = 1;
    for (const auto& [symbol, lower] : cells) {
        grid.edit(r, RankGrid::ColumnSymbol, symbol);
        grid.edit(r, RankGrid::ColumnLower, lower);
        ++r;
    }
    return grid;
}

// Gives one entry for each row from the top, blank rows included, so an expected list must be as
// long as the grid.
QStringList column(const RankGrid& grid, int c) {
    QStringList cells;
    for (int r = 1; r <= grid.rowCount(); ++r)
        cells << grid.cell(r, c);
    return cells;
}

// An upper bound is the lower bound above minus one, shown with a thousands separator: 1200 in row
// 1 gives 1,199 in row 2. Zero shows as an empty cell.
TEST(RankGrid, UpperBoundFollowsTheLowerBoundOfTheRankAbove) {
    RankGrid grid = typed(4, {{u"A"_s, u"1200"_s}});
    EXPECT_EQ(grid.cell(1, 2), u"1,200"_s);
    EXPECT_EQ(grid.cell(2, 4), u"1,199"_s);
    EXPECT_EQ(grid.cell(1, 4), u""_s) << "the top rank has no upper limit";
    grid.edit(1, 2, u"1"_s); // 1 - 1 = 0 shows as empty
    EXPECT_EQ(grid.cell(2, 4), u""_s);
    // Sets a bound that gives row 2 a visible 799 first, so that clearing it proves the derived
    // cell is emptied again.
    grid.edit(1, 2, u"800"_s);
    grid.edit(1, 2, u""_s);
    EXPECT_EQ(grid.cell(2, 4), u""_s);
    EXPECT_EQ(column(grid, 3), QStringList(4, u"≦ P ≦"_s));

    grid.edit(4, 2, u"300"_s);
    EXPECT_EQ(grid.cell(4, 2), u""_s) << "the bottom rank has no lower limit";
    // Text that is no bound, and bounds out of range.
    grid.edit(2, 2, u"abc"_s);
    EXPECT_EQ(grid.cell(2, 2), u""_s);
    // A number above the range is held to 9,999, whereas text that is no number leaves the cell
    // empty.
    grid.edit(2, 2, u"12000"_s);
    EXPECT_EQ(grid.cell(2, 2), u"9,999"_s);
}

// A symbol typed or pasted keeps the whole characters that a rank file holds (255 bytes of the
// Japanese code page), so the table saved reads back as shown.
// Enter's walk: symbol, lower bound, the next rank's symbol; the last rank stays on its lower
// bound; the columns without an entry go to their row's lower bound.
TEST(RankGrid, EnterWalksSymbolLowerBoundAndTheNextSymbol) {
    RankGrid grid;
    grid.fill({{u"A"_s, 900, 0}, {u"B"_s, 500, 899}, {u"C"_s, 0, 499}});
    using Cell = std::optional<std::pair<int, int>>;
    // The grid has three rows, so row 3 is the last rank and row 4 lies outside the grid; an empty
    // target means that there is no cell to move to.
    const struct {
        int row, column;
        Cell to;
    } cases[] = {
        {1, RankGrid::ColumnSymbol, std::pair{1, RankGrid::ColumnLower}},
        {1, RankGrid::ColumnLower, std::pair{2, RankGrid::ColumnSymbol}},
        {2, RankGrid::ColumnFixed, std::pair{2, RankGrid::ColumnLower}},
        {2, RankGrid::ColumnUpper, std::pair{2, RankGrid::ColumnLower}},
        {3, RankGrid::ColumnSymbol, std::pair{3, RankGrid::ColumnLower}},
        {3, RankGrid::ColumnLower, std::nullopt},
        {4, RankGrid::ColumnSymbol, std::nullopt},
    };
    for (const auto& c : cases) {
        // Row and column are packed into one number for the failure output: 32 stands for row 3,
        // column 2.
        SCOPED_TRACE(c.row * 10 + c.column);
        EXPECT_EQ(grid.enterTarget(c.row, c.column), c.to);
    }
}

// The limit counts bytes, not characters. The kana takes two bytes, so 127 of them make 254 and
// one more would need 256; "B" and 254 single-byte letters fill the 255 exactly.
TEST(RankGrid, ASymbolKeepsWhatARankFileHolds) {
    RankGrid grid = typed(2, {{QString(200, u'あ'), u"800"_s}, {u"B"_s + QString(300, u'x'), {}}});
    EXPECT_EQ(grid.cell(1, 1), QString(127, u'あ'));
    EXPECT_EQ(grid.cell(2, 1), u"B"_s + QString(254, u'x'));
    // Pasting has to apply the same limit as typing: 256 letters are cut to 255.
    ASSERT_TRUE(grid.paste(std::nullopt, 1, 1, QString(256, u'y')));
    EXPECT_EQ(grid.cell(1, 1), QString(255, u'y'));
}

TEST(RankGrid, StoreGivesTheRowsAsShownWithEmptyBoundsAsZero) {
    RankGrid grid = typed(3, {{u"A"_s, u"800"_s}, {u"B"_s, u"700"_s}, {u"C"_s, {}}});
    // Rows are written as symbol, upper bound, lower bound. B gets the upper bound 799 from A's
    // 800, and both the top rank's missing upper bound and the bottom rank's missing lower bound
    // are stored as 0.
    const std::vector<RankRow> expected{{u"A"_s, 0, 800}, {u"B"_s, 799, 700}, {u"C"_s, 699, 0}};
    EXPECT_EQ(grid.store(), expected);

    // A stored table shown again gives the same rows; short and long tables are held to 2..50.
    RankGrid again;
    again.fill(expected);
    EXPECT_EQ(again.store(), expected);
    again.fill({});
    EXPECT_EQ(again.rowCount(), 2);
    again.fill(std::vector<RankRow>(70));
    EXPECT_EQ(again.rowCount(), 50);
}

// The last row with any entry counts as the bottom rank, so blank rows after it are ignored. That
// row must have no lower bound, while the rows before it need a symbol and a lower bound. Messages
// come in row order, and one grid may give several.
TEST(RankGrid, ValidationMessages) {
    struct Case {
        const char* name;
        std::vector<RankRow> rows;
        QStringList messages;
    };
    // Upper bounds are given directly here, which separates two similar errors. With 799 above it,
    // a lower bound of 800 exceeds its own upper bound; 900 under an upper bound of 950 does not,
    // and is reported against the 800 of row 1 instead. A symbol of one space counts as missing.
    const Case cases[] = {
        {"empty grid", std::vector<RankRow>(10), {}},
        {"valid", {{u"A"_s, 0, 800}, {u"B"_s, 799, 700}, {u"C"_s, 699, 0}, {}}, {}},
        {"same lower bound twice",
         {{u"A"_s, 0, 800}, {u"B"_s, 799, 800}, {u"C"_s, 799, 0}},
         {u"2行目の下限値が上限値より大きいです。適切な値に変更してください。"_s}},
        {"an empty row between",
         {{u"A"_s, 0, 900}, {u"B"_s, 899, 0}, {}, {u"D"_s, 0, 0}},
         {u"2行目に下限値を入力してください。"_s, u"3行目にデータを入力してください。"_s}},
        {"duplicate symbol",
         {{u"A"_s, 0, 900}, {u"A"_s, 899, 800}, {u"C"_s, 799, 0}},
         {u"2行目のランク記号は重複しています。"_s}},
        {"letter case differs", {{u"A"_s, 0, 900}, {u"a"_s, 899, 800}, {u"C"_s, 799, 0}}, {}},
        {"bound without symbol",
         {{u" "_s, 0, 900}, {u"B"_s, 899, 0}},
         {u"1行目にランク記号を入力してください。"_s}},
        {"lower bound in the last filled row",
         {{u"A"_s, 0, 800}, {u"B"_s, 799, 500}, {}},
         {u"2行目に下限値が入力されています。"_s}},
        {"lower bound not below the one above",
         {{u"A"_s, 0, 800}, {u"B"_s, 950, 900}, {u"C"_s, 0, 0}},
         {u"2行目の下限値が1行目の下限値と同じか、大きいです。適切な値に変更してください。"_s}},
    };
    for (const Case& c : cases) {
        RankGrid grid;
        grid.fill(c.rows);
        EXPECT_EQ(grid.validate(), c.messages) << c.name;
    }
}

class RankGridCommands : public ::testing::Test {
protected:
    RecordingMessageService messages;
    // Must follow messages, so that the scope ends before the recorder it points to is destroyed.
    ScopedMessageService scope{&messages};
};

TEST_F(RankGridCommands, AddRowsByTheSelectionUpToFifty) {
    RankGrid grid = typed(10, {{u"A"_s, u"800"_s}});
    // With no block one row is added; a block adds as many rows as it spans, so rows 2 to 4 bring
    // 11 to 14.
    EXPECT_TRUE(grid.addRows(std::nullopt));
    EXPECT_EQ(grid.rowCount(), 11);
    EXPECT_TRUE(grid.addRows(RankGridBlock{2, 4, 1, 2}));
    EXPECT_EQ(grid.rowCount(), 14);
    // Forty more rows would make 54. The part that fits is added without a message; the warning
    // comes only when the grid is already full.
    EXPECT_TRUE(grid.addRows(RankGridBlock{1, 40, 1, 4, true}));
    EXPECT_EQ(grid.rowCount(), 50) << "held to fifty rows";
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_FALSE(grid.addRows(std::nullopt));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, u"これ以上追加できません"_s);
    EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
    EXPECT_FALSE(grid.insertRows(std::nullopt, 3));
    EXPECT_EQ(messages.last().text, u"これ以上挿入できません"_s);
}

TEST_F(RankGridCommands, InsertedRowsTakeTheBoundsOfTheirNeighbours) {
    RankGrid grid = typed(4, {{u"A"_s, u"800"_s}, {u"B"_s, u"700"_s}, {u"C"_s, {}}});
    // Two rows go in before row 2. The first takes 799 from A's 800, the second has no bound above
    // it. B now follows a blank row and loses its upper bound, while C keeps 699 from B's 700.
    EXPECT_TRUE(grid.insertRows(RankGridBlock{2, 3, 1, 4, true}, 1));
    EXPECT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(column(grid, 1), (QStringList{u"A"_s, {}, {}, u"B"_s, u"C"_s, {}}));
    EXPECT_EQ(column(grid, 4), (QStringList{{}, u"799"_s, {}, {}, u"699"_s, {}}));
    // With no block, one row before the active row; at the top the old top rank gets an upper
    // bound no more.
    EXPECT_TRUE(grid.insertRows(std::nullopt, 1));
    EXPECT_EQ(grid.cell(1, 4), u""_s);
    EXPECT_EQ(grid.cell(2, 1), u"A"_s);
}

TEST_F(RankGridCommands, DeletingAllButOneAsksTwiceAndKeepsTheFirstTwo) {
    RankGrid grid = typed(10, {{u"A"_s, u"900"_s}, {u"B"_s, u"800"_s}, {u"C"_s, u"700"_s}});
    messages.queueAnswers({Answer::OK, Answer::OK});
    // Deleting nine of ten rows would leave one, below the minimum of two, so both questions must
    // be accepted before anything is removed.
    EXPECT_TRUE(grid.deleteRows(RankGridBlock{1, 9, 1, 4, true}, 1));
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.requests()[0].text,
              u"全ての行を削除しようとしていますが、全て削除することはできません。よろしいですか？"_s);
    EXPECT_EQ(messages.requests()[1].text, u"最初の2行を残して、残りの行を削除します。よろしいですか？"_s);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(column(grid, 1), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(grid.cell(2, 2), u""_s) << "row 2 is now the bottom rank";

    messages.clear();
    // At two rows the refusal comes at once, with no question, so no answer is queued.
    EXPECT_FALSE(grid.deleteRows(std::nullopt, 1));
    EXPECT_EQ(messages.last().text, u"これ以上削除できません"_s);
}

TEST_F(RankGridCommands, DeleteAsksForTheRowsAndCancelKeepsThem) {
    RankGrid grid = typed(5, {{u"A"_s, u"900"_s}, {u"B"_s, u"800"_s}, {u"C"_s, u"700"_s}, {u"D"_s, {}}});
    const std::vector<RankRow> before = grid.store();
    messages.queueAnswer(Answer::Cancel);
    // Without a block the active row, here 3, is the one to delete.
    EXPECT_FALSE(grid.deleteRows(std::nullopt, 3));
    EXPECT_EQ(messages.last().text, u"3行目を削除します。よろしいですか？"_s);
    EXPECT_EQ(grid.store(), before);

    messages.queueAnswer(Answer::OK);
    EXPECT_TRUE(grid.deleteRows(RankGridBlock{2, 3, 1, 1}, 1));
    EXPECT_EQ(messages.last().text, u"2行目から3行目を削除します。よろしいですか？"_s);
    EXPECT_EQ(column(grid, 1), (QStringList{u"A"_s, u"D"_s, {}}));
    // D has moved up to follow A, so its upper bound is derived anew: 900 - 1 = 899.
    EXPECT_EQ(grid.cell(2, 4), u"899"_s);
    // Two questions were declined in a row: nothing is deleted.
    messages.queueAnswers({Answer::OK, Answer::Cancel});
    EXPECT_FALSE(grid.deleteRows(RankGridBlock{1, 3, 1, 4, true}, 1));
    EXPECT_EQ(grid.rowCount(), 3);
}

TEST_F(RankGridCommands, BlockPasteRepeatsAndDerives) {
    RankGrid grid = typed(6, {});
    // The block's four rows hold the two copied rows exactly twice, so they are repeated without a
    // question. The upper bounds then follow the pasted lower bounds, down to 799 in row 5, below
    // the block.
    EXPECT_TRUE(grid.paste(RankGridBlock{1, 4, 1, 2}, 1, 1, u"A\t900\nB\t800\n"_s));
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_EQ(column(grid, 1), (QStringList{u"A"_s, u"B"_s, u"A"_s, u"B"_s, {}, {}}));
    EXPECT_EQ(column(grid, 2), (QStringList{u"900"_s, u"800"_s, u"900"_s, u"800"_s, {}, {}}));
    EXPECT_EQ(column(grid, 4), (QStringList{{}, u"899"_s, u"799"_s, u"899"_s, u"799"_s, {}}));
}

TEST_F(RankGridCommands, PasteFromOneCellStopsAtColumnTwoAndTheLastRow) {
    RankGrid grid = typed(3, {});
    // Starting at row 2, the third field of the first line would fall in column 3 and is dropped,
    // as is the third line, which has no row left.
    EXPECT_TRUE(grid.paste(std::nullopt, 2, 1, u"S\t500\tx\r\nT\t400\r\nU\t300\r\n"_s));
    EXPECT_EQ(column(grid, 1), (QStringList{{}, u"S"_s, u"T"_s}));
    EXPECT_EQ(column(grid, 2), (QStringList{{}, u"500"_s, u""_s})) << "the last row takes no lower bound";
    EXPECT_EQ(grid.cell(3, 4), u"499"_s);
    // Nothing lands right of column 2.
    EXPECT_FALSE(grid.paste(RankGridBlock{1, 2, 3, 4}, 1, 3, u"9\n"_s));
}

TEST_F(RankGridCommands, MismatchedPasteAsksFirst) {
    RankGrid grid = typed(5, {});
    messages.queueAnswer(Answer::Cancel);
    EXPECT_FALSE(grid.paste(RankGridBlock{1, 3, 1, 2}, 1, 1, u"A\t900\nB\t800\n"_s));
    EXPECT_EQ(messages.last().text,
              u"コピーしたデータと貼り付け範囲が異なっています。このまま貼り付けを実行しますか？"_s);
    EXPECT_EQ(messages.last().buttons, MessageButtons::OKCancel);
    EXPECT_EQ(column(grid, 1), QStringList(5, QString()));
    messages.queueAnswer(Answer::OK);
    // Three rows are no multiple of the two copied ones. Once accepted, the text is written a
    // single time and row 3 stays blank.
    EXPECT_TRUE(grid.paste(RankGridBlock{1, 3, 1, 2}, 1, 1, u"A\t900\nB\t800\n"_s));
    EXPECT_EQ(column(grid, 1), (QStringList{u"A"_s, u"B"_s, {}, {}, {}}));
}

TEST_F(RankGridCommands, CopyAndClearTheBlock) {
    RankGrid grid = typed(3, {{u"A"_s, u"1200"_s}, {u"B"_s, u"800"_s}});
    const RankGridBlock block{1, 2, 1, 4};
    // Cells are copied as shown, separators and fixed text included, with a tab between columns
    // and a newline after each row, the last one too.
    EXPECT_EQ(grid.copyText(block), u"A\t1,200\t≦ P ≦\t\nB\t800\t≦ P ≦\t1,199\n"_s);
    grid.clearBlock(RankGridBlock{1, 1, 1, 4});
    EXPECT_EQ(grid.cell(1, 1), u""_s);
    EXPECT_EQ(grid.cell(2, 4), u""_s) << "the cleared bound no longer defines the next one";
    EXPECT_EQ(grid.cell(2, 1), u"B"_s);
}

} // namespace
} // namespace nv
