#pragma once

// The works-choice report (PrtSimKojiSel): per trade that has works its P (and grade), the tax
// change, a completed (○) or open (×) mark per valid work and the changes of the nine items.

#include "reports/pages/sim_report_layout.h"

#include <vector>

namespace nv {

struct KojiSelSimSetData;
struct KojiSelSimCaseData;

class KojiSelReport final : public SimReportLayout {
public:
    // `tax`: the current tax the result window shows (thousand yen); `retainedTax`: RyuhoTaxOn.
    KojiSelReport(const KojiSelSimSetData& set, const std::vector<KojiSelSimCaseData>& cases,
                  std::int64_t tax, bool retainedTax);
    std::int32_t kind() const override;
    std::int32_t pageCount(const SimReportContext& context) const override;
    QSizeF logicalPage(const SimReportContext& context) const override;
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override;

private:
    const KojiSelSimSetData& m_set;
    const std::vector<KojiSelSimCaseData>& m_cases;
    std::int64_t m_tax;
    bool m_retainedTax;
};

} // namespace nv
