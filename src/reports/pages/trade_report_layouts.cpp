#include "reports/pages/trade_report_layouts.h"

#include "reports/pages/kojidaka_report.h"
#include "simulation/core/simulation_state.h"

namespace nv {

std::unique_ptr<SimReportLayout> MakeTradeReportLayout(const SimReportRequest& request) {
    if (request.state == nullptr) {
        return nullptr;
    }
    const SimulationState& s = *request.state;
    switch (request.kind) {
    case SimKinds::Kojidaka:
        return std::make_unique<KojidakaReport>(s.KojidakaSimSet, s.KojidakaSimCases, request.filterOn);
    default:
        return nullptr;
    }
}

} // namespace nv
