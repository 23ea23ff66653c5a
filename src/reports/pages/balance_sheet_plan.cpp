// The balance-sheet report's numbers and item columns: 21 items under 資産の部, 負債の部 and
// 資本の部, the capital surplus (items 15, 16) and the retained earnings (17 to 19) each merged
// into one column.

#include "reports/pages/balance_pl_page.h"
#include "reports/pages/statement_headings.h"
#include "simulation/core/simulation_records.h"

#include <array>

namespace nv {

BalancePlPlan TaisyakuPlan() {
    BalancePlPlan p;
    p.kind = SimKinds::Taisyaku;
    p.left = 113;
    p.fixedWidth = 567;
    // The title stands clear of the unit line below it, and the narrow form's page number on a
    // line of its own right above the unit line (12 points take 258 twips in the report face).
    p.titleTopWide = 226.8;
    p.titleTopNarrow = 170.1;
    p.unitBottom = 793.8;
    p.narrowPageBottom = 793.8 - 260;
    p.unitGap = QStringLiteral("    ");
    p.headerPoints = 9;
    p.headerUpper = 1229.8745;
    p.headerLower = 1456.6746;
    p.headerOne = 1343.2745;
    p.currentY = 1857.6981;
    p.firstRowY = 2208.72;
    p.boxTop = 850;
    p.thickRule = 1683;
    p.bandRule = 1173;
    p.currentRule = 2152;
    p.firstRowRule = 2180.37;
    p.shortRows = 4;
    p.shortTrim = 56.7;
    p.footnoteX = 113.4;
    p.footnoteBase = 850.5;
    return p;
}

namespace {

// The group a column closes: assets (0 to 6), liabilities (7 to 13), the rest (14 to 20).
int closingGroup(int item) {
    return item <= 6 ? 0 : item <= 13 ? 1 : 2;
}

// The merged column of an item: 0 the capital surplus, 1 the retained earnings, -1 none.
int mergedOf(int item) {
    return item == 15 || item == 16 ? 0 : item >= 17 && item <= 19 ? 1 : -1;
}

} // namespace

BalancePlColumns TaisyakuColumns(const std::vector<int>& items) {
    BalancePlColumns out;
    // The width follows the items before merging.
    out.itemWidth = items.size() > 10 ? 1190.7 : 1701;
    out.groupTop = 907.2;
    out.groupPoints = 11;
    constexpr double Upper = 1229.8745;
    constexpr double Lower = 1456.6746;
    constexpr double One = 1343.2745;
    constexpr double Points = 9;
    std::array<int, 2> merged{-1, -1}; // the column of each merged pair, once made
    for (std::size_t listed = 0; listed < items.size(); ++listed) {
        const int item = items[listed];
        if (item < 0 || item >= static_cast<int>(TaisyakuItems))
            continue;
        const int m = mergedOf(item);
        if (m >= 0 && merged[static_cast<std::size_t>(m)] >= 0) {
            out.columns[static_cast<std::size_t>(merged[static_cast<std::size_t>(m)])].listed.push_back(
                listed);
            continue;
        }
        BalancePlColumn c;
        c.width = out.itemWidth;
        c.listed = {listed};
        if (m == 0) {
            c.members = {15, 16};
            c.headings = {{QStringLiteral("資本剰余金"), One, Points}};
        } else if (m == 1) {
            c.members = {17, 18, 19};
            c.headings = {{QStringLiteral("利益剰余金"), One, Points}};
        } else {
            c.members = {item};
            const ColumnHeading h = TaisyakuHeading(item);
            if (h.lower.isEmpty())
                c.headings = {{h.upper, One, Points}};
            else
                c.headings = {{h.upper, Upper, Points}, {h.lower, Lower, Points}};
        }
        if (m >= 0)
            merged[static_cast<std::size_t>(m)] = static_cast<int>(out.columns.size());
        out.columns.push_back(std::move(c));
    }
    CloseItemGroups(out, closingGroup);
    // 資本の部 stands over the capital and the two merged columns, not over the discounted bills.
    LabelItemColumns(out, QStringLiteral("資産の部"), 0, 6);
    LabelItemColumns(out, QStringLiteral("負債の部"), 7, 13);
    LabelItemColumns(out, QStringLiteral("資本の部"), 14, 19);
    return out;
}

} // namespace nv
