#pragma once

// The items of the balance-sheet and profit-and-loss reports, shared by the single-simulation
// layouts and the full-automatic ones: the items a full-automatic code varies, how an item's
// label is split over the two lines of its column heading, and the groups of the
// profit-and-loss items.

#include <QString>

#include <span>
#include <vector>

namespace nv {

// The items a balance-sheet or profit-and-loss code varies (the positions its row mask sets),
// ascending; empty for any other code.
std::vector<int> SubSimItems(const QString& code);

// A column heading: one line (`lower` empty) or the label's first and last characters on two.
struct HeadingLines {
    QString upper;
    QString lower;
};

// Balance-sheet item 0 to 20 (label: string 41301 + item); empty outside.
HeadingLines TaisyakuHeading(int item);
// Profit-and-loss item 0 to 10 (label: string 41351 + item, item 3 printed "労務費・経費");
// empty outside.
HeadingLines SonekiHeading(int item);

// A run of items that share a label over their columns (nullptr: none); the last column of each
// run is closed by a rule over the whole table.
struct ItemGroup {
    int from;
    int to;
    const char16_t* label;
};

// 売上高 (0, 1), 売上原価 (2, 3), item 4, 営業外収益 (5, 6), 営業外費用 (7, 8), item 9, item 10.
std::span<const ItemGroup> SonekiItemGroups();

} // namespace nv
