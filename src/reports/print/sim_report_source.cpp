#include "reports/print/sim_report_source.h"

#include "frame/print/print_canvas.h"
#include "reports/pages/sim_report_frame.h"

#include <algorithm>
#include <cmath>

namespace nv {

namespace {

// Lines and boxes take whole twips, halves to the even neighbour.
int Whole(double twips) {
    return static_cast<int>(std::nearbyint(twips));
}

// A figure in its cell, placed at its row's size and fitted by the canvas's one rule of figures in
// cells: on the same baseline, at the largest size that keeps it 1 mm inside the left rule.
void DrawFigureInCell(PrintCanvas& canvas, const ReportText& t, double scale) {
    canvas.setFontSize(t.points * scale);
    double top = t.y;
    if (t.middleHeight > 0) {
        // Integer halving of the rounded gap, as the layouts measured it.
        top += std::trunc(std::nearbyint(t.middleHeight - canvas.TextHeight(t.text) / scale) / 2.0);
    }
    canvas.PrtFigureInCell(t.text, static_cast<float>(t.cellLeft), static_cast<float>(t.cellRight),
                           static_cast<float>(top), static_cast<float>(t.cellRight - t.x));
}

void DrawText(PrintCanvas& canvas, const ReportText& t, double scale) {
    if (t.text.isEmpty() || scale <= 0) {
        return;
    }
    canvas.setFontBold(t.bold);
    if (t.inCell()) {
        DrawFigureInCell(canvas, t, scale);
        return;
    }
    canvas.setFontSize(t.points * scale);
    // A heading wider than its span prints as small as it must to stay inside it.
    if (t.fitWidth > 0 && canvas.TextWidth(t.text) / scale > t.fitWidth)
        canvas.setFontSize(canvas.FittingSize(t.text, t.fitWidth * scale));
    double y = t.y;
    if (t.bottomOnY) {
        y -= canvas.TextHeight(QStringLiteral("A")) / scale;
    } else if (t.middleHeight > 0) {
        // Integer halving of the rounded gap, as the layouts measured it.
        y += std::trunc(std::nearbyint(t.middleHeight - canvas.TextHeight(t.text) / scale) / 2.0);
    }
    switch (t.anchor) {
    case TextAnchor::Left:
        canvas.PrtText(t.text, static_cast<float>(t.x), static_cast<float>(y));
        break;
    case TextAnchor::Right:
        canvas.PrtTextRight(t.text, static_cast<float>(t.x), static_cast<float>(y));
        break;
    case TextAnchor::Center:
        canvas.PrtTextCenter(t.text, static_cast<float>(t.x), static_cast<float>(y),
                             static_cast<float>(t.width));
        break;
    }
}

} // namespace

void DrawReportPage(PrintCanvas& canvas, const ReportPage& page, double scale) {
    canvas.PrtScale = scale;
    canvas.setFontName(QStringLiteral("ＭＳ ゴシック"));
    for (const ReportBox& b : page.boxes) {
        canvas.setPenWidth(ReportPenTwips(b.pen));
        canvas.PrtBox(Whole(b.x), Whole(b.y), Whole(b.width), Whole(b.height), true);
    }
    for (const ReportLine& l : page.lines) {
        canvas.setPenWidth(ReportPenTwips(l.pen));
        canvas.PrtLine(Whole(l.x), Whole(l.y), Whole(l.dx), Whole(l.dy), true);
    }
    for (const ReportText& t : page.texts) {
        DrawText(canvas, t, scale);
    }
    canvas.setFontBold(false);
}

SimReportSource::SimReportSource(std::int32_t kind, std::unique_ptr<SimReportLayout> layout,
                                 SimReportContext context, bool landscape)
    : m_kind(kind), m_layout(std::move(layout)), m_context(context), m_landscape(landscape) {}

SimReportSource::~SimReportSource() = default;

void SimReportSource::applySettings(const SimReportSettings& settings) {
    if (m_kind >= 0 && m_kind < SimPrintCount) {
        m_context.rows = std::max(1, settings.rows[static_cast<std::size_t>(m_kind)]);
    }
    m_context.rankView = settings.rankView;
    m_context.useTables2006 = settings.useTables2006;
    m_context.rankTables = settings.rankTables;
}

int SimReportSource::pageCount() const {
    return m_layout ? std::max(1, m_layout->pageCount(m_context)) : 1;
}

QPageLayout::Orientation SimReportSource::orientation(int /*page*/) const {
    return m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void SimReportSource::drawPage(PrintCanvas& canvas, int page) {
    const TargetPage& target = canvas.page();
    canvas.PrtMarginLeft = target.MarginLeft;
    canvas.PrtMarginTop = target.MarginTop;
    const QSizeF logical = m_layout ? m_layout->logicalPage(m_context) : QSizeF();
    m_lastScale = SimReportScale(logical, target.PageWidth, target.PageHeight, target.MarginLeft,
                                 target.MarginTop, target.MarginRight, target.MarginBottom);
    canvas.PrtScale = m_lastScale;
    if (!m_layout || m_lastScale <= 0) {
        return; // a kind without a layout: a blank page
    }
    ReportPage laidOut;
    m_layout->layoutPage(laidOut, page, m_context);
    DrawReportPage(canvas, laidOut, m_lastScale);
}

} // namespace nv
