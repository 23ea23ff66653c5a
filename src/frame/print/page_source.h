#pragma once

// A document of printed pages: the preview, the print job and the PDF export draw the same pages
// from it, so that every page is computed once and rendered many ways.

#include <QPageLayout>
#include <QString>

namespace nv {

class PrintCanvas;

class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    // The orientation of page `page` (1-based).
    virtual QPageLayout::Orientation orientation(int /*page*/) const { return QPageLayout::Portrait; }
    // Draws page `page` (1-based).  The drawer sets the canvas's scale, origin, font and pens.
    virtual void drawPage(PrintCanvas& canvas, int page) = 0;
};

} // namespace nv
