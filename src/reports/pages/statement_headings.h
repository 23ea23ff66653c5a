#pragma once

// What the single and the full-automatic reports of the depreciation and debt-forgiveness
// simulations print alike: the headings of their amount columns (a label on one line, or split
// over two), the balance-sheet and profit-and-loss items of the statement reports, the unit and
// page text of the amount reports and the trade letter under "P点".

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace nv {

// A column heading: `upper` alone is one line; with `lower` it is two.
struct ColumnHeading {
    QString upper;
    QString lower;
};

// `label` split after its first `first` characters; `blankAfter` adds a blank to the lower line,
// which moves its centre half a character to the left.
ColumnHeading SplitHeading(const QString& label, int first, bool blankAfter = false);

// The five amounts of the depreciation simulation: the labour and other costs, the selling and
// general costs, the other non-operating costs, the special losses and the period's depreciation.
std::vector<ColumnHeading> SyokyakuAmountHeadings();
// The five debts of the debt-forgiveness simulation (短期借入金 to 固定負債(その他)).
std::vector<ColumnHeading> SaimuDebtHeadings();
// Where the forgiven debt is booked: "営業外収益" or "特別利益".
QString SaimuGainHeading(bool nonOperating);

// The items a balance-sheet or profit-and-loss code of the full-automatic simulation varies (the
// positions its row mask sets), ascending; empty for any other code.
std::vector<int> SubSimItems(const QString& code);
// Balance-sheet item 0 to 20 (label: string 41301 + item), split as the reports print it; empty
// outside.
ColumnHeading TaisyakuHeading(int item);
// Profit-and-loss item 0 to 10 (label: string 41351 + item, item 3 printed "労務費・経費");
// empty outside.
ColumnHeading SonekiHeading(int item);

// A run of items that share a label over their columns (nullptr: none); the last column of each
// run is closed by a rule over the whole table.
struct ItemGroup {
    int from;
    int to;
    const char16_t* label;
};
// 売上高 (0, 1), 売上原価 (2, 3), item 4, 営業外収益 (5, 6), 営業外費用 (7, 8), item 9, item 10.
std::span<const ItemGroup> SonekiItemGroups();

// "[金額単位:千円]    " followed by the page number and "ページ".
QString ReportUnitPageText(std::int32_t page);
// "(土)": the trade slot's one-character name in brackets.
QString TradeLetterInBrackets(int slot);

} // namespace nv
