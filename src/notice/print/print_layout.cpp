#include "notice/print/print_layout.h"

#include "model/string_table.h"
#include "notice/charts/chart_painter.h"
#include "notice/print/notice_form.h"
#include "notice/print/notice_print_pages.h"
#include "platform/line_breaks.h"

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
    return PrintColour(d.colours[static_cast<std::size_t>(index)]);
}

double TextHeightOf(const PrintCanvas& c, double scale, const QString& text) {
    return c.TextHeight(text) / scale;
}

double TextWidthOf(const PrintCanvas& c, double scale, const QString& text) {
    return c.TextWidth(text) / scale;
}

double CentredTop(const PrintCanvas& c, double scale, const QString& text, double rowTop, double rowHeight) {
    return rowTop + (rowHeight - TextHeightOf(c, scale, text)) / 2;
}

void PrintTitle(PrintCanvas& c, double scale, const QString& text, double points, double xMm, double widthMm,
                double bottomMm) {
    c.setFontSize(points * scale);
    c.setFontBold(true);
    const double top = Mm(bottomMm) - TextHeightOf(c, scale, text);
    c.PrtTextCenter(text, float(Mm(xMm)), float(top), float(Mm(widthMm)));
    c.setFontBold(false);
}

void PrintCorners(PrintCanvas& c, double scale, const NoticePrintData& d,
                  const std::array<std::pair<double, double>, 4>& anchorsMm,
                  const std::array<int, 4>& layouts) {
    for (std::size_t position = 0; position < 4; ++position) {
        const QStringList lines = CornerItemLines(d.items, static_cast<int>(position), d.corners);
        if (lines.isEmpty())
            continue;
        double x = Mm(anchorsMm[position].first);
        double y = Mm(anchorsMm[position].second);
        PrtCornerItems(c, lines, scale, layouts[position], x, y);
    }
    c.setFontName(QStringLiteral("ＭＳ ゴシック"));
}

HeadingLines SplitHeading(const QString& text, const std::function<bool(const QString&)>& fits) {
    // Measured by whether a piece fits: a piece that fits is as wide as the room, one that does not
    // is wider.
    const QStringList lines = BreakLines(
        text, 1, [&](QStringView part) { return fits(part.toString()) ? 1.0 : 2.0; },
        AccountWordsKeptWhole());
    if (lines.size() < 2 || (lines.front().size() == 1 && !fits(lines.front())))
        return {text, {}};
    // The blanks where the line is broken go with the break.
    qsizetype rest = lines.front().size();
    while (rest < text.size() && text[rest].isSpace())
        ++rest;
    return {lines.front(), text.sliced(rest)};
}

} // namespace nv
