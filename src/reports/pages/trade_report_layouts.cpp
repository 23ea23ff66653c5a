/*
 * Turns a report request into the layout object for it, for four kinds of simulation. Each maker
 * first tests the pointers it is about to dereference and the request's kind, and returns nullptr
 * if a test fails. Otherwise it builds the report from the simulation state plus the few request
 * settings that report takes, such as the filter or the tax figures.
 */
#include "reports/pages/trade_report_layouts.h"

#include "model/review_model.h"
#include "reports/pages/kojidaka_report.h"
#include "reports/pages/kojisel_report.h"
#include "reports/pages/staff_reports.h"
#include "simulation/core/simulation_state.h"

namespace nv {

std::unique_ptr<SimReportLayout> MakeKojidakaReport(const SimReportRequest& request) {
    if (request.state == nullptr || request.kind != SimKinds::Kojidaka)
        return nullptr;
    const SimulationState& s = *request.state;
    return std::make_unique<KojidakaReport>(s.KojidakaSimSet, s.KojidakaSimCases, request.filterOn);
}

std::unique_ptr<SimReportLayout> MakeKojiSelReport(const SimReportRequest& request) {
    if (request.state == nullptr || request.kind != SimKinds::KojiSel)
        return nullptr;
    const SimulationState& s = *request.state;
    return std::make_unique<KojiSelReport>(s.KojiSelSimSet, s.KojiSelSimCases, request.tax,
                                           request.retainedTax);
}

std::unique_ptr<SimReportLayout> MakeGijyutuReport(const SimReportRequest& request) {
    // The model is tested together with the state because its work data is dereferenced below.
    if (request.state == nullptr || request.model == nullptr || request.kind != SimKinds::Gijyutu)
        return nullptr;
    return std::make_unique<GijyutuReport>(*request.state, request.model->work);
}

std::unique_ptr<SimReportLayout> MakeSyokuinReport(const SimReportRequest& request) {
    if (request.state == nullptr || request.kind != SimKinds::Syokuin)
        return nullptr;
    return std::make_unique<SyokuinReport>(*request.state, request.tradeSlot, ReportCasePs(request));
}

} // namespace nv
