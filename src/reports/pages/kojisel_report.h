#pragma once

// The works-choice report (PrtSimKojiSel): P per trade that has works, the tax change, a mark per
// valid work (completed ○ or not ×) and the changes of the nine items.

#include "model/decimal.h"
#include "reports/pages/sim_report_layout.h"

#include <vector>

namespace nv {

struct KojiSelSimSetData;
struct KojiSelSimCaseData;

class KojiSelReport final : public SimReportLayout {
public:
    // `tax`: the result window's current tax (Zeigaku); `retainedTax`: RyuhoTaxOn.
    KojiSelReport(const KojiSelSimSetData& set, const std::vector<KojiSelSimCaseData>& cases, Decimal tax,
                  bool retainedTax);
    std::int32_t kind() const override;
    std::int32_t pageCount(const SimReportContext& context) const override;
    QSizeF logicalPage(const SimReportContext& context) const override;
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override;

private:
    const KojiSelSimSetData& m_set;
    const std::vector<KojiSelSimCaseData>& m_cases;
    Decimal m_tax;
    bool m_retainedTax;
    std::vector<int> m_shown; // positions in GyosyuList of the trades that have works
};

} // namespace nv
