#pragma once

// The balance-sheet and profit-and-loss reports (kinds 1 and 2): of a single simulation, from its
// result window's case list, and of the sub-simulation selected in the full-automatic result
// window, from that code's result grid.  Both print the same page.

#include "automatic/core/omakase_result_grid.h"
#include "reports/pages/sim_report_request.h"

#include <QString>

#include <memory>

namespace nv {

struct OmakaseReportContext;

// The layout of the request's kind when it is one of these; nullptr otherwise (and without the
// result window's case list and records).
std::unique_ptr<SimReportLayout> MakeBalancePlReport(const SimReportRequest& request);

// The report of full-automatic code `code` ("t0003", "s1001") from its result grid (with the P
// column of the context's trade); nullptr for a code of another family.
std::unique_ptr<SimReportLayout> MakeBalancePlGridReport(const OmakaseReportContext& context,
                                                         const QString& code, const OmakaseResultGrid& grid);

} // namespace nv
