#pragma once

// The layouts of the completed-construction, works-choice, technical-staff and employee-count
// reports (kinds 0, 5, 6 and 7), one maker per report: each family names its own.

#include "reports/pages/sim_report_request.h"

#include <memory>

namespace nv {

// Each maker lays out a request of its own kind; nullptr for another kind or without the records
// (or, for the technical staff, the data) it reads.
std::unique_ptr<SimReportLayout> MakeKojidakaReport(const SimReportRequest& request);
std::unique_ptr<SimReportLayout> MakeKojiSelReport(const SimReportRequest& request);
std::unique_ptr<SimReportLayout> MakeGijyutuReport(const SimReportRequest& request);
std::unique_ptr<SimReportLayout> MakeSyokuinReport(const SimReportRequest& request);

} // namespace nv
