/*
 * Chooses what the preview of the full-automatic result shows. The whole document is always an
 * OmakaseReportSource over all the listed codes. For a selected code, the single simulation's
 * layout is tried first, and the same kind of source over that one code is the fallback, so a
 * source comes back either way.
 */
#include "reports/print/omakase_preview_sources.h"

#include "reports/print/omakase_report_source.h"
#include "reports/print/sim_report_source.h"
#include "simulation/core/simulation_records.h"

namespace nv {

std::unique_ptr<SimPreviewSource> MakeOmakaseWholeSource(const OmakaseReportRequest& request) {
    return std::make_unique<OmakaseReportSource>(
        std::make_shared<OmakaseReport>(request.codes, request.context, request.writeP, request.loader),
        true);
}

std::unique_ptr<SimPreviewSource> MakeOmakaseSelectedSource(const OmakaseReportRequest& request,
                                                            const AppOptionsData& options) {
    const int kind = OmakaseKindOfCode(request.selectedCode);
    // The kind is tested before it indexes the settings. One outside the range gives portrait.
    const bool landscape =
        kind >= 0 && kind < SimPrintCount && options.SimPrint[static_cast<std::size_t>(kind)].SimOrient == 1;
    if (std::unique_ptr<SimReportLayout> layout = MakeOmakaseSelectedLayout(request)) {
        SimReportContext context;
        // The kind is not tested again here, so a layout must only be returned for a kind that has
        // an entry in rows.
        context.rows = std::max(1, request.context.rows[static_cast<std::size_t>(kind)]);
        context.rankView = request.context.rankView;
        context.useTables2006 = request.context.useTables2006;
        return std::make_unique<SimReportSource>(kind, std::move(layout), context, landscape);
    }
    // Without what the single simulation's report reads, the code's pages of the full-automatic
    // report.
    auto source = std::make_unique<OmakaseReportSource>(
        std::make_shared<OmakaseReport>(std::vector<QString>{request.selectedCode}, request.context,
                                        request.writeP, request.loader),
        false);
    // Overrides the orientation the report would choose for itself.
    source->setLandscape(landscape);
    return source;
}

} // namespace nv
