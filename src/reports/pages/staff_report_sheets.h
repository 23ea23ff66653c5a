#pragma once

// The printed reports of the technical-staff (kind 6) and employee-count (kind 7) simulations:
// two blocks side by side on every page, from the records and P column the result windows show.

#include "model/working_data.h"
#include "reports/pages/trade_report_sheets.h"
#include "simulation/core/simulation_state.h"

#include <cstdint>
#include <vector>

namespace nv {

// Technical staff: the chosen reassignment and the roster with each line's trade numbers after
// and before.
struct GijyutuReportData {
    const SimulationState* state = nullptr;
    const WorkingData* work = nullptr; // the roster's names and its page count
};
std::int32_t GijyutuReportPageCount(const GijyutuReportData& data, const ReportOptions& options);
ReportSheet GijyutuReportSheet(const GijyutuReportData& data, const ReportOptions& options,
                               std::int32_t page);

// Employee count: the cases in rank order with the P of `trade` that the result window worked out
// (SyokuinPColumn), one per case.
struct SyokuinReportData {
    const SyokuinSimSetData* set = nullptr;
    const std::vector<SyokuinSimCaseData>* cases = nullptr;
    const std::vector<std::int16_t>* p = nullptr;
    int trade = 0; // the trade slot of the P column
};
std::int32_t SyokuinReportPageCount(const SyokuinReportData& data, const ReportOptions& options);
ReportSheet SyokuinReportSheet(const SyokuinReportData& data, const ReportOptions& options,
                               std::int32_t page);

} // namespace nv
