#include "reports/pages/trade_report_layouts.h"

#include "model/review_model.h"
#include "reports/pages/kojidaka_report.h"
#include "reports/pages/kojisel_report.h"
#include "reports/pages/staff_reports.h"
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
    case SimKinds::KojiSel:
        return std::make_unique<KojiSelReport>(s.KojiSelSimSet, s.KojiSelSimCases, request.tax,
                                               request.retainedTax);
    case SimKinds::Gijyutu:
        if (request.model == nullptr) {
            return nullptr;
        }
        return std::make_unique<GijyutuReport>(s, request.model->work);
    case SimKinds::Syokuin:
        return std::make_unique<SyokuinReport>(s, request.tradeSlot, ReportCasePs(request));
    default:
        return nullptr;
    }
}

} // namespace nv
