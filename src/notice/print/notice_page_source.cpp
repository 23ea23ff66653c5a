/*
 * Runs one notice page through its drawer: the scale is set on the canvas first, since the drawer
 * places its texts and sizes its fonts by it.
 */
#include "notice/print/notice_page_source.h"

#include "frame/print/print_canvas.h"
#include "notice/print/notice_geometry.h"

namespace nv {

double PrtKekkaPage(PrintCanvas& canvas, int kekkaPage, const NoticePageDrawer& drawer) {
    canvas.setFontName(QStringLiteral("ＭＳ 明朝"));
    const double scale = ApplyNoticePageScale(canvas, kekkaPage);
    // An empty drawer is skipped, since calling an empty std::function throws.
    if (kekkaPage >= 1 && kekkaPage <= 8 && drawer) {
        drawer(canvas, kekkaPage, scale);
    }
    return scale;
}

QPageLayout::Orientation NoticePageSource::orientation(int /*page*/) const {
    return NoticePageIsLandscape(m_page) ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void NoticePageSource::drawPage(PrintCanvas& canvas, int /*page*/) {
    PrtKekkaPage(canvas, m_page, m_drawer);
}

} // namespace nv
