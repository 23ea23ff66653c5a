#pragma once

// The appropriation, depreciation and debt-forgiveness reports (kinds 3, 4 and 10), one maker per report.

#include "reports/pages/sim_report_request.h"

#include <memory>

namespace nv {

// Each maker lays out a request of its own kind; nullptr for another kind or without the records.
std::unique_ptr<SimReportLayout> MakeRiekiReport(const SimReportRequest& request);
std::unique_ptr<SimReportLayout> MakeSyokyakuReport(const SimReportRequest& request);
std::unique_ptr<SimReportLayout> MakeSaimuReport(const SimReportRequest& request);

} // namespace nv
