#pragma once

// How a page of the result notice, laid out on an A4 sheet in report twips, is fitted to the
// paper and margins of the target, and the corner items (company name, base date, date of
// printing, author, two free texts) that the landscape pages print in their corners.

#include "frame/print/print_canvas.h"
#include "settings/app_settings.h"

#include <QDate>
#include <QRectF>
#include <QStringList>

namespace nv {

// The A4 sheet of the layouts in report twips (210 × 297 mm on the 56.7 grid).
inline constexpr double NoticeSheetShort = 11907.0;
inline constexpr double NoticeSheetLong = 16839.9;
// Margins up to this (10 mm) let the official form of pages 1 to 3 keep its true size.
inline constexpr double NoticeSmallMargin = 567.0;

// The least margin of the landscape pages 5 to 8, whose layouts run to 2 mm of the sheet's edges
// and to the edge itself (page 7's chart): a printer does not print the outermost few
// millimetres, so that with smaller margins in the page setup these pages keep 5 mm.
inline constexpr double NoticeLeastMargin = 5 * 56.7;

// Pages 1 to 4 are portrait, 5 to 8 landscape.
bool NoticePageIsLandscape(int kekkaPage);

struct NoticeScale {
    double scale = 1.0;    // PrtScale and KekkaScale
    double originLeft = 0; // PrtMarginLeft
    double originTop = 0;  // PrtMarginTop
};

// The scale and origin of notice page `kekkaPage` on `target`: the sheet fitted inside the
// margins by the smaller factor; pages 1 to 3 ignore margins of at most 10 mm so that the form is
// drawn from the page corner at its true size on A4 paper.  A factor of 0 or less becomes 1.
NoticeScale NoticePageScale(int kekkaPage, const TargetPage& target);

// Sets the canvas's scale and origin for notice page `kekkaPage`; returns the scale.
double ApplyNoticePageScale(PrintCanvas& canvas, int kekkaPage);

// What the corner items print, read by the caller from the open data and the settings.
struct CornerItemSources {
    QString companyName; // CompanyName[0] of KihonInfo
    QString baseDate;    // Dates[1] of KihonInfo, as stored
    QDate today;
    QString author; // KaisyaName of AuthorInfo
};

// The lines of the items whose corner is `position` (0 top left, 1 bottom left, 2 top right,
// 3 bottom right), in item order; items switched off or without a value give no line.
QStringList CornerItemLines(const std::array<PrintItemSetting, PrintItemCount>& items, int position,
                            const CornerItemSources& sources);

// Where a block of `blockWidth` × `blockHeight` report twips starts for an anchor (x, y) and a
// layout code: 0 hangs down from the anchor, 1 stands on it, 2 ends at it, 3 both.  A greatest
// width or height above 0 caps the move.
QPointF CornerBlockOrigin(int layout, double x, double y, double blockWidth, double blockHeight,
                          double greatestWidth = 0, double greatestHeight = 0);

// Prints `lines` as a corner block at 11 points × `kekkaScale` in "ＭＳ ゴシック" (the font stays
// so), one line pitch of the text height plus 1 mm per line.  x and y are moved as the layout
// code says and y ends below the last line.  A `room` (report twips) that is not empty is where
// the page leaves the block free: a block too wide or too tall for it prints smaller, and the
// block is moved inside it, so that a name at its longest stays clear of the page's own texts and
// on the paper.
void PrtCornerItems(PrintCanvas& canvas, const QStringList& lines, double kekkaScale, int layout, double& x,
                    double& y, double greatestWidth = 0, double greatestHeight = 0, const QRectF& room = {});

} // namespace nv
