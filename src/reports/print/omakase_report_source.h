#pragma once

// The full-automatic report as a page source: every page of every sub-simulation that left a
// result file, each fitted onto the paper by its own kind's logical page and drawn on the print
// canvas.  A page is laid out only when it is drawn, so the preview shows page 1 of a document
// of hundreds of pages without laying out the others.

#include "reports/pages/omakase_report_pages.h"
#include "reports/print/sim_preview_source.h"

#include <memory>
#include <optional>

namespace nv {

class OmakaseReportSource final : public SimPreviewSource {
public:
    // `wholeDocument`: the report of every listed code at once (PrintAllSims); else the pages of
    // the codes given, one code's report, whose orientation its kind's setting gives.
    explicit OmakaseReportSource(std::shared_ptr<OmakaseReport> report, bool wholeDocument = true);

    OmakaseReport& report() { return *m_report; }
    // At least 1: an empty list previews one blank page.
    int pageCount() const override;
    // The whole document takes the orientation of its first page: landscape when it begins with
    // the completed-amount sub-simulation (or is empty), else portrait; until a page setup or a
    // print dialog sets another.
    QPageLayout::Orientation orientation(int page) const override;
    void drawPage(PrintCanvas& canvas, int page) override;
    double lastScale() const { return m_lastScale; }

    // The kind of the page; outside the document the kind of its first page, or of its first code.
    std::int32_t kindOfPage(int page) const override;
    // Rows per page of every kind (the page list is counted again when they changed), grades, rules.
    void applySettings(const SimReportSettings& settings) override;
    bool landscape() const override;
    void setLandscape(bool landscape) override { m_landscape = landscape; }
    bool wholeDocument() const override { return m_whole; }

private:
    std::shared_ptr<OmakaseReport> m_report;
    bool m_whole;
    std::optional<bool> m_landscape;
    double m_lastScale = 1.0;
};

} // namespace nv
