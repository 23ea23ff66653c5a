#include "reports/print/omakase_preview_sources.h"

#include "reports/pages/balance_pl_reports.h"
#include "reports/print/omakase_report_source.h"
#include "reports/print/sim_report_source.h"
#include "simulation/core/simulation_records.h"

namespace nv {

std::unique_ptr<SimPreviewSource> MakeOmakaseWholeSource(const OmakaseReportRequest& request) {
    return std::make_unique<OmakaseReportSource>(
        std::make_shared<OmakaseReport>(request.codes, request.context, request.writeP, request.loader),
        true);
}

namespace {

// A balance-sheet or profit-and-loss code prints as that simulation's own report, drawn from the
// code's grid; nullptr for the other codes or a grid that cannot be had.
std::unique_ptr<SimPreviewSource> StatementSelectedSource(const OmakaseReportRequest& request, int kind,
                                                          bool landscape) {
    if (kind != SimKinds::Taisyaku && kind != SimKinds::Soneki)
        return nullptr;
    const std::optional<OmakaseResultGrid> grid =
        LoadOmakaseGrid(request.selectedCode, request.loader, request.writeP);
    if (!grid)
        return nullptr;
    std::unique_ptr<SimReportLayout> layout =
        MakeBalancePlGridReport(request.context, request.selectedCode, *grid);
    if (!layout)
        return nullptr;
    SimReportContext context;
    context.rows = std::max(1, request.context.rows[static_cast<std::size_t>(kind)]);
    context.rankView = request.context.rankView;
    context.useTables2006 = request.context.useTables2006;
    return std::make_unique<SimReportSource>(kind, std::move(layout), context, landscape);
}

} // namespace

std::unique_ptr<SimPreviewSource> MakeOmakaseSelectedSource(const OmakaseReportRequest& request,
                                                            const AppOptionsData& options) {
    const int kind = OmakaseKindOfCode(request.selectedCode);
    const bool landscape =
        kind >= 0 && kind < SimPrintCount && options.SimPrint[static_cast<std::size_t>(kind)].SimOrient == 1;
    if (auto statement = StatementSelectedSource(request, kind, landscape))
        return statement;
    auto source = std::make_unique<OmakaseReportSource>(
        std::make_shared<OmakaseReport>(std::vector<QString>{request.selectedCode}, request.context,
                                        request.writeP, request.loader),
        false);
    source->setLandscape(landscape);
    return source;
}

} // namespace nv
