#pragma once

// The reports of the technical-staff (PrtSimGijyutu) and employee-count (PrtSimSyokuin)
// simulations: two blocks side by side on every page.

#include "reports/pages/sim_report_layout.h"

#include <optional>
#include <vector>

namespace nv {

struct SimulationState;
struct WorkingData;
struct SyokuinSimSetData;
struct SyokuinSimCaseData;

// The chosen reassignment: the trades whose Z changes, then the whole roster with each line's
// trade numbers after and before.
class GijyutuReport final : public SimReportLayout {
public:
    GijyutuReport(const SimulationState& state, const WorkingData& work);
    std::int32_t kind() const override;
    std::int32_t pageCount(const SimReportContext& context) const override;
    // The roster blocks reach further down than the height once given to this kind's page; the
    // page holds them all, so the fit to the paper keeps the lowest lines on it.
    QSizeF logicalPage(const SimReportContext& context) const override;
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override;

private:
    const SimulationState& m_state;
    const WorkingData& m_work;
};

// The ranked employee counts with the P of one trade as the result window worked it out (a case
// without P prints the P of the case before).
class SyokuinReport final : public SimReportLayout {
public:
    SyokuinReport(const SyokuinSimSetData& set, const std::vector<SyokuinSimCaseData>& cases,
                  std::vector<std::optional<std::int32_t>> casePs, int trade);
    std::int32_t kind() const override;
    std::int32_t pageCount(const SimReportContext& context) const override;
    QSizeF logicalPage(const SimReportContext& context) const override;
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override;

private:
    std::optional<std::int32_t> pOfCase(std::int64_t index) const;

    const SyokuinSimSetData& m_set;
    const std::vector<SyokuinSimCaseData>& m_cases;
    std::vector<std::optional<std::int32_t>> m_p;
    int m_trade;
};

} // namespace nv
