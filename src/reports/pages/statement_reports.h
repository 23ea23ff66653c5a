#pragma once

// The appropriation, depreciation and debt-forgiveness reports (kinds 3, 4 and 10).

#include "reports/pages/sim_report_request.h"

#include <memory>

namespace nv {

// The layout of the request's kind when it is one of these; nullptr otherwise.
std::unique_ptr<SimReportLayout> MakeStatementReport(const SimReportRequest& request);

} // namespace nv
