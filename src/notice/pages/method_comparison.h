#pragma once

// Page 4 of the result notice: P of every applied trade under the eight combinations of the three
// method switches (X1 average, X2 equity, staff), which columns lack data for their method, each
// row's maximum, and the adoption of a column.

#include "notice/pages/notice_data.h"
#include "notice/pages/page_grid.h"

#include <array>
#include <optional>

namespace nv {

// The three switches of the base review record: 1 the first choice, 2 the second.
struct MethodSwitches {
    std::uint8_t X1Average = 1;     // 1 two-year, 2 three-year
    std::uint8_t EquityAverage = 1; // 1 at the review date, 2 two-period average
    std::uint8_t StaffAverage = 1;  // 1 at the review date, 2 two-period average
    friend bool operator==(const MethodSwitches&, const MethodSwitches&) = default;
};

inline constexpr int MethodColumns = 8;

// The switches of column 1..8 and the column of a set of switches.
MethodSwitches SwitchesOfColumn(int column);
int ColumnOfSwitches(const MethodSwitches& switches);
MethodSwitches CurrentSwitches(const CompanyData& company);
void ApplySwitches(CompanyData& company, const MethodSwitches& switches);

struct MethodComparison {
    // P per grid row 4..34 (index row - 4) and column 1..8 (index column - 1); nullopt for a trade
    // not applied.
    std::array<std::array<std::optional<std::int16_t>, MethodColumns>, 31> P{};
    // The P of a column rests on an X2 or W that no table row gave.
    std::array<bool, MethodColumns> missing{};
    // The column's method lacks data (its P is shown in the lacking-data colour).
    std::array<bool, MethodColumns> lacking{};
    int currentColumn = 1;
};

// Runs the eight recalculations on a copy of the working data with the company's switches set in
// turn; the company is left as it was.  `company` is changed during the run and restored.
MethodComparison CalcHikaku(CompanyData& company, const WorkingData& work, const ScoringTables& tables,
                            const CalcOptions& options);

// The page-4 grid: headings, P texts, maxima, lacking columns and the check mark.
PageGrid BuildHikakuGrid(const MethodComparison& comparison, const AppOptionsData& options);

// The change that selecting `column` (1..8) asks for: the switches to adopt, or nullopt when the
// column is the current one (nothing to do, the data stays unchanged).  The owner of the data
// applies it, recalculates and marks the data as changed; adopting the former column undoes it.
std::optional<MethodSwitches> AdoptColumn(const MethodComparison& comparison, int column);

} // namespace nv
