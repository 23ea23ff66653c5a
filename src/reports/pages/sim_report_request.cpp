#include "reports/pages/sim_report_request.h"

#include "model/rank_tables.h"
#include "reports/pages/asset_sale_reports.h"
#include "reports/pages/balance_pl_reports.h"
#include "reports/pages/statement_reports.h"
#include "reports/pages/trade_report_layouts.h"

namespace nv {

namespace {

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
