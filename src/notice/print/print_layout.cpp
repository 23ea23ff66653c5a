/*
 * Turns layout lengths into canvas calls for the printed pages and splits headings that are too
 * wide. Text measures are divided by the scale, so positions worked out from them stay in report
 * twips, while font sizes and pen widths are multiplied by it. Measuring uses whatever font the
 * canvas holds, so callers set size and weight first. A page draws its title, passes the returned
 * box through WithNote and CornerRoom, and hands the resulting rooms to PrintCorners.
 */
#include "notice/print/print_layout.h"

#include "model/string_table.h"
#include "notice/charts/chart_painter.h"
#include "notice/print/notice_form.h"
#include "notice/print/notice_print_pages.h"
#include "platform/line_breaks.h"

#include <algorithm>
#include <cmath>

namespace nv {

int Tw(double mm) {
    return static_cast<int>(std::lround(Mm(mm)));
}

void SetPenWidth(PrintCanvas& c, double scale, double twips) {
    c.setPenWidth(twips * scale);
}

QColor PrintColour(ColourValue value) {
    return ToQColor(value);
}

QString Cell(const PageGrid& g, int row, int column) {
    if (row < 0 || column < 0 || row >= g.rows() || column >= g.columns())
        return {};
    return g.text(row, column);
}

QColor Colour(const NoticePrintData& d, int index) {
    // The index is not range-checked, so it must lie within the colours array.
    return PrintColour(d.colours[static_cast<std::size_t>(index)]);
}

double TextHeightOf(const PrintCanvas& c, double scale, const QString& text) {
    // At scale 0.5 a measured height of 120 gives 240 report twips; the scale must not be zero.
    return c.TextHeight(text) / scale;
}

double TextWidthOf(const PrintCanvas& c, double scale, const QString& text) {
    return c.TextWidth(text) / scale;
}

double CentredTop(const PrintCanvas& c, double scale, const QString& text, double rowTop, double rowHeight) {
    return rowTop + (rowHeight - TextHeightOf(c, scale, text)) / 2;
}

QRectF PrintTitle(PrintCanvas& c, double scale, const QString& text, double points, double xMm,
                  double widthMm, double bottomMm) {
    c.setFontSize(points * scale);
    c.setFontBold(true);
    // Measured only after size and bold are set, since both affect the height.
    const double top = Mm(bottomMm) - TextHeightOf(c, scale, text);
    c.PrtTextInRoom(text, float(Mm(xMm)), float(Mm(xMm + widthMm)), float(top), RoomAlign::Centre);
    // A title longer than the cell is printed smaller, so its box is capped at the cell's width.
    const double width = std::min(TextWidthOf(c, scale, text), Mm(widthMm));
    c.setFontBold(false);
    return {Mm(xMm) + (Mm(widthMm) - width) / 2, top, width, Mm(bottomMm) - top};
}

QRectF WithNote(const QRectF& title, const QRectF& note) {
    if (note.isEmpty())
        return title;
    return title.isEmpty() ? note : title.united(note);
}

QRectF CornerRoom(double x1, double y1, double x2, double y2, const QRectF& title, double anchorXMm) {
    QRectF room(QPointF(Mm(x1), Mm(y1)), QPointF(Mm(x2), Mm(y2)));
    // Edges that merely touch do not count as overlap, so such a room keeps its full width.
    if (title.isEmpty() || room.top() >= title.bottom() || room.bottom() <= title.top())
        return room;
    // With a title centred at 151 mm, an anchor at 5 mm pulls in the right edge and one at 297 mm
    // the left.
    if (Mm(anchorXMm) <= title.center().x())
        room.setRight(std::min(room.right(), title.left() - Mm(2)));
    else
        room.setLeft(std::max(room.left(), title.right() + Mm(2)));
    return room;
}

void PrintCorners(PrintCanvas& c, double scale, const NoticePrintData& d,
                  const std::array<std::pair<double, double>, 4>& anchorsMm,
                  const std::array<int, 4>& layouts, const std::array<QRectF, 4>& rooms) {
    // One index picks the anchor, layout code, room and item lines, so the arrays must share the
    // same corner order.
    for (std::size_t position = 0; position < 4; ++position) {
        const QStringList lines = CornerItemLines(d.items, static_cast<int>(position), d.corners);
        if (lines.isEmpty())
            continue;
        double x = Mm(anchorsMm[position].first);
        double y = Mm(anchorsMm[position].second);
        PrtCornerItems(c, lines, scale, layouts[position], x, y, 0, 0, rooms[position]);
    }
    c.setFontName(QStringLiteral("ＭＳ ゴシック"));
}

HeadingLines SplitHeading(const QString& text, const std::function<bool(const QString&)>& fits) {
    // Measured by whether a piece fits: a piece that fits is as wide as the room, one that does not
    // is wider.
    const QStringList lines = BreakLines(
        text, 1, [&](QStringView part) { return fits(part.toString()) ? 1.0 : 2.0; },
        AccountWordsKeptWhole());
    // A single first character that does not fit means no break can help, so the heading stays
    // whole.
    if (lines.size() < 2 || (lines.front().size() == 1 && !fits(lines.front())))
        return {text, {}};
    // The blanks where the line is broken go with the break.
    qsizetype rest = lines.front().size();
    while (rest < text.size() && text[rest].isSpace())
        ++rest;
    // Everything after the first break goes into the second part, even if BreakLines found three
    // or more lines.
    return {lines.front(), text.sliced(rest)};
}

} // namespace nv
