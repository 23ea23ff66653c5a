// The profit-and-loss report's numbers and columns: the tax column of the cost-change variant,
// then the eleven items under 売上高, 売上原価, 営業外収益 and 営業外費用, the single items
// carrying their headings in the upper band.

#include "reports/pages/balance_pl_page.h"
#include "reports/pages/statement_headings.h"
#include "simulation/core/simulation_records.h"

#include <array>

namespace nv {

BalancePlPlan SonekiPlan() {
    BalancePlPlan p;
    p.kind = SimKinds::Soneki;
    p.left = 284;
    p.fixedWidth = 793.8;
    p.titleTopWide = 170.1;
    p.titleTopNarrow = 170.1;
    p.unitBottom = 850.5;
    // The narrow form's page number on a line of its own right above the unit line (12 points
    // take 258 twips in the report face).
    p.narrowPageBottom = 850.5 - 260;
    p.unitGap = QStringLiteral("　　");
    p.headerPoints = 10;
    p.headerUpper = 1495.8491;
    p.headerLower = 1705.1237;
    p.headerOne = 1609.2491;
    // The current row's values in the middle of its band (1960 to 2209): lower, the commas of
    // its amounts ran into the rule under it.
    p.currentY = 1966.2;
    p.firstRowY = 2265.42;
    p.boxTop = 907;
    p.thickRule = 1960;
    p.bandRule = 1439;
    p.currentRule = 2209;
    p.firstRowRule = 2237.07;
    p.shortRows = 3;
    p.shortTrim = 0;
    p.footnoteX = 283.5;
    p.footnoteBase = 907.2;
    return p;
}

namespace {

// Where an item's heading stands: its size, and the top of its one line or of its two.
struct Placement {
    double points;
    double upper;
    double lower;
};

constexpr double UpperBand = 992.25;
constexpr double UpperBandLower = 1201.5245;

constexpr std::array<Placement, 11> Placements{{{8, 1628.8363, 0},
                                                {8, 1628.8363, 0},
                                                {8, 1495.8491, 1705.1237},
                                                {10, 1628.8363, 0},
                                                {10, UpperBand, UpperBandLower},
                                                {8, 1628.8363, 0},
                                                {10, 1495.8491, 1705.1237},
                                                {10, 1628.8363, 0},
                                                {10, 1495.8491, 1705.1237},
                                                {10, 1077.3, 0},
                                                {10, 1077.3, 0}}};

int groupOf(int item) {
    const std::span<const ItemGroup> groups = SonekiItemGroups();
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (item >= groups[g].from && item <= groups[g].to)
            return static_cast<int>(g);
    return -1;
}

} // namespace

BalancePlColumns SonekiColumns(const std::vector<int>& items, double taxWidth, bool retainedTax) {
    BalancePlColumns out;
    out.itemWidth = items.size() > 9 ? 1417.5 : 1701;
    out.groupTop = 1077.3;
    out.groupPoints = 10;
    if (taxWidth > 0) {
        BalancePlColumn tax;
        tax.width = taxWidth;
        tax.tax = true;
        tax.closesGroup = true;
        tax.headings = {
            {QStringLiteral("税額"), UpperBand, 10},
            {retainedTax ? QStringLiteral("(留保金課税あり)") : QStringLiteral("(留保金課税なし)"),
             UpperBandLower, 8}};
        out.columns.push_back(std::move(tax));
    }
    for (std::size_t listed = 0; listed < items.size(); ++listed) {
        const int item = items[listed];
        if (item < 0 || item >= static_cast<int>(SonekiItems))
            continue;
        BalancePlColumn c;
        c.width = out.itemWidth;
        c.members = {item};
        c.listed = {listed};
        const Placement& place = Placements[static_cast<std::size_t>(item)];
        const ColumnHeading h = SonekiHeading(item);
        c.headings = {{h.upper, place.upper, place.points}};
        if (!h.lower.isEmpty())
            c.headings.push_back({h.lower, place.lower, place.points});
        out.columns.push_back(std::move(c));
    }
    CloseItemGroups(out, groupOf);
    for (const ItemGroup& g : SonekiItemGroups())
        if (g.label != nullptr)
            LabelItemColumns(out, QString::fromUtf16(g.label), g.from, g.to);
    return out;
}

} // namespace nv
