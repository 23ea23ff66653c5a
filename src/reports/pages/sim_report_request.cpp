#include "reports/pages/sim_report_request.h"

#include "model/rank_tables.h"
#include "reports/pages/asset_sale_reports.h"
#include "reports/pages/balance_pl_reports.h"
#include "reports/pages/statement_reports.h"
#include "reports/pages/trade_report_layouts.h"
#include "simulation/models/case_list.h"

namespace nv {

namespace {

// More cases than any run keeps.
constexpr std::int64_t CaseLimit = 1'000'000;

SimReportService*& Installed() {
    static SimReportService* service = nullptr;
    return service;
}

} // namespace

QString ReportGrade(const SimReportContext& context, int tradeIndex, int p) {
    if (context.rankTables == nullptr || tradeIndex < 0) {
        return {};
    }
    return GetRank(*context.rankTables, tradeIndex, p);
}

std::vector<std::optional<std::int32_t>> ReportCasePs(const SimReportRequest& request) {
    if (!request.casePs.empty() || request.cases == nullptr) {
        return request.casePs;
    }
    const SimCaseList& cases = *request.cases;
    std::vector<std::optional<std::int32_t>> ps;
    for (int row = 0; row < cases.rowCount(); ++row) {
        const std::int64_t c = cases.caseOfRow(row);
        if (c < 0 || c >= CaseLimit) {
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

std::unique_ptr<SimReportLayout> MakeSimReportLayout(const SimReportRequest& request) {
    // Each kind's layout; a kind without one prints blank pages.
    if (auto layout = MakeTradeReportLayout(request)) {
        return layout;
    }
    if (auto layout = MakeBalancePlReport(request)) {
        return layout;
    }
    if (auto layout = MakeStatementReport(request)) {
        return layout;
    }
    return MakeAssetSaleReport(request);
}

SimReportService* CurrentSimReportService() {
    return Installed();
}

void InstallSimReportService(SimReportService* service) {
    Installed() = service;
}

bool RequestSimReport(QObject* owner, const SimReportRequest& request, SimReportAction action) {
    if (Installed() == nullptr) {
        return false;
    }
    Installed()->open(owner, request, action);
    return true;
}

bool RequestOmakaseReport(QObject* owner, const OmakaseReportRequest& request, SimReportAction action) {
    if (Installed() == nullptr) {
        return false;
    }
    Installed()->openOmakase(owner, request, action);
    return true;
}

} // namespace nv
