/*
 * Draws a page into a recorder and writes the recorded items as text, with one format per kind of
 * item. Numbers and colours pass through shared helpers, so that differences below the rounding
 * step mostly vanish and an absent fill still has a word in the line.
 */
#include "frame/print/recording_text.h"

#include "frame/print/page_source.h"
#include "frame/print/print_canvas.h"
#include "frame/print/print_document.h"

#include <QPainter>

#include <cmath>

namespace nv {

namespace {

// A twip figure to a tenth; "-0.0" is written as "0.0" so that a sign lost in rounding is no
// difference.
QString Tenth(double value) {
    const double rounded = std::round(value * 10.0) / 10.0;
    // For -0.04 the rounding gives -0.0, which compares equal to 0.0, so the positive zero is
    // written.
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', 1);
}

QString Point(const QPointF& p) {
    return Tenth(p.x()) + u' ' + Tenth(p.y());
}

// The name includes the alpha value, so opaque black is "#ff000000" and differs from a translucent
// black.
QString Colour(const QColor& colour) {
    return colour.isValid() ? colour.name(QColor::HexArgb) : QStringLiteral("none");
}

// Pen and fill of a drawn shape.
QString Ink(const RecordedItem& item) {
    return QStringLiteral(" pen %1 %2 fill %3")
        .arg(Tenth(item.penWidth), Colour(item.color), Colour(item.fill));
}

QString Points(const QPolygonF& polygon) {
    QStringList points;
    for (const QPointF& p : polygon)
        points.append(Point(p));
    return points.join(QStringLiteral(", "));
}

} // namespace

QString RecordedItemText(const RecordedItem& item) {
    switch (item.kind) {
    case RecordedItem::Kind::Text: {
        QString text = item.text;
        // Backslashes are doubled first; in the other order the backslash written for a line break
        // would be doubled too. Escaping the breaks keeps the item on one line.
        text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
        // Passing all values in one call fills the places in a single pass, so a "%1" inside the
        // drawn text stays as it is. The weight brings its own leading space, hence no space
        // between %4 and %5.
        return QStringLiteral("text %1 angle %2 %3 %4%5 %6 \"%7\"")
            .arg(Point(item.baseline), Tenth(item.angle), item.family, Tenth(item.pixelSize),
                 item.bold ? QStringLiteral(" bold") : QString(), Colour(item.color), text);
    }
    case RecordedItem::Kind::Line:
        return QStringLiteral("line %1 %2").arg(Point(item.line.p1()), Point(item.line.p2())) + Ink(item);
    case RecordedItem::Kind::Rect:
        return QStringLiteral("box %1 %2").arg(Point(item.rect.topLeft()), Point(item.rect.bottomRight())) +
               Ink(item);
    case RecordedItem::Kind::Point:
        return QStringLiteral("point %1").arg(Point(item.rect.topLeft())) + Ink(item);
    case RecordedItem::Kind::Polygon:
        return QStringLiteral("polygon %1").arg(Points(item.polygon)) + Ink(item);
    case RecordedItem::Kind::Path:
        return QStringLiteral("path %1").arg(Points(item.polygon)) + Ink(item);
    }
    return {};
}

QStringList RecordedPageLines(const std::vector<RecordedItem>& items) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(items.size()));
    for (const RecordedItem& item : items)
        lines.append(RecordedItemText(item));
    return lines;
}

std::vector<RecordedItem> RecordSourcePage(PageSource& source, int page, const TargetPage& target) {
    const TargetPage oriented = Oriented(target, source.orientation(page));
    // The recorder and the canvas must get the same turned page, or the items would not fit the
    // device's size.
    RecordingPaintDevice device(QSizeF(oriented.PageWidth, oriented.PageHeight));
    {
        // The painter must end before its device goes away, which the inner block ensures; the
        // canvas, made after the painter it uses, goes first.
        QPainter painter(&device);
        PrintCanvas canvas(painter, oriented);
        source.drawPage(canvas, page);
    }
    // Returns a copy, since the list belongs to the local device.
    return device.items();
}

} // namespace nv
