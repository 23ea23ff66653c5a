#pragma once

// The technical-staff report (PrtSimGijyutu: the chosen reassignment and the roster with each
// line's trades after and before) and the employee-count report (PrtSimSyokuin: the ranked cases
// with P for the result window's trade).  Both print two blocks side by side.

#include "reports/pages/sim_report_layout.h"

#include <optional>
#include <vector>

namespace nv {

struct SimulationState;
struct WorkingData;

class GijyutuReport final : public SimReportLayout {
public:
    GijyutuReport(const SimulationState& state, const WorkingData& work);
    std::int32_t kind() const override;
    std::int32_t pageCount(const SimReportContext& context) const override;
    // Tall enough for both roster blocks: the whole drawing fits the paper.
    QSizeF logicalPage(const SimReportContext& context) const override;
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override;

private:
    const SimulationState& m_state;
    const WorkingData& m_work;
};

class SyokuinReport final : public SimReportLayout {
public:
    // `tradeSlot`: the trade of the P column; `casePs`: P per case in rank order as the result
    // window worked it out (a missing value prints the P of the row before).
    SyokuinReport(const SimulationState& state, int tradeSlot,
                  std::vector<std::optional<std::int32_t>> casePs);
    std::int32_t kind() const override;
    std::int32_t pageCount(const SimReportContext& context) const override;
    QSizeF logicalPage(const SimReportContext& context) const override;
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override;

private:
    const SimulationState& m_state;
    int m_tradeSlot;
    std::vector<std::optional<std::int32_t>> m_casePs;
};

} // namespace nv
