#pragma once

// The report frame (PrtSimPage): fits the logical page of a simulation report into the paper less
// the margins with one uniform scale and draws the layout's page on a print canvas.  The preview,
// the printer, the PDF and the test recorder all draw through it.

#include "reports/pages/sim_report_layout.h"
#include "reports/print/sim_preview_source.h"

#include <cstdint>
#include <memory>

namespace nv {

class PrintCanvas;

// Draws a laid-out page at `scale` (report twips to target twips) from the canvas's margin point.
void DrawReportPage(PrintCanvas& canvas, const ReportPage& page, double scale);

class SimReportSource final : public SimPreviewSource {
public:
    // `layout` may be null (a kind without a layout: one blank page).  `landscape`: SimOrient 1.
    SimReportSource(std::int32_t kind, std::unique_ptr<SimReportLayout> layout, SimReportContext context,
                    bool landscape);
    ~SimReportSource() override;

    std::int32_t kind() const { return m_kind; }
    const SimReportLayout* layout() const { return m_layout.get(); }
    const SimReportContext& context() const { return m_context; }
    void setContext(const SimReportContext& context) { m_context = context; }
    void setLandscape(bool landscape) override { m_landscape = landscape; }
    bool landscape() const override { return m_landscape; }
    // Every page is of the one kind.
    std::int32_t kindOfPage(int /*page*/) const override { return m_kind; }
    // The kind's rows per page, the grade columns and the rules of the footnote.
    void applySettings(const SimReportSettings& settings) override;

    int pageCount() const override;
    QPageLayout::Orientation orientation(int page) const override;
    // PrtSimPage at factor 1: the canvas's page and margins are the target's.
    void drawPage(PrintCanvas& canvas, int page) override;
    // The scale the last page was drawn at (SimPrtScale).
    double lastScale() const { return m_lastScale; }

private:
    std::int32_t m_kind;
    std::unique_ptr<SimReportLayout> m_layout;
    SimReportContext m_context;
    bool m_landscape;
    double m_lastScale = 1.0;
};

} // namespace nv
