#include "reports/pages/asset_sale_reports.h"

namespace nv {

std::unique_ptr<SimReportLayout> MakeAssetSaleReport(const SimReportRequest& /*request*/) {
    return nullptr;
}

} // namespace nv
