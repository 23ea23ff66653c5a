#include "reports/print/omakase_preview_sources.h"

#include "reports/print/omakase_report_source.h"

namespace nv {

std::unique_ptr<SimPreviewSource> MakeOmakaseWholeSource(const OmakaseReportRequest& request) {
    return std::make_unique<OmakaseReportSource>(
        std::make_shared<OmakaseReport>(request.codes, request.context, request.writeP, request.loader),
        true);
}

std::unique_ptr<SimPreviewSource> MakeOmakaseSelectedSource(const OmakaseReportRequest& request,
                                                            const AppOptionsData& options) {
    auto source = std::make_unique<OmakaseReportSource>(
        std::make_shared<OmakaseReport>(std::vector<QString>{request.selectedCode}, request.context,
                                        request.writeP, request.loader),
        false);
    const int kind = OmakaseKindOfCode(request.selectedCode);
    if (kind >= 0 && kind < SimPrintCount)
        source->setLandscape(options.SimPrint[static_cast<std::size_t>(kind)].SimOrient == 1);
    return source;
}

} // namespace nv
