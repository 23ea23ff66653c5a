/*
 * Scores every column of method switches in turn and lays the results out as a grid. CalcHikaku
 * sets the switches on the company, runs the engine, copies each P out and puts the switches back;
 * BuildHikakuGrid then works from that result and the colour options alone. SwitchesOfColumn and
 * ColumnOfSwitches define the numbering that the calculation, the headings and AdoptColumn share,
 * so a change to one needs the same change in the other.
 */
#include "notice/pages/method_comparison.h"

#include "model/equity_average.h"
#include "model/numeric.h"
#include "model/staff_average.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "model/x1_average.h"

#include <memory>

namespace nv {

// The column less one acts as three binary digits: X1 is worth 4, equity 2 and staff 1. Column 7
// is above 4, so X1Average is 2; (7 - 1) % 4 is 2, so EquityAverage is 2; 7 is odd, so
// StaffAverage is 1.
MethodSwitches SwitchesOfColumn(int column) {
    MethodSwitches s;
    s.X1Average = column > 4 ? 2 : 1;
    const int inHalf = (column - 1) % 4; // 0..3
    s.EquityAverage = inHalf >= 2 ? 2 : 1;
    s.StaffAverage = column % 2 == 1 ? 1 : 2;
    return s;
}

// The inverse of SwitchesOfColumn: the switches of column 7 give 5 + 2 + 0 = 7. The sum stays
// within 1..8 for any input.
int ColumnOfSwitches(const MethodSwitches& s) {
    return (IsThreeYearAverage(s.X1Average) ? 5 : 1) + (IsTwoPeriodEquityAverage(s.EquityAverage) ? 2 : 0) +
           (IsTwoPeriodStaffAverage(s.StaffAverage) ? 1 : 0);
}

MethodSwitches CurrentSwitches(const CompanyData& company) {
    const ShinsaData& shinsa = company.ShinsaRecord[company.CurPeriod];
    return {shinsa.X1Average, shinsa.Base.EquityAverage, shinsa.Base.StaffAverage};
}

// Changes the switches only; scores computed earlier stay as they were until the engine runs
// again.
void ApplySwitches(CompanyData& company, const MethodSwitches& s) {
    ShinsaData& shinsa = company.ShinsaRecord[company.CurPeriod];
    shinsa.X1Average = s.X1Average;
    shinsa.Base.EquityAverage = s.EquityAverage;
    shinsa.Base.StaffAverage = s.StaffAverage;
}

MethodComparison CalcHikaku(CompanyData& company, const WorkingData& work, const ScoringTables& tables,
                            const CalcOptions& options) {
    MethodComparison result;
    const ShinsaData& shinsa = company.ShinsaRecord[company.CurPeriod];
    const PeriodInfoData& period = company.PeriodInfo[company.CurPeriod];

    // Lacking data.
    if (NumDec(shinsa.Kojidaka(SlotTotal, 2)).isZero()) {
        // Columns 5 to 8 are the ones with the three-year X1 average. The flag only picks a colour
        // later; their P is still calculated.
        for (int c = 5; c <= 8; ++c)
            result.lacking[static_cast<std::size_t>(c - 1)] = true;
    }
    const std::size_t form = period.CompanyForm == 1 ? 0 : 1;
    if (NumDec(shinsa.Base.Equity(form, 1)).isZero()) {
        // These are the columns whose (column - 1) % 4 is 2 or 3, the two-period equity average.
        for (int c : {3, 4, 7, 8})
            result.lacking[static_cast<std::size_t>(c - 1)] = true;
    }
    // The previous period stands one index higher. With CurPeriod above 1 this check is skipped
    // and the staff columns are not flagged.
    if (company.CurPeriod <= 1) {
        std::int64_t staff = 0;
        const GijyutuData& previous = company.GijyutuRecord[company.CurPeriod + 1u];
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t t = 0; t < 28; ++t)
                staff += previous.PersonCount(k, t);
        // Either a head count of zero or a zero Counts(1, 2) is enough to flag the even columns,
        // those with the two-period staff average.
        if (staff == 0 || period.Counts(1, 2) == 0) {
            for (int c : {2, 4, 6, 8})
                result.lacking[static_cast<std::size_t>(c - 1)] = true;
        }
    }

