#pragma once

// The full-automatic report as a page source: every page of every sub-simulation that left a
// result file, each fitted onto the paper by its own kind's logical page and drawn on the print
// canvas.  A page is laid out only when it is drawn, so the preview shows page 1 of a document
// of hundreds of pages without laying out the others.

#include "frame/print/page_source.h"
#include "reports/pages/omakase_report_pages.h"

#include <memory>

namespace nv {

class OmakaseReportSource final : public PageSource {
public:
    explicit OmakaseReportSource(std::shared_ptr<OmakaseReport> report);

    OmakaseReport& report() { return *m_report; }
    // At least 1: an empty list previews one blank page.
    int pageCount() const override;
    // The whole document takes the orientation of its first page: landscape when it begins with
    // the completed-amount sub-simulation (or is empty), else portrait.
    QPageLayout::Orientation orientation(int page) const override;
    void drawPage(PrintCanvas& canvas, int page) override;
    double lastScale() const { return m_lastScale; }

private:
    std::shared_ptr<OmakaseReport> m_report;
    double m_lastScale = 1.0;
};

} // namespace nv
