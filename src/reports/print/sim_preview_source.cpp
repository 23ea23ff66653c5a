/*
 * Builds the settings a simulation report is laid out with from the Session's and hands them to
 * the source's own applySettings, and names the preview tools such a report offers.
 */
#include "reports/print/sim_preview_source.h"

#include "frame/session/session.h"

#include <algorithm>

namespace nv {

void SimPreviewSource::takeSettings(const Session& session) {
    const AppSettings& settings = session.settings();
    SimReportSettings report;
    for (int kind = 0; kind < SimPrintCount; ++kind) {
        // A stored row count of 0 or less becomes 1, so applySettings gets at least one row for
        // each kind.
        report.rows[static_cast<std::size_t>(kind)] =
            std::max(1, settings.AppOptions.SimPrint[static_cast<std::size_t>(kind)].SimRow);
    }
    report.rankView = settings.AppOptions.RankView;
    report.useTables2006 = session.useTables2006();
    report.rankTables = &session.model().ranks;
    applySettings(report);
}

PreviewTools SimPreviewSource::previewTools() const {
    PreviewTools tools;
    tools.pageMoves = true;
    tools.printOptions = true;
    tools.rowsPerPage = true;
    tools.zoomLabel = QStringLiteral("ズーム");
    tools.jobPerCopy = false;
    return tools;
}

} // namespace nv