    // Must be read before the loop overwrites the switches; it also tells which column is in
    // force.
    const MethodSwitches kept = CurrentSwitches(company);
    result.currentColumn = ColumnOfSwitches(kept);
    // The engine writes into the working data (equity, staff counts): work on a copy.
    auto scratch = std::make_unique<WorkingData>(work);
    Scores scores;
    for (int c = 1; c <= MethodColumns; ++c) {
        ApplySwitches(company, SwitchesOfColumn(c));
        CalcAllScores(ScoreContext{company, *scratch, tables, options}, scores);
        const auto col = static_cast<std::size_t>(c - 1);
        result.missing[col] = PMissing(scores);
        const ShinsaBaseData& base = company.ShinsaRecord[company.CurPeriod].Base;
        for (int i = 0; i < TradeCount; ++i) {
            // Rows follow the display order, where a sub-trade comes directly after its parent.
            // Slot 4 is at row 5, so its sub-trade 29 goes to row 6.
            const auto row = static_cast<std::size_t>(DisplayIndex(i));
            const int sub = SubTradeOf(i);
            // A trade not applied keeps nullopt, which the grid shows as an empty cell; a
            // sub-trade follows its parent's flag.
            if (base.AppliedTrade[static_cast<std::size_t>(i)] != 0) {
                result.P[row][col] = scores.PScore[static_cast<std::size_t>(i)];
                if (sub >= 0)
                    result.P[row + 1][col] = scores.PScore[static_cast<std::size_t>(sub)];
            }
        }
    }
    ApplySwitches(company, kept);
    return result;
}

PageGrid BuildHikakuGrid(const MethodComparison& comparison, const AppOptionsData& options) {
    PageGrid g(35, 9, 4, 1);
    g.columnWidths.assign(9, 900);
    g.columnWidths[0] = 2100;
    g.rowHeights[0] = 360;
    for (int r = 1; r <= 3; ++r)
        g.rowHeights[static_cast<std::size_t>(r)] = 300;
    g.columnAlign.assign(9, CellAlign::Right);
    g.columnAlign[0] = CellAlign::Left;
    // Equal neighbours merge in these rows: one heading over all eight columns, then two groups of
    // four, then four pairs. Row 3 alternates from column to column, so it needs no flag.
    for (int r = 0; r <= 2; ++r)
        g.mergeRow[static_cast<std::size_t>(r)] = true;
    g.setText(1, 0, LoadResString(2451));
    g.setText(2, 0, LoadResString(2452));
    g.setText(3, 0, LoadResString(2453));
    for (int c = 1; c <= MethodColumns; ++c) {
        const MethodSwitches s = SwitchesOfColumn(c);
        g.setText(0, c, LoadResString(2450));
        g.setText(1, c, LoadResString(IsThreeYearAverage(s.X1Average) ? 2455 : 2454));
        g.setText(2, c, LoadResString(IsTwoPeriodEquityAverage(s.EquityAverage) ? 2458 : 2456));
        g.setText(3, c, LoadResString(s.StaffAverage == 1 ? 2457 : 2459));
    }
    // Row 4 takes string 4000 and row 34 takes 4030, so these strings have to follow the same
    // display order as the rows of P.
    for (int r = 4; r <= 34; ++r)
        g.setText(r, 0, LoadResString(4000 + r - 4));

    const ColourValue lacking = options.GColor[3];
    const ColourValue maximum = options.GColor[4];
    for (int r = 4; r <= 34; ++r) {
        const auto& row = comparison.P[static_cast<std::size_t>(r - 4)];
        // Columns flagged missing are left out, since their P is not shown. Ties all count: with
        // 700, 720 and 720 both 720 cells get the maximum colour.
        int best = 0;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c] && !comparison.missing[c] && *row[c] > best)
                best = *row[c];
        }
        for (int c = 1; c <= MethodColumns; ++c) {
            const auto col = static_cast<std::size_t>(c - 1);
            PageCell& cell = g.cell(r, c);
            cell.back = White;
            cell.fore = comparison.lacking[col] ? lacking : SystemColour::ButtonText;
            if (!row[col])
                continue;
            if (comparison.missing[col]) {
                cell.text = MissingScoreText();
                cell.missing = true;
                continue;
            }
            cell.text = QString::number(*row[col]);
            if (*row[col] == best)
                cell.back = maximum;
        }
    }
    g.fixedBack = options.GColor[2];
    if (comparison.currentColumn >= 1 && comparison.currentColumn <= MethodColumns)
        g.cell(3, comparison.currentColumn).marked = true;
    return g;
}

// A column outside 1..8, such as the label column 0, gives nullopt just as the current one does.
std::optional<MethodSwitches> AdoptColumn(const MethodComparison& comparison, int column) {
    if (column < 1 || column > MethodColumns || column == comparison.currentColumn)
        return std::nullopt;
    return SwitchesOfColumn(column);
}

} // namespace nv
