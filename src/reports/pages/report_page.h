#pragma once

// One printed page of a report as a list of what to draw, in report twips on the report's logical
// page: texts with their anchor and font size, lines and boxes with their pen.  A layout fills it
// without a device; the report frame draws it on any print canvas (preview, printer, PDF, the
// test recorder).  Font sizes are the layouts' nominal points; the frame multiplies them by the
// page's scale.

#include <QString>

#include <algorithm>
#include <vector>

namespace nv {

enum class TextAnchor {
    Left,   // x is the text's left edge
    Right,  // x is where the text ends
    Center, // centred in [x, x + width]
};

struct ReportText {
    QString text;
    double x = 0;
    double y = 0; // the text's top (or its bottom when `bottomOnY`)
    double points = 10;
    bool bold = false;
    TextAnchor anchor = TextAnchor::Left;
    double width = 0;       // Center: the span the text is centred in
    bool bottomOnY = false; // y is the line the text's bottom lies on (measured with "A")
    // When above 0: a text wider than `fitWidth` at `points` is drawn at the size that makes it
    // `fitWidth` wide (a figure in a cell: see `cellLeft`).
    double fitWidth = 0;
    // Centre the text vertically in [y, y + middleHeight] by its height at its size (0: no).
    double middleHeight = 0;
    // A figure in the cell between the upright rules at `cellLeft` and `cellRight` (when
    // `cellRight` is above `cellLeft`): it ends at x and prints by the one rule of figures in cells,
    // on its row's baseline (that of `points`), at the largest size up to `points` that keeps it
    // 1 mm inside the left rule, its sign included.
    double cellLeft = 0;
    double cellRight = 0;
    bool inCell() const { return cellRight > cellLeft; }
};

// Lines and boxes are drawn from whole twips (halves to the even neighbour) with a pen of
// 1 (thin) or 2 (thick) device pixels; pens do not scale with the page.
struct ReportLine {
    double x = 0;
    double y = 0;
    double dx = 0;
    double dy = 0;
    int pen = 1;
};

struct ReportBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    int pen = 1;
};

struct ReportPage {
    std::vector<ReportText> texts;
    std::vector<ReportLine> lines;
    std::vector<ReportBox> boxes;

    ReportText& text(const QString& text, double x, double y, double points) {
        texts.push_back(ReportText{text, x, y, points});
        return texts.back();
    }
    ReportText& textRight(const QString& text, double x, double y, double points) {
        ReportText& t = this->text(text, x, y, points);
        t.anchor = TextAnchor::Right;
        return t;
    }
    // A text centred in [x, x + width]; one wider than the span less half a millimetre either side
    // prints smaller, so that a heading never runs into its column's rules.
    ReportText& textCenter(const QString& text, double x, double y, double width, double points) {
        ReportText& t = this->text(text, x, y, points);
        t.anchor = TextAnchor::Center;
        t.width = width;
        t.fitWidth = std::max(0.0, width - 56.7);
        return t;
    }
    // A figure in the cell [left, left + width], right-aligned `inset` inside its right rule (1 mm
    // as a rule), printed by the one rule of figures in cells (see ReportText::cellLeft).
    ReportText& textInCell(const QString& text, double left, double width, double y, double points,
                           double inset = 56.7) {
        ReportText& t = textRight(text, left + width - inset, y, points);
        t.cellLeft = left;
        t.cellRight = left + width;
        t.fitWidth = std::max(0.0, width - inset - 56.7);
        return t;
    }
    void line(double x, double y, double dx, double dy, int pen = 1) { lines.push_back({x, y, dx, dy, pen}); }
    void box(double x, double y, double width, double height, int pen = 1) {
        boxes.push_back({x, y, width, height, pen});
    }
};

} // namespace nv
