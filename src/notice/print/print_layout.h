#pragma once

// The small vocabulary the printed notice pages are written in: millimetres of the layout, pen
// widths that shrink with the page, texts placed by their top, bottom or middle, titles, the
// corner items, and the two-line headings of the rank tables.  Lengths are report twips unless a
// name says millimetres; text heights and widths are the canvas's measures divided by the scale,
// so that a reduced page keeps every text where the layout puts it.

#include "frame/print/print_canvas.h"
#include "notice/pages/page_grid.h"

#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <utility>

namespace nv {

struct NoticePrintData;

// A millimetre of the layout taken to the nearest whole twip, as the line and box primitives take
// their coordinates.
int Tw(double mm);

// "width n": a pen of n report twips, scaled with the page.
void SetPenWidth(PrintCanvas& c, double scale, double twips);

// A colour of the options as the canvas draws it.
QColor PrintColour(ColourValue value);

// A cell's text, empty outside the grid (a page's table may have fewer rows than its layout).
QString Cell(const PageGrid& g, int row, int column);

// Colour `index` of the options' chart colours as the printed page carries them.
QColor Colour(const NoticePrintData& d, int index);

// The height and width of `text` at the canvas's font, in report twips.
double TextHeightOf(const PrintCanvas& c, double scale, const QString& text);
double TextWidthOf(const PrintCanvas& c, double scale, const QString& text);

// The top of a text centred in a row of `rowHeight` from `rowTop` (report twips).
double CentredTop(const PrintCanvas& c, double scale, const QString& text, double rowTop, double rowHeight);

// The title: bold, `points` × scale, centred in the cell from `xMm` of `widthMm`, its bottom at
// `bottomMm`, smaller where it is longer than the cell.  Bold is off afterwards.  Gives the box
// the title takes (report twips).
QRectF PrintTitle(PrintCanvas& c, double scale, const QString& text, double points, double xMm,
                  double widthMm, double bottomMm);

// The corner items of the four corners, each at its anchor (millimetres) with its layout code,
// each kept inside its room (report twips; an empty room leaves the block as the anchor puts it).
// The font is "ＭＳ ゴシック" afterwards.
void PrintCorners(PrintCanvas& c, double scale, const NoticePrintData& d,
                  const std::array<std::pair<double, double>, 4>& anchorsMm,
                  const std::array<int, 4>& layouts, const std::array<QRectF, 4>& rooms = {});

// The title's box together with the box of the line printed under it (either may be empty).
QRectF WithNote(const QRectF& title, const QRectF& note);

// The room a corner block has between the millimetres `x1` to `x2` and `y1` to `y2` of the page,
// narrowed where it reaches into the band of the title (`title`, report twips) to the side of the
// title its anchor at `anchorXMm` is on, with 2 mm kept from the title.
QRectF CornerRoom(double x1, double y1, double x2, double y2, const QRectF& title, double anchorXMm);

// A heading in a narrow column: the whole text when it fits (or when not even its first
// character does), else the first line as BreakLines breaks it (between words) and the rest.
struct HeadingLines {
    QString first;
    QString rest; // empty when the heading stands on one line
};
HeadingLines SplitHeading(const QString& text, const std::function<bool(const QString&)>& fits);

} // namespace nv
