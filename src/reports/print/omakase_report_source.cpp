/*
 * Presents a full-automatic report to the preview as numbered pages. The report does the laying
 * out, while this source picks the orientation, passes on changed settings, and scales each page
 * to the target paper before drawing it.
 */
#include "reports/print/omakase_report_source.h"

#include "frame/print/print_canvas.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/print/sim_report_source.h"

#include <algorithm>

namespace nv {

OmakaseReportSource::OmakaseReportSource(std::shared_ptr<OmakaseReport> report, bool wholeDocument)
    : m_report(std::move(report)), m_whole(wholeDocument) {}

int OmakaseReportSource::pageCount() const {
    // A report without pages still counts as one.
    return std::max(1, m_report->pageCount());
}

bool OmakaseReportSource::landscape() const {
    // An orientation set from outside wins over the report's own.
    return m_landscape.value_or(m_report->landscape());
}

QPageLayout::Orientation OmakaseReportSource::orientation(int /*page*/) const {
    return landscape() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

std::int32_t OmakaseReportSource::kindOfPage(int page) const {
    // A page without a kind takes that of page 1. If there are no pages at all, the first code
    // with a known kind decides, and -1 means none has one.
    const int kind = m_report->kindOfPage(page);
    if (kind >= 0)
        return kind;
    if (m_report->pageCount() > 0)
        return m_report->kindOfPage(1);
    for (const QString& code : m_report->codes())
        if (OmakaseKindOfCode(code) >= 0)
            return OmakaseKindOfCode(code);
    return -1;
}

void OmakaseReportSource::applySettings(const SimReportSettings& settings) {
    // Works on a copy of the present context, so the fields that the settings don't cover keep
    // their values.
    OmakaseReportContext context = m_report->context();
    context.rows = settings.rows;
    context.rankView = settings.rankView;
    context.useTables2006 = settings.useTables2006;
    m_report->setContext(context);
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
