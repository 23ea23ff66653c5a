#pragma once

// The completed-construction amount report (PrtSimKojidaka): five trade groups of change, P,
// grade and trade rank beside the overall rank, the current amounts and P inside the heading.

#include "reports/pages/sim_report_layout.h"

namespace nv {

struct KojidakaSimSetData;
struct KojidakaSimCaseData;

class KojidakaReport final : public SimReportLayout {
public:
    // `filterOn`: the result window lists only the cases whose total amount stays.
    KojidakaReport(const KojidakaSimSetData& set, const std::vector<KojidakaSimCaseData>& cases,
                   bool filterOn);
    std::int32_t kind() const override;
    std::int32_t pageCount(const SimReportContext& context) const override;
    QSizeF logicalPage(const SimReportContext& context) const override;
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override;

private:
    const KojidakaSimSetData& m_set;
    const std::vector<KojidakaSimCaseData>& m_cases;
    std::vector<std::int32_t> m_listed; // case indexes in print order
    bool m_filterOn;
};

} // namespace nv
