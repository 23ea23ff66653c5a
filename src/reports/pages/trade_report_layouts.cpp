#include "reports/pages/trade_report_layouts.h"

#include "model/review_model.h"
#include "reports/pages/kojidaka_report.h"
#include "reports/pages/kojisel_report.h"
#include "reports/pages/staff_reports.h"
#include "simulation/core/simulation_state.h"
#include "simulation/models/case_list.h"

#include <optional>
#include <vector>

namespace nv {

namespace {
// More cases than any employee-count run keeps.
constexpr std::int64_t SyokuinCaseLimit = 1'000'000;
} // namespace

namespace {

// P of each employee-count case (by case index) as the result window worked it out: given with the
// request, or read from the case list of the result window and its P column.
std::vector<std::optional<std::int32_t>> SyokuinCasePs(const SimReportRequest& request) {
    if (!request.casePs.empty() || request.cases == nullptr) {
        return request.casePs;
    }
    const SimCaseList& cases = *request.cases;
    std::vector<std::optional<std::int32_t>> ps;
    for (int row = 0; row < cases.rowCount(); ++row) {
        const std::int64_t c = cases.caseOfRow(row);
        if (c < 0 || c >= SyokuinCaseLimit) {
            continue;
        }
        if (ps.size() <= static_cast<std::size_t>(c)) {
            ps.resize(static_cast<std::size_t>(c) + 1);
        }
        if (const std::optional<int> p = cases.p(row)) {
            ps[static_cast<std::size_t>(c)] = *p;
        }
    }
    return ps;
}

} // namespace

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
        return std::make_unique<SyokuinReport>(s, request.tradeSlot, SyokuinCasePs(request));
    default:
        return nullptr;
    }
}

} // namespace nv
