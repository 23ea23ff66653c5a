#include "reports/pages/balance_pl_reports.h"

namespace nv {

std::unique_ptr<SimReportLayout> MakeBalancePlReport(const SimReportRequest& /*request*/) {
    return nullptr;
}

} // namespace nv
