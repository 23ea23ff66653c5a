#pragma once

// The printed reports of the completed-amount (kind 0) and works-choice (kind 5) simulations: one
// page as a sheet, from the same case records and lists the result windows show.

#include "model/rank_tables.h"
#include "reports/pages/report_sheet.h"
#include "simulation/core/simulation_state.h"

#include <cstdint>
#include <vector>

namespace nv {

struct ReportOptions {
    std::int32_t rows = 50;            // SimRow of the kind
    bool rankView = false;             // grade columns
    int useTables2006 = 1;             // edition named by the footnote
    const RankTables* ranks = nullptr; // for the grade letters; none: no letters
};

// Completed amount.  `listed`: the cases the result window lists when its filter is ticked (case
// indexes in rank order); nullptr when unfiltered (every case, as in the full-automatic report).
struct KojidakaReportData {
    const KojidakaSimSetData* set = nullptr;
    const std::vector<KojidakaSimCaseData>* cases = nullptr;
    const std::vector<std::int32_t>* listed = nullptr;
};
std::int32_t KojidakaReportPageCount(const KojidakaReportData& data, const ReportOptions& options);
ReportSheet KojidakaReportSheet(const KojidakaReportData& data, const ReportOptions& options,
                                std::int32_t page);

// Works choice.  `zeigaku`: the current tax the result window shows (thousand yen).
struct KojiSelReportData {
    const KojiSelSimSetData* set = nullptr;
    const std::vector<KojiSelSimCaseData>* cases = nullptr;
    std::int64_t zeigaku = 0;
    bool ryuhoTaxOn = false;
};
std::int32_t KojiSelReportPageCount(const KojiSelReportData& data, const ReportOptions& options);
ReportSheet KojiSelReportSheet(const KojiSelReportData& data, const ReportOptions& options,
                               std::int32_t page);

// The grade letter of P for an official trade code (a sub-trade takes its parent's table); ""
// without tables.
QString ReportGradeOfCode(const ReportOptions& options, std::int16_t code, int p);

} // namespace nv
