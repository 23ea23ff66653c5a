#pragma once

// The balance-sheet and profit-and-loss reports (kinds 1 and 2).

#include "reports/pages/sim_report_request.h"

#include <memory>

namespace nv {

// The layout of the request's kind when it is one of these; nullptr otherwise.
std::unique_ptr<SimReportLayout> MakeBalancePlReport(const SimReportRequest& request);

} // namespace nv
