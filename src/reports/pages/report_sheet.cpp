/*
 * Collects one page's texts, lines and boxes in drawing order without touching a device. Texts
 * keep fractional positions, while lines and boxes are rounded to whole twips as they are added.
 */
#include "reports/pages/report_sheet.h"

#include <QStringList>

#include <cmath>

namespace nv {

int WholeTwips(double value) {
    return static_cast<int>(std::nearbyint(value)); // the default rounding is to nearest, ties to even
}

// The returned reference lets a caller set further fields, but the next text added may reallocate
// the vector and invalidate it, so finish with it first.
SheetText& ReportSheet::text(const QString& value, double x, double y, double points) {
    SheetText t;
    t.text = value;
    t.x = x;
    t.y = y;
    t.points = points;
    texts.push_back(t);
    return texts.back();
}

SheetText& ReportSheet::right(const QString& value, double x, double y, double points) {
    SheetText& t = text(value, x, y, points);
    t.align = SheetText::Align::Right;
    return t;
}

SheetText& ReportSheet::center(const QString& value, double x, double y, double span, double points) {
    SheetText& t = text(value, x, y, points);
    t.align = SheetText::Align::Center;
    t.width = span;
    return t;
}

// Start and extent are rounded separately: x 0.4 with dx 0.4 gives 0 and 0, though their sum would
// round to 1.
void ReportSheet::line(double x, double y, double dx, double dy, int pen) {
    lines.push_back({WholeTwips(x), WholeTwips(y), WholeTwips(dx), WholeTwips(dy), pen});
}

void ReportSheet::box(double x, double y, double boxWidth, double boxHeight, int pen) {
    boxes.push_back({WholeTwips(x), WholeTwips(y), WholeTwips(boxWidth), WholeTwips(boxHeight), pen});
}

const SheetText* ReportSheet::find(const QString& value) const {
    for (const SheetText& t : texts)
        if (t.text == value)
            return &t;
    return nullptr;
}

QStringList ReportSheet::allTexts() const {
    QStringList list;
    for (const SheetText& t : texts)
        list << t.text;
    return list;
}

} // namespace nv
