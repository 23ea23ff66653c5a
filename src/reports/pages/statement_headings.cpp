/*
 * Builds the texts that the statement reports print above their columns, mostly labels from the
 * string table put on one or two lines. The lists for depreciation and debt forgiveness come back
 * in item order, and callers look a heading up by its position. The balance-sheet and
 * profit-and-loss headings are looked up by item number, with a table saying where each label
 * breaks. An empty lower line means a heading of one line throughout.
 */
#include "reports/pages/statement_headings.h"

#include "automatic/core/sub_simulation_catalogue.h"
#include "model/string_table.h"
#include "reports/pages/report_formats.h"
#include "reports/pages/sim_report_frame.h"

#include <array>

namespace nv {

// The blank is appended before the cut, so it lands on the lower line: ABCDEFGH with `first` 5
// gives "ABCDE" and "FGH", or "FGH " with `blankAfter`. Without the blank, a label of no more than
// `first` characters leaves the lower line empty and so prints as one line.
ColumnHeading SplitHeading(const QString& label, int first, bool blankAfter) {
    return {label.left(first), (blankAfter ? label + QLatin1Char(' ') : label).mid(first)};
}

std::vector<ColumnHeading> SyokyakuAmountHeadings() {
    // The first is shorter than its string (労務費（労務外注費除く）・経費) to fit its column.
    return {{QStringLiteral("労務費・経費"), {}},
            SplitHeading(LoadResString(41453), 5),
            SplitHeading(LoadResString(41454), 5),
            {LoadResString(41455), {}},
            SplitHeading(LoadResString(41456), 6)};
}

std::vector<ColumnHeading> SaimuDebtHeadings() {
    return {{LoadResString(41700), {}},
            SplitHeading(LoadResString(41701), 6, true),
            SplitHeading(LoadResString(41702), 6, true),
            SplitHeading(LoadResString(41703), 4),
            SplitHeading(LoadResString(41704), 4)};
}

QString SaimuGainHeading(bool nonOperating) {
    return nonOperating ? QStringLiteral("営業外収益") : QStringLiteral("特別利益");
}

std::vector<int> SubSimItems(const QString& code) {
    std::vector<int> items;
    const std::vector<bool> mask = SubSimRowMask(code);
    // The position in the mask is itself the item number, so walking it upwards yields ascending
    // items.
    for (std::size_t p = 0; p < mask.size(); ++p)
        if (mask[p])
            items.push_back(static_cast<int>(p));
    return items;
}

namespace {

// `upper` 0: one line.
ColumnHeading split(const QString& label, int upper) {
    return upper <= 0 ? ColumnHeading{label, {}} : SplitHeading(label, upper);
}

} // namespace

ColumnHeading TaisyakuHeading(int item) {
    // Characters on the upper line; 0: one line.
    static constexpr std::array<int, 21> upper{0, 0, 6, 4, 4, 0, 0, 0, 5, 0, 4, 4, 5, 4, 0, 0, 0, 0, 0, 0, 4};
    // Tested before both the table and the string lookup: item 2 loads string 41303 and breaks
    // after 6 characters, while item 21 gets an empty heading.
    if (item < 0 || item >= static_cast<int>(upper.size()))
        return {};
    return split(LoadResString(41301 + item), upper[static_cast<std::size_t>(item)]);
}

ColumnHeading SonekiHeading(int item) {
    static constexpr std::array<int, 11> upper{0, 0, 7, 0, 5, 0, 5, 0, 5, 0, 0};
    if (item < 0 || item >= static_cast<int>(upper.size()))
        return {};
    // The label of item 3 is too long for its column; the reports shorten it.
    const QString label = item == 3 ? QStringLiteral("労務費・経費") : LoadResString(41351 + item);
    // Item 3 has 0 in the table, so its shortened label stays on one line.
    return split(label, upper[static_cast<std::size_t>(item)]);
}

std::span<const ItemGroup> SonekiItemGroups() {
    // Static storage keeps the returned span valid after the call. The runs cover items 0 to 10 in
    // order, without gaps.
    static constexpr std::array<ItemGroup, 7> groups{{{0, 1, u"売上高"},
                                                      {2, 3, u"売上原価"},
                                                      {4, 4, nullptr},
                                                      {5, 6, u"営業外収益"},
                                                      {7, 8, u"営業外費用"},
                                                      {9, 9, nullptr},
                                                      {10, 10, nullptr}}};
    return groups;
}

QString ReportUnitPageText(std::int32_t page) {
    return QStringLiteral("[金額単位:千円]    ") + ReportPageText(page);
}

QString TradeLetterInBrackets(int slot) {
    return QStringLiteral("(") + TradeShortName(slot) + QStringLiteral(")");
}

} // namespace nv
