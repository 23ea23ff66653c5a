#pragma once

// The rows of the statement grid of the data review window: pages 1 to 3 show the review summary
// (balance sheet, profit and loss, appropriation), page 4 the completed amounts per trade.  Row 0
// is the heading row; rows 1 to 121 follow each other over the four pages.

#include <QString>

namespace nv {

inline constexpr int StatementRowCount = 122; // heading row included
inline constexpr int FirstTradeRow = 90;
inline constexpr int TradeRowCount = 32;
inline constexpr int StatementPageCount = 4;

// The columns of the statement grid.
enum StatementColumn : int {
    scCaption = 0,
    scYear2 = 1,   // 前々年
    scYear1 = 2,   // 前年
    scBefore = 3,  // 基準決算(変更前)
    scCurrent = 4, // 基準決算(現在値), the one edited
    scChange = 5,  // 増減額
};
inline constexpr int StatementColumnCount = 6;

struct StatementRow {
    int row = 0;
    int summaryItem = -1;  // -1: a heading or a trade row
    int tradeSlot = -1;    // trade rows: the slot of KojidakaAmount
    int appliedTrade = -1; // trade rows: the trade whose application opens the row; -1 always open
    bool heading = false;
    bool bigHeading = false; // the bold headings of the balance sheet's three parts
};

// The row's map entry; row 0 and rows outside 1..121 give a heading-like empty entry.
StatementRow StatementRowAt(int row);
// The caption of column 0.
QString StatementCaption(int row);
// The first and last grid rows of page 1..4.
int FirstRowOfPage(int page);
int LastRowOfPage(int page);
// The page (1..4) of a grid row; 0 for row 0.
int PageOfRow(int row);
// The row number the change log names: the grid row less 0, 43, 74 and 87 on pages 1 to 4.
int LoggedRowNumber(int row);
// The grid row of a summary item; -1 when no row shows it.
int RowOfSummaryItem(int item);
// The first row the cursor goes to on page 1..4 (the page's first figure).
int FirstFigureRow(int page);
// The longest entry the current column takes on `row` (the yen modes take three more digits).
int EntryMaxLength(int row, int yenMode);

// Headings of the statement grid and titles of the window's pages (1 to 6; 6 for every roster
// page).
QString StatementHeading(int column);
QString ReviewPageTitle(int page);

} // namespace nv
