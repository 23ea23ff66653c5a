/*
 * Turns a text key into an icon drawn by code, so that no picture files are needed here.
 * ToolPicture finds the key's drawing function in a table, rendered runs that function once for
 * each icon size on a painter scaled to the 24-unit grid, and the finished icon is kept for later
 * calls with the same key. The drawing functions build their pictures back to front: a later shape
 * covers an earlier one, so the order of the calls is part of the picture. They and their helpers
 * change the painter's pen, brush and font without restoring them, so code after a helper call
 * must set what it needs.
 */
#include "frame/tool_pictures.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <utility>

namespace nv {

namespace {

// Every picture is drawn on a grid of 24 x 24 units and rendered at the sizes tool bars and
// lists ask for, so that it stays sharp on a screen with large pixels too.
using Drawing = void (*)(QPainter&);

// Colours shared by several pictures. Changing one recolours whatever uses its name, but not the
// pictures that write the same values out in place, such as the calculator's edge, which equals
// Ink.
const QColor Ink(0x33, 0x3d, 0x4a);
const QColor Blue(0x2f, 0x6f, 0xb5);
const QColor BlueEdge(0x1d, 0x4f, 0x8a);
const QColor Green(0x2e, 0x8b, 0x3a);
const QColor Paper(0xff, 0xff, 0xff);
const QColor PaperEdge(0x6b, 0x77, 0x86);

QPen pen(const QColor& colour, double width) {
    QPen p(colour, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// The letters on a picture ("PDF", "?", "1") in one named face, bold, so that a picture does not
// change with the desktop's or the application's font.
void letters(QPainter& p, int pixelSize) {
    // Sets the font only: the caller draws the text, in the colour of the pen it sets. The size is
    // in grid units, so 6 gives letters of 4 pixels at size 16 and 12 pixels at size 48, whatever
    // the screen's resolution. Where the named face is not installed Qt takes another one.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
}

// The polygon is closed by drawPolygon, so the points need not repeat the first one. The edge's
// pen and the fill stay set afterwards, which sheet uses for its fold.
void fillPolygon(QPainter& p, const QPolygonF& polygon, const QColor& fill, const QColor& edge) {
    p.setPen(pen(edge, 1.2));
    p.setBrush(fill);
    p.drawPolygon(polygon);
}

// A sheet of paper with its top right corner folded.
void sheet(QPainter& p, const QRectF& r) {
    // The fold is 30% of the width both across and down. For the PDF sheet, 15 wide from x = 5 and
    // y = 2, it is 4.5, so the cut corner runs from (15.5, 2) to (20, 6.5).
    const double fold = r.width() * 0.3;
    QPolygonF outline{r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                      r.bottomRight(), r.bottomLeft()};
    fillPolygon(p, outline, Paper, PaperEdge);
    // Drawn with the pen that fillPolygon left set. The two strokes meet inside the corner and,
    // with the slanted edge of the outline, make the turned-down flap.
    p.drawPolyline(QPolygonF{QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                             QPointF(r.right(), r.top() + fold)});
}

void drawDoor(QPainter& p) {
    // The dark opening comes first and the open leaf over it. Both share the left edge at x = 6,
    // as if hinged there; the leaf is narrower than the opening and its free edge hangs lower,
    // which makes it look swung outwards.
    p.setPen(pen(QColor(0x5a, 0x3d, 0x1e), 1.2));
    p.setBrush(QColor(0x3b, 0x30, 0x26));
    p.drawRect(QRectF(6, 2.5, 12, 19));
    fillPolygon(p, QPolygonF{QPointF(6, 2.5), QPointF(13.5, 5), QPointF(13.5, 23.5), QPointF(6, 21.5)},
                QColor(0xc0, 0x85, 0x42), QColor(0x6d, 0x4a, 0x22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xd2, 0x6b));
    p.drawEllipse(QPointF(11.8, 13.5), 1.1, 1.1);
}

// Symmetrical about y = 12, the middle of the grid: the head runs from x = 2.5 to 11 and the shaft
// from there to 21. The arrow to the right is this one mirrored, so a change here alters both.
QPolygonF arrowLeft() {
    return {QPointF(2.5, 12),  QPointF(11, 3.5),  QPointF(11, 8.5), QPointF(21, 8.5),
            QPointF(21, 15.5), QPointF(11, 15.5), QPointF(11, 20.5)};
}

// Reflects about the grid's vertical middle line, x = 12: the tip at 2.5 goes to 21.5, and y
// stays. The points then run round the other way, which makes no difference to a plain filled
// outline.
QPolygonF mirrored(const QPolygonF& polygon) {
    QPolygonF out;
    for (const QPointF& point : polygon)
        out << QPointF(24 - point.x(), point.y());
    return out;
}

void drawBack(QPainter& p) {
    fillPolygon(p, arrowLeft(), Blue, BlueEdge);
}

void drawNext(QPainter& p) {
    fillPolygon(p, mirrored(arrowLeft()), Blue, BlueEdge);
}

void drawMove(QPainter& p) {
    // The arrow starts at x = 9, over the sheet that ends at 15.5, and points out of it, so the
    // sheet has to be drawn first.
    sheet(p, QRectF(2.5, 2.5, 13, 17));
    fillPolygon(p,
                QPolygonF{QPointF(9, 12), QPointF(15, 12), QPointF(15, 8), QPointF(22, 15), QPointF(15, 22),
                          QPointF(15, 18), QPointF(9, 18)},
                Blue, BlueEdge);
}

void drawRun(QPainter& p) {
    fillPolygon(p, QPolygonF{QPointF(6.5, 3.5), QPointF(20.5, 12), QPointF(6.5, 20.5)}, Green,
                QColor(0x1d, 0x5e, 0x27));
}

void drawGear(QPainter& p) {
    QPolygonF teeth;
    constexpr int Teeth = 8;
    const QPointF centre(12, 12);
    // A point on a circle about the centre. As y grows downwards, growing angles run clockwise on
    // the picture.
    const auto at = [&](double degrees, double radius) {
        const double a = degrees * std::numbers::pi / 180.0;
        return centre + QPointF(std::cos(a) * radius, std::sin(a) * radius);
    };
    for (int i = 0; i < Teeth; ++i) {
        const double a = i * 360.0 / Teeth;
        // Four points for one tooth and the gap after it, 45 degrees in all. For the first tooth
        // they lie at -11 and 11 degrees on the outer radius, then at 13.5 and 31.5 on the inner
        // one; the next tooth starts at 34. The angles must keep growing, or the outline would
        // cross itself.
        teeth << at(a - 11, 10.5) << at(a + 11, 10.5) << at(a + 22.5 - 9, 7.5) << at(a + 22.5 + 9, 7.5);
    }
    QPainterPath path;
    path.addPolygon(teeth);
    // A polygon added to a path is left open; without this the edge from the last point to the
    // first would have no stroke.
    path.closeSubpath();
    path.addEllipse(centre, 3.2, 3.2);
    // By the odd-even rule a point in the inner circle lies within two outlines and is not filled,
    // so the hub is a real hole through which the tool bar shows.
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(pen(QColor(0x9a, 0x55, 0x08), 1.1));
    p.setBrush(QColor(0xe8, 0x93, 0x1f));
    p.drawPath(path);
}

void drawApply(QPainter& p) {
    p.setPen(pen(Green, 3.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{QPointF(4, 12.5), QPointF(9.5, 18), QPointF(20, 6)});
}

void drawUndo(QPainter& p) {
    QPainterPath arc;
    const QRectF circle(5, 6, 14, 14);
    // Angles are in degrees, anticlockwise from three o'clock. The arc starts at -40, lower right,
    // and sweeps 220 over the top to 180, the leftmost point (5, 13), where the arrowhead drawn
    // below points down. Moving to the start first keeps a line from the path's origin out of the
    // picture.
    arc.arcMoveTo(circle, -40);
    arc.arcTo(circle, -40, 220);
    p.setPen(pen(Blue, 2.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    fillPolygon(p, QPolygonF{QPointF(1.5, 11.5), QPointF(8.5, 11.5), QPointF(5, 17.5)}, Blue, BlueEdge);
}

void drawPrint(QPainter& p) {
    // Three layers: the sheet going in, the printer's body over its lower end, and the printed
    // sheet over the body's lower part. In another order the paper would not seem to pass through
    // the printer.
    p.setPen(pen(PaperEdge, 1.1));
    p.setBrush(Paper);
    p.drawRect(QRectF(6.5, 2.5, 11, 8));
    p.setPen(pen(QColor(0x4a, 0x52, 0x5e), 1.1));
    p.setBrush(QColor(0x8d, 0x98, 0xa6));
    p.drawRoundedRect(QRectF(2.5, 9, 19, 9), 2, 2);
    p.setPen(pen(PaperEdge, 1.1));
    p.setBrush(Paper);
    p.drawRect(QRectF(6.5, 14.5, 11, 7.5));
    p.setPen(pen(QColor(0xa0, 0xa8, 0xb4), 1));
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
    p.drawLine(QPointF(8.5, 19.8), QPointF(13.5, 19.8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7c, 0xe0, 0x6a));
    p.drawEllipse(QPointF(18.5, 12), 1, 1);
}

void drawPdf(QPainter& p) {
    sheet(p, QRectF(5, 2, 15, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc6, 0x28, 0x28));
    p.drawRoundedRect(QRectF(2, 12, 15, 7.5), 1.5, 1.5);
    letters(p, 6);
    // Text takes the pen's colour, and the label was filled with no pen at all, so without a new
    // pen here the letters would not appear.
    p.setPen(Paper);
    p.drawText(QRectF(2, 12, 15, 7.5), Qt::AlignCenter, QStringLiteral("PDF"));
}

void drawPageSetup(QPainter& p) {
    sheet(p, QRectF(4, 2, 16, 20));
    QPen dashed = pen(Blue, 1);
    // Dash lengths count in pen widths, here 1 unit: dashes of 2 and gaps of 1.5. The round caps
    // add half a unit at both ends of a dash, so about 3 units are seen drawn and 0.5 open. A
    // wider pen would stretch the pattern too.
    dashed.setDashPattern({2, 1.5});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(7, 8, 10, 11));
}

void drawOptions(QPainter& p) {
    const double rows[3] = {6, 12, 18};
    const double knobs[3] = {15, 8, 13};
    for (int i = 0; i < 3; ++i) {
        // Knob i is centred on its own line at x = knobs[i], so the first covers 13 to 17. The
        // line's pen is set anew in each round because the knob before changed it.
        p.setPen(pen(Ink, 1.6));
        p.drawLine(QPointF(3, rows[i]), QPointF(21, rows[i]));
        p.setPen(pen(BlueEdge, 1.1));
        p.setBrush(Blue);
        p.drawRoundedRect(QRectF(knobs[i] - 2, rows[i] - 3, 4, 6), 1, 1);
    }
}

// The page moves: a triangle, with a bar at the end for the first and the last page.
void drawPageMove(QPainter& p, bool forward, bool toEnd) {
    // The shape for moving back, pointing left. With a bar the triangle stands 2.5 units further
    // right, its tip at 9 instead of 6.5, to leave room for the bar from 4 to 7.
    QPolygonF triangle = toEnd ? QPolygonF{QPointF(19, 4.5), QPointF(9, 12), QPointF(19, 19.5)}
                               : QPolygonF{QPointF(16.5, 4.5), QPointF(6.5, 12), QPointF(16.5, 19.5)};
    QPolygonF bar{QPointF(4, 4.5), QPointF(7, 4.5), QPointF(7, 19.5), QPointF(4, 19.5)};
    // Forward is the mirror image of both parts: the bar goes from 4 to 7 over to 17 to 20 and so
    // still stands at the triangle's tip. The bar is mirrored even when it is not drawn.
    if (forward) {
        triangle = mirrored(triangle);
        bar = mirrored(bar);
    }
    fillPolygon(p, triangle, Blue, BlueEdge);
    if (toEnd)
        fillPolygon(p, bar, Blue, BlueEdge);
}

void drawFirst(QPainter& p) {
    drawPageMove(p, false, true);
}
void drawPrevious(QPainter& p) {
    drawPageMove(p, false, false);
}
void drawNextPage(QPainter& p) {
    drawPageMove(p, true, false);
}
void drawLast(QPainter& p) {
    drawPageMove(p, true, true);
}

void drawLens(QPainter& p, bool plus) {
    // The handle comes before the glass, whose fill and rim then cover the handle's round inner
    // end.
    p.setPen(pen(QColor(0x5a, 0x3d, 0x1e), 3.6));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(pen(Ink, 2));
    p.setBrush(QColor(0xdd, 0xec, 0xfa));
    p.drawEllipse(QPointF(10, 10), 7, 7);
    p.setPen(pen(BlueEdge, 2));
    p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
    if (plus)
        p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
}

void drawZoomIn(QPainter& p) {
    drawLens(p, true);
}
void drawZoomOut(QPainter& p) {
    drawLens(p, false);
}

void drawHelp(QPainter& p) {
    p.setPen(pen(BlueEdge, 1.2));
    p.setBrush(Blue);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    letters(p, 15);
    p.setPen(Paper);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
}

// Also the base of drawResultTable, which writes its figures between these rules; moving a rule
// here puts them out of line there.
void drawSheet(QPainter& p) {
    p.setPen(pen(PaperEdge, 1.1));
    p.setBrush(Paper);
    p.drawRect(QRectF(2.5, 4, 19, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xbf, 0xd6, 0xef));
    // Inset by 0.6 so that it leaves the outline, whose pen reaches 0.55 inwards, uncovered. It
    // ends at y = 8.2, on the first rule.
    p.drawRect(QRectF(3.1, 4.6, 17.8, 3.6));
    p.setPen(pen(PaperEdge, 0.9));
    for (const double y : {8.2, 12.2, 16.2})
        p.drawLine(QPointF(2.5, y), QPointF(21.5, y));
    p.drawLine(QPointF(9, 4), QPointF(9, 20));
}

// The main window's tools.

void drawFolder(QPainter& p) {
    const QColor edge(0x9a, 0x6a, 0x10);
    // The back with its tab first, then the slanted front over it. The two share the bottom
    // corners, so the folder looks open.
    fillPolygon(p,
                QPolygonF{QPointF(2.5, 5), QPointF(9, 5), QPointF(11, 7.5), QPointF(20, 7.5),
                          QPointF(20, 19.5), QPointF(2.5, 19.5)},
                QColor(0xe0, 0xa8, 0x2e), edge);
    fillPolygon(p, QPolygonF{QPointF(2.5, 19.5), QPointF(5.5, 11), QPointF(22.5, 11), QPointF(20, 19.5)},
                QColor(0xf5, 0xc8, 0x4c), edge);
}

// A floppy disk in `r`: its shutter at the top, its label below.
void disk(QPainter& p, const QRectF& r) {
    // Nearly all measures are shares of the rectangle, so the same drawing serves the disk of 18
    // units and the one of 15: the cut corner is 3.06 units on the first and 2.55 on the second.
    // The line widths and the shutter's small offset from the top do not shrink.
    const double cut = r.width() * 0.17;
    fillPolygon(p,
                QPolygonF{r.topLeft(), QPointF(r.right() - cut, r.top()), QPointF(r.right(), r.top() + cut),
                          r.bottomRight(), r.bottomLeft()},
                Blue, BlueEdge);
    const double w = r.width();
    const double h = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd7, 0xdd, 0xe5));
    p.drawRect(QRectF(r.left() + w * 0.25, r.top() + 0.6, w * 0.5, h * 0.32));
    p.setBrush(BlueEdge);
    p.drawRect(QRectF(r.left() + w * 0.55, r.top() + h * 0.06, w * 0.11, h * 0.2));
    p.setPen(pen(PaperEdge, 0.8));
    p.setBrush(Paper);
    p.drawRect(QRectF(r.left() + w * 0.14, r.top() + h * 0.5, w * 0.72, h * 0.44));
    p.setPen(pen(QColor(0xa0, 0xa8, 0xb4), 0.9));
    p.drawLine(QPointF(r.left() + w * 0.25, r.top() + h * 0.64),
               QPointF(r.left() + w * 0.75, r.top() + h * 0.64));
    p.drawLine(QPointF(r.left() + w * 0.25, r.top() + h * 0.8),
               QPointF(r.left() + w * 0.75, r.top() + h * 0.8));
}

void drawSave(QPainter& p) {
    disk(p, QRectF(3, 3, 18, 18));
}

void drawSaveAs(QPainter& p) {
    disk(p, QRectF(2, 2, 15, 15));
    // A pencil writing the new name.
    fillPolygon(p,
                QPolygonF{QPointF(12, 20.5), QPointF(13, 17), QPointF(20.5, 9.5), QPointF(23, 12),
                          QPointF(15.5, 19.5)},
                QColor(0xf2, 0xb1, 0x34), QColor(0x8a, 0x5a, 0x10));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // The pencil's lead: a small triangle at the tip, its two upper corners on the edges of the
    // pencil's body, so it must come after the body and follow it if the body is moved.
    p.drawPolygon(QPolygonF{QPointF(12, 20.5), QPointF(12.6, 18.5), QPointF(14, 19.9)});
}

// Lines of text on a sheet.
void textLines(QPainter& p, double left, double right, std::initializer_list<double> rows) {
    // Rows are y positions in grid units. The grey pen stays set for whatever the caller draws
    // next.
    p.setPen(pen(QColor(0xa0, 0xa8, 0xb4), 1));
    for (const double y : rows)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

void drawRevert(QPainter& p) {
    sheet(p, QRectF(3, 2, 14, 18));
    textLines(p, 5.5, 12, {8, 11, 14});
    // Back to the file as it was: an arrow turning back.
    QPainterPath arc;
    const QRectF circle(11, 11, 10, 10);
    // From -60 degrees by 230 anticlockwise to 170, just above the leftmost point of the circle,
    // where the arrowhead takes over.
    arc.arcMoveTo(circle, -60);
    arc.arcTo(circle, -60, 230);
    p.setBrush(Qt::NoBrush);
    // The same arc twice, first white and 4.4 wide, then green and 2.4 wide: a white rim of 1 unit
    // remains on both sides and keeps the arrow apart from the grey lines behind it.
    p.setPen(pen(Paper, 4.4));
    p.drawPath(arc);
    p.setPen(pen(Green, 2.4));
    p.drawPath(arc);
    fillPolygon(p, QPolygonF{QPointF(8.5, 14), QPointF(14, 14), QPointF(11.2, 18.5)}, Green,
                QColor(0x1d, 0x5e, 0x27));
}

void drawCopy(QPainter& p) {
    // The original lies behind and the copy in front. The front sheet with its lines has to come
    // second, as it covers the lower right part of the first.
    sheet(p, QRectF(2.5, 2, 12, 15));
    textLines(p, 4.5, 10, {7, 10, 13});
    sheet(p, QRectF(9.5, 7, 12, 15));
    textLines(p, 11.5, 17.5, {12.5, 15.5, 18.5});
}

void drawReview(QPainter& p) {
    p.setPen(pen(QColor(0x6d, 0x4a, 0x22), 1.1));
    p.setBrush(QColor(0xb0, 0x7a, 0x3a));
    p.drawRoundedRect(QRectF(4, 3.5, 16, 19), 1.5, 1.5);
    p.setPen(pen(PaperEdge, 0.8));
    p.setBrush(Paper);
    p.drawRect(QRectF(6, 6, 12, 14.5));
    p.setPen(pen(QColor(0x4a, 0x52, 0x5e), 1));
    // The clip comes after the paper and the board because it sits across the board's top edge,
    // from 1.8 to 5.8 where the board starts at 3.5.
    p.setBrush(QColor(0xc9, 0xcf, 0xd6));
    p.drawRoundedRect(QRectF(8.5, 1.8, 7, 4), 1, 1);
    p.setPen(pen(Green, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{QPointF(8.5, 13.5), QPointF(11, 16.5), QPointF(16, 9.5)});
}

void drawNotice(QPainter& p) {
    sheet(p, QRectF(4, 2, 16, 20));
    textLines(p, 6.5, 14, {7, 10});
    textLines(p, 6.5, 17.5, {13});
    // The issuer's seal.
    const QColor red(0xc6, 0x28, 0x28);
    p.setPen(pen(red, 1.4));
    p.setBrush(QColor(0xfb, 0xe4, 0xe4));
    p.drawEllipse(QPointF(14.5, 17.5), 3.3, 3.3);
    p.setPen(pen(red, 1));
    p.drawLine(QPointF(14.5, 15.6), QPointF(14.5, 19.4));
    p.drawLine(QPointF(12.8, 17.5), QPointF(16.2, 17.5));
}

void drawPreview(QPainter& p) {
    sheet(p, QRectF(2.5, 2, 13, 17));
    textLines(p, 4.5, 10.5, {7, 10, 13});
    p.setPen(pen(QColor(0x5a, 0x3d, 0x1e), 3));
    p.drawLine(QPointF(17.5, 17.5), QPointF(21.5, 21.5));
    p.setPen(pen(Ink, 1.6));
    // The glass is nearly opaque, with an alpha of 0xe0 out of 0xff, so the sheet's corner shows
    // faintly through it.
    p.setBrush(QColor(0xdd, 0xec, 0xfa, 0xe0));
    p.drawEllipse(QPointF(14.5, 14.5), 4.6, 4.6);
}

void drawCalculator(QPainter& p) {
    p.setPen(pen(QColor(0x33, 0x3d, 0x4a), 1.1));
    p.setBrush(QColor(0x5c, 0x6b, 0x7a));
    p.drawRoundedRect(QRectF(4.5, 2, 15, 20), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcf, 0xe8, 0xc8));
    p.drawRect(QRectF(6.5, 4, 11, 4.5));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Keys stand 4 units apart across and 3.8 down, so the last one is at (14.5, 18.1) and
            // ends at 20.7, inside the case that ends at 22. That last key is orange and the
            // others white, so the brush is chosen anew for each.
            p.setBrush(row == 2 && column == 2 ? QColor(0xe8, 0x93, 0x1f) : Paper);
            p.drawRect(QRectF(6.5 + column * 4, 10.5 + row * 3.8, 3, 2.6));
        }
}

void drawRank(QPainter& p) {
    // A winners' stand: the first place in the middle, the second left, the third right.
    const QColor edge(0x5a, 0x4a, 0x2a);
    // All three steps stand on y = 21.5, and the smaller the top's y the higher the step: 7, then
    // 12, then 15. The number is drawn last, over the middle step.
    fillPolygon(p, QPolygonF{QPointF(8.5, 7), QPointF(15.5, 7), QPointF(15.5, 21.5), QPointF(8.5, 21.5)},
                QColor(0xe8, 0xb9, 0x23), edge);
    fillPolygon(p, QPolygonF{QPointF(2.5, 12), QPointF(8.5, 12), QPointF(8.5, 21.5), QPointF(2.5, 21.5)},
                QColor(0xb8, 0xc0, 0xc8), edge);
    fillPolygon(p, QPolygonF{QPointF(15.5, 15), QPointF(21.5, 15), QPointF(21.5, 21.5), QPointF(15.5, 21.5)},
                QColor(0xc9, 0x83, 0x4a), edge);
    letters(p, 6);
    p.setPen(Ink);
    p.drawText(QRectF(8.5, 8, 7, 7), Qt::AlignCenter, QStringLiteral("1"));
}

// A page with a block of lines in one of its corners: where a printed item stands.
void cornerPage(QPainter& p, bool right, bool bottom) {
    p.setPen(pen(PaperEdge, 1.2));
    p.setBrush(Paper);
    p.drawRect(QRectF(4.5, 2.5, 15, 19));
    // The block is 6 by 4 and keeps 2 units from the page's edges in all four corners: across it
    // covers 6.5 to 12.5 or 11.5 to 17.5 on a page from 4.5 to 19.5. Changing the page or the
    // block means changing these offsets too.
    const double x = right ? 11.5 : 6.5;
    const double y = bottom ? 15.5 : 4.5;
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawRect(QRectF(x, y, 6, 4));
}

void drawTopLeft(QPainter& p) {
    cornerPage(p, false, false);
}

void drawBottomLeft(QPainter& p) {
    cornerPage(p, false, true);
}

void drawTopRight(QPainter& p) {
    cornerPage(p, true, false);
}

void drawBottomRight(QPainter& p) {
    cornerPage(p, true, true);
}

// The pictures of the options' lists: the tables and charts whose colours are set, and the
// balance-sheet and profit-and-loss simulations.

const QColor Orange(0xe0, 0x7b, 0x1f);
const QColor Red(0xc6, 0x28, 0x28);

// Bars stand on `base` and grow upwards, 1 unit apart: with left 5 and width 3 they start at 5, 9,
// 13 and 17. At least one colour must be given, since the first bar reads it without a check.
void bars(QPainter& p, double left, double base, double width, std::initializer_list<double> heights,
          std::initializer_list<QColor> colours) {
    p.setPen(Qt::NoPen);
    double x = left;
    auto colour = colours.begin();
    for (const double h : heights) {
        p.setBrush(*colour);
        p.drawRect(QRectF(x, base - h, width, h));
        x += width + 1;
        // Stays on the last colour when there are more bars than colours, instead of running past
        // the list's end; surplus colours are not used.
        if (std::next(colour) != colours.end())
            ++colour;
    }
}

// 審査結果表: a ruled table with a heading band and figures.
void drawResultTable(QPainter& p) {
    drawSheet(p);
    // The figures lie at 10.2, 14.2 and 18.2, midway between drawSheet's rules, in the columns
    // right of its line at x = 9.
    p.setPen(pen(Blue, 1.1));
    for (const double y : {10.2, 14.2, 18.2})
        p.drawLine(QPointF(12, y), QPointF(19.5, y));
}

// 激変緩和表: two tables side by side, compared.
void drawComparison(QPainter& p) {
    for (const double x : {2.0, 12.5}) {
        p.setPen(pen(PaperEdge, 1));
        p.setBrush(Paper);
        p.drawRect(QRectF(x, 4, 9.5, 16));
        p.setPen(Qt::NoPen);
        // The table's left edge also picks its tint: the one at 2 is blue, the one at 12.5 orange.
        // Moving the left table to 5 or beyond would turn it orange too.
        p.setBrush(x < 5 ? QColor(0xbf, 0xd6, 0xef) : QColor(0xf6, 0xd7, 0xb0));
        p.drawRect(QRectF(x + 0.6, 4.6, 8.3, 3.2));
        p.setPen(pen(PaperEdge, 0.8));
        for (const double y : {11.0, 14.5, 18.0})
            p.drawLine(QPointF(x + 1.5, y), QPointF(x + 8, y));
    }
}

// P点換算: bars of the figures turned into points.
void drawPointBars(QPainter& p) {
    p.setPen(pen(Ink, 1.2));
    p.drawLine(QPointF(3, 3), QPointF(3, 21));
    p.drawLine(QPointF(3, 21), QPointF(21.5, 21));
    // The base is 20.4, not the axis's 21, because the axis is 1.2 wide and takes the 0.6 between
    // them.
    bars(p, 5, 20.4, 3, {9, 14, 6, 17}, {Blue, Green, Orange, Red});
}

// レーダーチャート: a pentagon web with the company's figures inside it.
void drawRadar(QPainter& p) {
    // The corners of a pentagon, starting at the top (-90 degrees) and going clockwise by 72.
    // `scale` gives a share of the radius for each corner in turn, and corners without one take
    // the full radius, so an empty list gives a regular pentagon. With radius 10 the top corner is
    // at y = 2.5, and with a share of 0.8 at 4.5.
    const auto web = [](double radius, std::initializer_list<double> scale) {
        QPolygonF polygon;
        auto s = scale.begin();
        for (int k = 0; k < 5; ++k) {
            const double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
            const double r = radius * (s != scale.end() ? *s++ : 1.0);
            polygon << QPointF(12 + r * std::cos(a), 12.5 + r * std::sin(a));
        }
        return polygon;
    };
    p.setPen(pen(PaperEdge, 1));
    p.setBrush(Paper);
    p.drawPolygon(web(10, {}));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(web(5, {}));
    p.setPen(pen(Blue, 1.3));
    // Half transparent, so that the web's inner pentagon stays visible under the figures. Their
    // shares are fixed; no company's data is read.
    p.setBrush(QColor(0x2f, 0x6f, 0xb5, 0x70));
    p.drawPolygon(web(10, {0.8, 0.55, 0.9, 0.45, 0.7}));
}

// 完成工事高: the amounts of the years, bars under a line of their average.
void drawWorksAmounts(QPainter& p) {
    p.setPen(pen(Ink, 1.2));
    p.drawLine(QPointF(3, 21), QPointF(21.5, 21));
    bars(p, 4, 20.4, 4, {10, 13, 16}, {QColor(0x7f, 0xa8, 0xd8), QColor(0x4f, 0x89, 0xc8), Blue});
    p.setPen(pen(Orange, 1.6));
    // The first three points are above the middles of the bars in x, at 6, 11 and 16. The third
    // lies at y = 5, inside a bar whose top is at 4.4, so the line must be drawn after the bars.
    p.drawPolyline(QPolygonF{QPointF(6, 9), QPointF(11, 7), QPointF(16, 5), QPointF(20.5, 3.5)});
}

// 技術職員数値: staff, two people before a bar.
void person(QPainter& p, double x, double y, double scale, const QColor& colour) {
    // (x, y) is the centre of the head, and all sizes but the edge's width grow with `scale`. The
    // shoulders are one curve whose top comes 4.5 units below that centre, clear of the head's
    // radius of 2.6; closing the path draws the straight lower edge 9 units below it.
    p.setPen(pen(colour.darker(130), 1));
    p.setBrush(colour);
    p.drawEllipse(QPointF(x, y), 2.6 * scale, 2.6 * scale);
    QPainterPath body;
    body.moveTo(x - 4.6 * scale, y + 9 * scale);
    body.cubicTo(x - 4.6 * scale, y + 3 * scale, x + 4.6 * scale, y + 3 * scale, x + 4.6 * scale,
                 y + 9 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

void drawStaff(QPainter& p) {
    person(p, 8, 6, 1.0, Blue);
    person(p, 16, 9, 0.9, Green);
    p.setPen(pen(Ink, 1.2));
    p.drawLine(QPointF(2.5, 21.5), QPointF(21.5, 21.5));
}

// 貸借対照表: the two sides of a balance sheet, assets against liabilities and equity.
void drawBalanceSheet(QPainter& p) {
    p.setPen(pen(PaperEdge, 1.1));
    p.setBrush(Paper);
    p.drawRect(QRectF(2.5, 3, 19, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xbf, 0xd6, 0xef));
    // Both sides fill the same height: 16.8 on the left, and 10 and 6.8 on the right. A change to
    // one part needs the opposite change in the other to keep the sheet balanced.
    p.drawRect(QRectF(3.1, 3.6, 8.6, 16.8));
    p.setBrush(QColor(0xf6, 0xd7, 0xb0));
    p.drawRect(QRectF(12.3, 3.6, 8.6, 10));
    p.setBrush(QColor(0xcf, 0xe8, 0xc8));
    p.drawRect(QRectF(12.3, 13.6, 8.6, 6.8));
    p.setPen(pen(Ink, 1.2));
    p.drawLine(QPointF(12, 3), QPointF(12, 21));
}

// 損益計算書: a statement whose lines end in the profit, with a rising arrow.
void drawProfitAndLoss(QPainter& p) {
    sheet(p, QRectF(3, 2, 15, 20));
    textLines(p, 5.5, 14.5, {7, 10, 13});
    p.setPen(pen(Ink, 1));
    p.drawLine(QPointF(5.5, 16.2), QPointF(14.5, 16.2));
    p.setPen(pen(Green, 2));
    // The rising line ends at (21.5, 12.5), which is also the corner of the arrowhead drawn next,
    // so the two must be moved together.
    p.drawPolyline(QPolygonF{QPointF(10, 20.5), QPointF(14.5, 16.5), QPointF(17, 18.5), QPointF(21.5, 12.5)});
    p.drawPolyline(QPolygonF{QPointF(18.5, 12.5), QPointF(21.5, 12.5), QPointF(21.5, 15.5)});
}

// 利益処分: the profit shared out, a coin and its parts.
void drawAppropriation(QPainter& p) {
    sheet(p, QRectF(3, 2, 14, 18));
    textLines(p, 5.5, 13.5, {7, 10, 13});
    const QColor gold(0xd4, 0xa0, 0x17);
    p.setPen(pen(gold.darker(140), 1.2));
    p.setBrush(QColor(0xf7, 0xd8, 0x6a));
    // Pie angles are in sixteenths of a degree, anticlockwise from three o'clock. This piece
    // starts at 90 and spans 270 degrees, leaving the upper right quarter open; the second pie is
    // that quarter, moved 1 unit right and 1 up so that it stands apart from the coin.
    p.drawPie(QRectF(11, 11, 11, 11), 90 * 16, 270 * 16);
    p.setBrush(gold);
    p.drawPie(QRectF(12, 10, 11, 11), 0, 90 * 16);
}

// The kinds of the data files in the open and save lists: a company data file is a ruled sheet,
// a simulation file a sheet with a chart; the band at the foot tells the version (2003 grey, 2004
// green, 2006 blue) and names its year by its last two digits, which stand whole at 16 pixels.
void dataFile(QPainter& p, bool simulation, const QColor& band, const char* year) {
    // The sheet's content ends above y = 15.5, where the band starts; the band then covers the
    // sheet's foot down to 22.5. `year` is printed as given and does not choose the colour, so the
    // caller must pass a band and a year that belong together.
    sheet(p, QRectF(3.5, 1.5, 16, 21));
    if (simulation) {
        bars(p, 6, 13.5, 2.5, {4, 7, 5, 9}, {Green, Green, Green, Green});
    } else {
        textLines(p, 6, 16.5, {6.5, 9.5, 12.5});
    }
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRect(QRectF(3.5, 15.5, 16, 7));
    p.setPen(Paper);
    letters(p, 8);
    p.drawText(QRectF(3.5, 15.5, 16, 7), Qt::AlignCenter, QString::fromLatin1(year));
}

// Separate from the shared colours even where the values agree: Version2004 equals Green and
// Version2006 equals BlueEdge, but changing those leaves the bands as they are.
const QColor Version2003(0x7a, 0x80, 0x88);
const QColor Version2004(0x2e, 0x8b, 0x3a);
const QColor Version2006(0x1d, 0x4f, 0x8a);

void drawCompany2004(QPainter& p) {
    dataFile(p, false, Version2004, "04");
}

void drawCompany2006(QPainter& p) {
    dataFile(p, false, Version2006, "06");
}

void drawSimulation2003(QPainter& p) {
    dataFile(p, true, Version2003, "03");
}

void drawSimulation2004(QPainter& p) {
    dataFile(p, true, Version2004, "04");
}

void drawSimulation2006(QPainter& p) {
    dataFile(p, true, Version2006, "06");
}

// The Y derivation viewer's indicators X1 to X12: a card with "X" and the indicator's number,
// coloured by the indicator's group (profitability, liquidity, stability, soundness) so that the
// twelve buttons read as four groups of three.
void indicator(QPainter& p, int n) {
    static const QColor groups[][2] = {{QColor(0xd9, 0xee, 0xd5), Green},
                                       {QColor(0xd6, 0xe6, 0xf7), BlueEdge},
                                       {QColor(0xf6, 0xe2, 0xc4), QColor(0x9a, 0x5b, 0x10)},
                                       {QColor(0xec, 0xdc, 0xf2), QColor(0x6a, 0x3d, 0x85)}};
    // Three indicators to a group by whole division: 1 to 3 give group 0, 4 to 6 group 1, 10 to 12
    // group 3. The clamp keeps a number outside 1 to 12 within the array, with the first or the
    // last group's colours. Of the pair, the first is the card's fill and the second its edge and
    // number.
    const auto& group = groups[std::clamp(n - 1, 0, 11) / 3];
    p.setPen(pen(group[1], 1.2));
    p.setBrush(group[0]);
    p.drawRoundedRect(QRectF(2, 2.5, 20, 19), 3, 3);
    letters(p, 12);
    p.setPen(Ink);
    p.drawText(QRectF(2.5, 3, 10, 12), Qt::AlignCenter, QStringLiteral("X"));
    // Numbers of two digits are set smaller, 9 instead of 11, to fit the same box. The box
    // overlaps the one of the "X", and the number is held to its lower right corner to keep the
    // two apart.
    letters(p, n < 10 ? 11 : 9);
    p.setPen(group[1]);
    p.drawText(QRectF(8, 10, 13.5, 11), Qt::AlignRight | Qt::AlignBottom, QString::number(n));
}

// The table of drawings holds plain functions that take a painter and nothing else; the template
// binds the number at compile time, which gives each indicator a function of that form.
template <int N> void drawIndicator(QPainter& p) {
    indicator(p, N);
}

// The roster's tools: a ruled list of lines, or a page, with a green plus where one is added and
// a red cross where one is taken away.
void rosterLines(QPainter& p, int marked, const QColor& mark) {
    // Four lines of 4.25 units fill the height of 17. `marked` counts from 0, and a number outside
    // 0 to 3 tints no line.
    p.setPen(pen(PaperEdge, 1));
    p.setBrush(Paper);
    p.drawRect(QRectF(2.5, 3.5, 14, 17));
    for (int line = 0; line < 4; ++line) {
        const QRectF row(2.5, 3.5 + line * 4.25, 14, 4.25);
        if (line == marked) {
            p.setPen(Qt::NoPen);
            p.setBrush(mark);
            p.drawRect(row.adjusted(0.6, 0.6, -0.6, -0.6));
        }
        // Set in every round, as tinting a line leaves no pen. The first line has no rule above it
        // because the outline is already there.
        p.setPen(pen(PaperEdge, 0.8));
        if (line > 0)
            p.drawLine(row.topLeft(), row.topRight());
    }
    p.drawLine(QPointF(6.5, 3.5), QPointF(6.5, 20.5));
}

void plus(QPainter& p, const QPointF& centre) {
    // Both white strokes come before both green ones: they leave a white rim of 1.2 units round
    // the sign, and a white stroke drawn after a green one would cut through it.
    p.setPen(pen(Paper, 5.2));
    p.drawLine(centre - QPointF(4, 0), centre + QPointF(4, 0));
    p.drawLine(centre - QPointF(0, 4), centre + QPointF(0, 4));
    p.setPen(pen(Green, 2.8));
    p.drawLine(centre - QPointF(4, 0), centre + QPointF(4, 0));
    p.drawLine(centre - QPointF(0, 4), centre + QPointF(0, 4));
}

void cross(QPainter& p, const QPointF& centre) {
    // One round for each colour, both diagonals in each, so that the white rim lies wholly beneath
    // the red, as in plus.
    for (const auto& [colour, width] : {std::pair{Paper, 5.2}, std::pair{Red, 2.8}}) {
        p.setPen(pen(colour, width));
        p.drawLine(centre - QPointF(3.4, 3.4), centre + QPointF(3.4, 3.4));
        p.drawLine(centre + QPointF(-3.4, 3.4), centre + QPointF(3.4, -3.4));
    }
}

void drawInsertRow(QPainter& p) {
    rosterLines(p, 2, QColor(0xc8, 0xe6, 0xc9));
    plus(p, QPointF(18.5, 14.5));
}

void drawDeleteRow(QPainter& p) {
    rosterLines(p, 2, QColor(0xf4, 0xc7, 0xc3));
    cross(p, QPointF(18.5, 14.5));
}

void drawAddPage(QPainter& p) {
    sheet(p, QRectF(3, 2, 13, 17));
    textLines(p, 5.5, 11.5, {8, 11, 14});
    plus(p, QPointF(17.5, 17.5));
}

void drawDeletePage(QPainter& p) {
    sheet(p, QRectF(3, 2, 13, 17));
    textLines(p, 5.5, 11.5, {8, 11, 14});
    cross(p, QPointF(17.5, 17.5));
}

QIcon rendered(Drawing draw) {
    QIcon icon;
    // Each size is drawn anew from the same shapes, not scaled from one pixmap: the factor is 16 /
    // 24, about 0.67, for the smallest and 2 for the largest. A new painter for each size also
    // keeps the pen, brush and font of one run out of the next.
    for (const int size : {16, 20, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        // A new pixmap's content is undefined; without this, whatever the drawing leaves open
        // would show stray pixels instead of the background.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(size / 24.0, size / 24.0);
        draw(painter);
        // Ends the painting before the pixmap is handed to the icon, since a pixmap should not be
        // copied while a painter is still active on it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// The key must match an entry exactly, upper and lower case included. The first call for a key
// draws all its sizes and later calls return the kept icon. As pixmaps are made here, the
// application object must exist before the first call.
QIcon ToolPicture(const QString& key) {
    // Built on the first call. A new picture needs a drawing function and an entry here. The
    // numbered keys follow their own order: "pos1" is the bottom left corner and "pos2" the top
    // right, and "zoom0" is the one that enlarges.
    static const QHash<QString, Drawing> drawings = {
        {QStringLiteral("door"), drawDoor},
        {QStringLiteral("back"), drawBack},
        {QStringLiteral("next"), drawNext},
        {QStringLiteral("move"), drawMove},
        {QStringLiteral("simkekka"), drawRun},
        {QStringLiteral("auto"), drawGear},
        {QStringLiteral("sel"), drawApply},
        {QStringLiteral("undo"), drawUndo},
        {QStringLiteral("print"), drawPrint},
        {QStringLiteral("pdf"), drawPdf},
        {QStringLiteral("pageset"), drawPageSetup},
        {QStringLiteral("opt"), drawOptions},
        {QStringLiteral("page0"), drawFirst},
        {QStringLiteral("page1"), drawPrevious},
        {QStringLiteral("page2"), drawNextPage},
        {QStringLiteral("page3"), drawLast},
        {QStringLiteral("zoom0"), drawZoomIn},
        {QStringLiteral("zoom1"), drawZoomOut},
        {QStringLiteral("help"), drawHelp},
        {QStringLiteral("sheet"), drawSheet},
        {QStringLiteral("open"), drawFolder},
        {QStringLiteral("save"), drawSave},
        {QStringLiteral("saveas"), drawSaveAs},
        {QStringLiteral("revert"), drawRevert},
        {QStringLiteral("copy"), drawCopy},
        {QStringLiteral("review"), drawReview},
        {QStringLiteral("notice"), drawNotice},
        {QStringLiteral("preview"), drawPreview},
        {QStringLiteral("tax"), drawCalculator},
        {QStringLiteral("rank"), drawRank},
        {QStringLiteral("pos0"), drawTopLeft},
        {QStringLiteral("pos1"), drawBottomLeft},
        {QStringLiteral("pos2"), drawTopRight},
        {QStringLiteral("pos3"), drawBottomRight},
        {QStringLiteral("pkekka"), drawResultTable},
        {QStringLiteral("hikaku"), drawComparison},
        {QStringLiteral("graph0"), drawPointBars},
        {QStringLiteral("graph1"), drawRadar},
        {QStringLiteral("graph2"), drawWorksAmounts},
        {QStringLiteral("graph3"), drawStaff},
        {QStringLiteral("taisyaku"), drawBalanceSheet},
        {QStringLiteral("soneki"), drawProfitAndLoss},
        {QStringLiteral("rieki"), drawAppropriation},
        {QStringLiteral("c2004"), drawCompany2004},
        {QStringLiteral("c2006"), drawCompany2006},
        {QStringLiteral("tsf2003"), drawSimulation2003},
        {QStringLiteral("tsf2004"), drawSimulation2004},
        {QStringLiteral("tsf2006"), drawSimulation2006},
        {QStringLiteral("yx1"), drawIndicator<1>},
        {QStringLiteral("yx2"), drawIndicator<2>},
        {QStringLiteral("yx3"), drawIndicator<3>},
        {QStringLiteral("yx4"), drawIndicator<4>},
        {QStringLiteral("yx5"), drawIndicator<5>},
        {QStringLiteral("yx6"), drawIndicator<6>},
        {QStringLiteral("yx7"), drawIndicator<7>},
        {QStringLiteral("yx8"), drawIndicator<8>},
        {QStringLiteral("yx9"), drawIndicator<9>},
        {QStringLiteral("yx10"), drawIndicator<10>},
        {QStringLiteral("yx11"), drawIndicator<11>},
        {QStringLiteral("yx12"), drawIndicator<12>},
        {QStringLiteral("insrow"), drawInsertRow},
        {QStringLiteral("delrow"), drawDeleteRow},
        {QStringLiteral("addpage"), drawAddPage},
        {QStringLiteral("delpage"), drawDeletePage},
    };
    // Drawn once; the pictures are used on the user-interface thread only.
    static QHash<QString, QIcon> made;
    if (const auto found = made.constFind(key); found != made.constEnd())
        return *found;
    const auto drawing = drawings.constFind(key);
    // An unknown key gives an empty icon and is not kept, so the table is searched again the next
    // time.
    if (drawing == drawings.constEnd())
        return {};
    // The insertion gives back the place of the stored icon, and the copy returned shares its
    // pixmaps with it.
    return *made.insert(key, rendered(*drawing));
}

} // namespace nv
