#pragma once

// The fixed-asset sale and sale-selection reports (kinds 8 and 9).

#include "reports/pages/sim_report_request.h"

#include <memory>

namespace nv {

// The layout of the request's kind when it is one of these; nullptr otherwise.
std::unique_ptr<SimReportLayout> MakeAssetSaleReport(const SimReportRequest& request);

} // namespace nv
