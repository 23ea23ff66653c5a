#pragma once

// The printed result notice as a page source: one page, the one the result window shows, fitted
// to the paper by the notice's scale and handed to the drawer of that page kind.

#include "frame/print/page_source.h"

#include <functional>

namespace nv {

// Draws notice page `kekkaPage` (1 to 8) on a canvas whose scale and origin are set; the scale
// (KekkaScale) multiplies the drawer's nominal font sizes.
using NoticePageDrawer = std::function<void(PrintCanvas& canvas, int kekkaPage, double kekkaScale)>;

// Sets the font "ＭＳ 明朝", fits the A4 layout of `kekkaPage` to the canvas's paper and margins and
// calls the drawer; a page outside 1 to 8 draws nothing.  Returns the scale.
double PrtKekkaPage(PrintCanvas& canvas, int kekkaPage, const NoticePageDrawer& drawer);

class NoticePageSource final : public PageSource {
public:
    NoticePageSource(int kekkaPage, NoticePageDrawer drawer)
        : m_page(kekkaPage), m_drawer(std::move(drawer)) {}
    int pageCount() const override { return 1; }
    // Portrait for pages 1 to 4, landscape for 5 to 8.
    QPageLayout::Orientation orientation(int page) const override;
    void drawPage(PrintCanvas& canvas, int page) override;

private:
    int m_page;
    NoticePageDrawer m_drawer;
};

} // namespace nv
