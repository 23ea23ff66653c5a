/*
 * Maps grid rows to the data they show and derives the pages, captions, log numbers and entry
 * lengths from the row number. Rows 1 to 89 get their summary item from a table, while the trade
 * rows from 90 on are worked out from their distance to the first one. StatementRowAt joins both
 * into one entry that callers test for a heading, an item or a slot. The page bounds, caption
 * blocks and log offsets repeat the same row layout, so a row added or moved must be changed in
 * all of them.
 */
#include "review/pages/statement_rows.h"

#include "model/string_table.h"
#include "model/trade_slots.h"

#include <array>

namespace nv {

namespace {

// Equals the default of StatementRow::summaryItem, so a heading also reads as a row without an
// item.
constexpr int H = -1; // a heading row

// Summary item of rows 1..89 (index row - 1); H for the heading rows.
constexpr std::array<int, 89> RowItems{// page 1, rows 1-44
                                       H, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, H, 12, 13, 14, 15, 16, 17, 18,
                                       19, 20, 21, 22, 23, 24, H, 25, 26, 27, 28, 29, 30, 75, 31, 32, 76, 77,
                                       80, 78, 33, 34, 35,
                                       // page 2, rows 45-76
                                       H, H, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, H, 48, 49, 50,
                                       51, 52, 53, 54, H, 55, 56, 57, 58, 59, 60, 79, 61, 62,
                                       // page 3, rows 77-89
                                       63, 64, 65, 66, 67, 68, 69, H, 70, 71, 72, 73, 74};

// Entry 0 is a filler so that the page number is the index. The ranges join without gaps: 44 is
// followed by 45, 76 by 77 and 89 by 90.
constexpr std::array<int, 5> PageFirstRow{0, 1, 45, 77, 90};
constexpr std::array<int, 5> PageLastRow{0, 44, 76, 89, 121};

// Entry lengths by summary item (thousand-yen entry).
int ItemMaxLength(int item) {
    // The table is built at compile time; items in none of the lists keep a length of 10, which is
    // also the answer for an item outside 0 to 80.
    static constexpr std::array<int, 81> lengths = [] {
        std::array<int, 81> l{};
        l.fill(10);
        for (int i : {3, 5, 9, 10, 14, 19, 21, 23, 25, 26, 27, 30, 37, 38, 40, 43, 49, 52, 63})
            l[static_cast<std::size_t>(i)] = 11;
        for (int i : {0,  7,  12, 20, 35, 36, 39, 41, 42, 44, 45, 46, 47,
                      48, 50, 51, 53, 55, 57, 58, 60, 64, 66, 67, 68, 79})
            l[static_cast<std::size_t>(i)] = 12;
        for (int i : {11, 24, 33, 34, 54, 56, 59, 61, 65, 69})
            l[static_cast<std::size_t>(i)] = 13;
        return l;
    }();
    return item >= 0 && item < 81 ? lengths[static_cast<std::size_t>(item)] : 10;
}

} // namespace

StatementRow StatementRowAt(int row) {
    StatementRow r;
    r.row = row;
    if (row >= 1 && row < FirstTradeRow) {
        r.summaryItem = RowItems[static_cast<std::size_t>(row - 1)];
        r.heading = r.summaryItem == H;
        r.bigHeading = row == 1 || row == 14 || row == 28;
        return r;
    }
    if (row >= FirstTradeRow && row < StatementRowCount) {
        // Each sub-trade sits right after its parent and shifts the later trades by one more, so
        // the offset grows from 1 to 2 to 3. Row 92 (k = 2) is trade 1, row 97 (k = 7) trade 5,
        // row 104 (k = 14) trade 11, and row 120 (k = 30) trade 27.
        const int k = row - FirstTradeRow;
        if (k == 0) {
            r.tradeSlot = 0;
            r.appliedTrade = 0;
        } else if (k == 1) {
            r.tradeSlot = SlotPrestressed;
            r.appliedTrade = 0;
        } else if (k <= 5) {
            r.tradeSlot = r.appliedTrade = k - 1;
        } else if (k == 6) {
            r.tradeSlot = SlotSlope;
            r.appliedTrade = 4;
        } else if (k <= 12) {
            r.tradeSlot = r.appliedTrade = k - 2;
        } else if (k == 13) {
            r.tradeSlot = SlotSteelBridge;
            r.appliedTrade = 10;
        } else if (k <= 30) {
            r.tradeSlot = r.appliedTrade = k - 3;
        } else {
            r.tradeSlot = SlotOther;
            r.appliedTrade = -1;
        }
        return r;
    }
    // Flagged as a heading with no item or slot, so the grid treats such a row as grey.
    r.heading = true;
    return r;
}

QString StatementCaption(int row) {
    // The captions lie in separate blocks of string numbers: row 1 is 43670, row 45 is 43750, row
    // 77 is 43800 and row 90 is 4000.
    if (row >= 1 && row <= 44)
        return LoadResString(43669 + row);
    if (row >= 45 && row <= 76)
        return LoadResString(43750 + row - 45);
    if (row >= 77 && row <= 89)
        return LoadResString(43800 + row - 77);
    if (row >= FirstTradeRow && row < StatementRowCount)
        return LoadResString(4000 + row - FirstTradeRow);
    return {};
}

int FirstRowOfPage(int page) {
    return page >= 1 && page <= 4 ? PageFirstRow[static_cast<std::size_t>(page)] : 0;
}

int LastRowOfPage(int page) {
    return page >= 1 && page <= 4 ? PageLastRow[static_cast<std::size_t>(page)] : 0;
}

int PageOfRow(int row) {
    for (int page = 1; page <= 4; ++page) {
        if (row >= FirstRowOfPage(page) && row <= LastRowOfPage(page))
            return page;
    }
    return 0;
}

int LoggedRowNumber(int row) {
    static constexpr std::array<int, 5> offsets{0, 0, 43, 74, 87};
    // The count does not restart at 1 on every page: row 45 is logged as 2, and rows 77 and 90
    // both as 3. A row on no page keeps its number.
    return row - offsets[static_cast<std::size_t>(PageOfRow(row))];
}

// A search is needed because the items are not in row order: rows 34 to 36 hold 30, 75 and 31. The
// item must not be negative, since -1 matches the heading in row 1.
int RowOfSummaryItem(int item) {
    for (int row = 1; row < FirstTradeRow; ++row) {
        if (RowItems[static_cast<std::size_t>(row - 1)] == item)
            return row;
    }
    return -1;
}

int FirstFigureRow(int page) {
    // Page 1 opens with one heading and page 2 with two, which the cursor skips; pages 3 and 4
    // begin with a figure.
    static constexpr std::array<int, 5> rows{0, 2, 47, 77, 90};
    return page >= 1 && page <= 4 ? rows[static_cast<std::size_t>(page)] : 0;
}

int EntryMaxLength(int row, int yenMode) {
    const StatementRow r = StatementRowAt(row);
    const int base = r.tradeSlot >= 0 ? 10 : ItemMaxLength(r.summaryItem);
    // A yen amount is a thousand times the stored one, hence three more digits: row 2 takes 12
    // characters, or 15 in modes 1 and 2.
    return base + (yenMode == 1 || yenMode == 2 ? 3 : 0);
}

QString StatementHeading(int column) {
    return column >= 0 && column < StatementColumnCount ? LoadResString(43650 + column) : QString();
}

QString ReviewPageTitle(int page) {
    if (page < 1)
        return {};
    return LoadResString(43655 + (page > 6 ? 6 : page));
}

} // namespace nv
