#pragma once

// The picture of a page on the margins page of the page setup: the sheet drawn to scale in the
// room the dialog gives it, the area inside the margins, and a guide line for each margin.
// Geometry only, in the picture's own pixels.

#include <QLineF>
#include <QRectF>
#include <QSizeF>

#include <array>

namespace nv {

// The four margins in the order of the page setup's boxes.
enum class MarginSide { Top = 0, Bottom = 1, Left = 2, Right = 3 };

struct PagePicture {
    QRectF sheet;     // the paper, as large as the room allows, centred in it
    QRectF printable; // the part inside the margins (empty when the margins meet)
    // Per margin (top, bottom, left, right): its guide line across the whole sheet.
    std::array<QLineF, 4> guides;
};

// `paperMm`: the paper as it lies (landscape already turned); `marginsMm`: top, bottom, left,
// right; `room`: where the sheet may go.  A margin that would pass the middle of the sheet stops
// at the far margin, so that every guide stays on the sheet and the printable part never turns
// inside out.
PagePicture LayOutPagePicture(QSizeF paperMm, const std::array<double, 4>& marginsMm, const QRectF& room);

} // namespace nv
