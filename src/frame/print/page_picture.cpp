/*
 * Turns paper and margins in millimetres into pixel geometry: one scale sizes the centred sheet
 * and converts the margins, and the guides and printable area share the resulting edges.
 */
#include "frame/print/page_picture.h"

#include <algorithm>

namespace nv {

PagePicture LayOutPagePicture(QSizeF paperMm, const std::array<double, 4>& marginsMm, const QRectF& room) {
    PagePicture picture;
    // The sheet stays empty, which MarginPicture::paintEvent takes as nothing to draw; the
    // divisions below need non-zero paper sizes.
    if (paperMm.width() <= 0 || paperMm.height() <= 0 || room.width() <= 0 || room.height() <= 0)
        return picture;
    // The tighter direction decides: 210 x 297 paper in a 420 x 297 room gives min(2, 1) = 1.
    const double scale = std::min(room.width() / paperMm.width(), room.height() / paperMm.height());
    const QSizeF size = paperMm * scale;
    picture.sheet = QRectF(room.left() + (room.width() - size.width()) / 2,
                           room.top() + (room.height() - size.height()) / 2, size.width(), size.height());
    const QRectF& sheet = picture.sheet;
    const auto along = [scale](double mm, double length) { return std::clamp(mm * scale, 0.0, length); };
    const double top = along(marginsMm[0], size.height());
    // Top goes first and bottom gets the rest: at scale 1 and height 100, 70 and 50 become 70 and
    // 30. The upper bound for std::clamp thus stays at or above 0.
    const double bottom = along(marginsMm[1], size.height() - top);
    const double left = along(marginsMm[2], size.width());
    const double right = along(marginsMm[3], size.width() - left);
    const double y1 = sheet.top() + top;
    const double y2 = sheet.bottom() - bottom;
    const double x1 = sheet.left() + left;
    const double x2 = sheet.right() - right;
    picture.guides[static_cast<std::size_t>(MarginSide::Top)] = QLineF(sheet.left(), y1, sheet.right(), y1);
    picture.guides[static_cast<std::size_t>(MarginSide::Bottom)] =
        QLineF(sheet.left(), y2, sheet.right(), y2);
    picture.guides[static_cast<std::size_t>(MarginSide::Left)] = QLineF(x1, sheet.top(), x1, sheet.bottom());
    picture.guides[static_cast<std::size_t>(MarginSide::Right)] = QLineF(x2, sheet.top(), x2, sheet.bottom());
    picture.printable = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    return picture;
}

} // namespace nv
