#pragma once

// The layouts of the completed-construction, works-choice, technical-staff and employee-count
// reports (kinds 0, 5, 6 and 7).

#include "reports/pages/sim_report_request.h"

#include <memory>

namespace nv {

// The layout of the request's kind when it is one of these four; nullptr otherwise.
std::unique_ptr<SimReportLayout> MakeTradeReportLayout(const SimReportRequest& request);

} // namespace nv
