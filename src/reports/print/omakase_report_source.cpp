#include "reports/print/omakase_report_source.h"

#include "frame/print/print_canvas.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/print/sim_report_source.h"

#include <algorithm>

namespace nv {

OmakaseReportSource::OmakaseReportSource(std::shared_ptr<OmakaseReport> report)
    : m_report(std::move(report)) {}

int OmakaseReportSource::pageCount() const {
    return std::max(1, m_report->pageCount());
}

QPageLayout::Orientation OmakaseReportSource::orientation(int /*page*/) const {
    return m_report->landscape() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void OmakaseReportSource::drawPage(PrintCanvas& canvas, int page) {
    const TargetPage& target = canvas.page();
    canvas.PrtMarginLeft = target.MarginLeft;
    canvas.PrtMarginTop = target.MarginTop;
    m_lastScale =
        SimReportScale(m_report->logicalPage(page), target.PageWidth, target.PageHeight, target.MarginLeft,
                       target.MarginTop, target.MarginRight, target.MarginBottom);
    canvas.PrtScale = m_lastScale;
    if (m_lastScale <= 0)
        return; // past the document: a blank page
    ReportPage laidOut;
    m_report->layoutPage(laidOut, page);
    DrawReportPage(canvas, laidOut, m_lastScale);
}

} // namespace nv
