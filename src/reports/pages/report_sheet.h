#pragma once

// One page of a simulation report as a list of what is drawn on it, in report twips on the
// report's logical page: texts with their size, alignment and placement rule, lines and boxes
// with their pen.  The layouts compute it without a drawing target; the print side replays it on
// the print canvas (preview, printer, PDF, test recorder), measuring texts where a placement rule
// needs a measure.

#include <QString>

#include <vector>

namespace nv {

struct SheetText {
    enum class Align { Left, Right, Center };
    QString text;
    double x = 0;     // Left: the left edge; Right: where the text ends; Center: the span's left edge
    double y = 0;     // the top of the text, or its bottom line when bottomOnLine
    double width = 0; // Center: the span
    Align align = Align::Left;
    double points = 10; // nominal size, multiplied by the page's scale when drawn
    bool bold = false;
    // The text's bottom lies on y: its top is y less the height of "A" at its size.
    bool bottomOnLine = false;
    // Drawn at shrinkPoints when its width at `points` exceeds fitWidth (report twips); 0: never.
    double fitWidth = 0;
    double shrinkPoints = 0;
    // > 0: y is the top of a band of this height and the text stands in its middle (the spare
    // height halved in whole twips).
    double bandHeight = 0;
};

// Lines and boxes take whole twips (the relative primitives round halves to even).
struct SheetLine {
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    int pen = 1; // device pen width: 2 for the outer box and main rules, 1 otherwise
};

struct SheetBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int pen = 2;
};

struct ReportSheet {
    double width = 0; // the logical page, report twips
    double height = 0;
    std::vector<SheetText> texts;
    std::vector<SheetLine> lines;
    std::vector<SheetBox> boxes;

    SheetText& text(const QString& value, double x, double y, double points);
    SheetText& right(const QString& value, double x, double y, double points);
    SheetText& center(const QString& value, double x, double y, double span, double points);
    // Relative line from (x, y) by (dx, dy), coordinates rounded half to even.
    void line(double x, double y, double dx, double dy, int pen = 1);
    void box(double x, double y, double boxWidth, double boxHeight, int pen = 2);

    // The first text equal to `value`, or nullptr (tests and callers that look a cell up).
    const SheetText* find(const QString& value) const;
    QStringList allTexts() const;
};

// Whole twips as the primitives take them: nearest, halves to the even neighbour.
int WholeTwips(double value);

} // namespace nv
