#include "reports/pages/statement_reports.h"

namespace nv {

std::unique_ptr<SimReportLayout> MakeStatementReport(const SimReportRequest& /*request*/) {
    return nullptr;
}

} // namespace nv
