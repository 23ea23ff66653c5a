#pragma once

// The fixed-asset sale report (PrtSimKotei, kind 8: how each case uses the proceeds) and the
// sale-selection report (PrtSimKoteiSel, kind 9: which candidate assets each case sells, ○ or ×,
// and the changes of six statement amounts).  Neither kind runs in the full-automatic simulation,
// so both read their own result window's list.

#include "reports/pages/asset_sale_layout.h"
#include "reports/pages/sim_report_request.h"

#include <memory>

namespace nv {

class AssetSaleReport final : public AssetSaleLayout {
public:
    AssetSaleReport(const KoteiSimSetData& set, const std::vector<KoteiSimCaseData>& cases,
                    const SimCaseList* list, int trade, Decimal tax, bool retainedTax);
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override;
};

class SaleSelectionReport final : public AssetSaleLayout {
public:
    SaleSelectionReport(const KoteiSimSetData& set, const std::vector<KoteiSimCaseData>& cases,
                        const SimCaseList* list, int trade, Decimal tax, bool retainedTax);
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override;
};

// Each maker lays out a request of its own kind (the asset sale, the sale selection); nullptr for
// another kind or without the records.
std::unique_ptr<SimReportLayout> MakeAssetSaleReport(const SimReportRequest& request);
std::unique_ptr<SimReportLayout> MakeSaleSelectionReport(const SimReportRequest& request);

} // namespace nv
