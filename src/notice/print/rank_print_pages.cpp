#include "notice/print/rank_print_pages.h"

#include "model/string_table.h"
#include "notice/pages/notice_pages.h"
#include "notice/print/notice_form.h"
#include "notice/print/print_layout.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace nv {
namespace {

const QString Gothic = QStringLiteral("ＭＳ ゴシック");
const QColor ScaleGrey(128, 128, 128);
constexpr double RotateDown = -900;

int Round(double twips) {
    return static_cast<int>(std::lround(twips));
}

void HLine(PrintCanvas& c, double x1, double x2, double y) {
    c.PrtLine(Round(x1), Round(y), Round(x2), Round(y));
}

void VLine(PrintCanvas& c, double x, double y1, double y2) {
    c.PrtLine(Round(x), Round(y1), Round(x), Round(y2));
}

RankPrintGeometry Geometry(const PageGrid& grid, int lastColumn, double cut, double leftMm, double firstMm,
                           double chartRightMm, int steps, const std::vector<double>& leastWidths) {
    RankPrintGeometry g;
    g.tableLeft = Mm(leftMm);
    g.firstRight = g.tableLeft + Mm(firstMm);
    double x = g.firstRight;
    for (int j = 1; j <= lastColumn; ++j) {
        const auto index = static_cast<std::size_t>(j);
        const double width = index < grid.columnWidths.size() ? grid.columnWidths[index] : 0.0;
        const double least = index - 1 < leastWidths.size() ? leastWidths[index - 1] : 0.0;
        x += std::max({0.0, width - cut, least});
        g.columnRight.push_back(x);
    }
    g.tableRight = x;
    g.chartLeft = g.tableRight + Mm(12);
    g.chartRight = Mm(chartRightMm);
    const long width = std::lround(g.chartRight - g.chartLeft);
    g.step = width > 0 ? static_cast<int>(width / steps) : 0;
    return g;
}

// Page 7's figures print at 11 points, a long one at 10 or 9.
double KojidakaFigurePoints(const QString& text) {
    return text.size() < 10 ? 11 : text.size() == 10 ? 10 : 9;
}

// A text in a value column keeps half a millimetre from either column line, clear of the ink of
// the strong lines.
const double ColumnPadding = Mm(1);

bool FitsColumn(const PrintCanvas& c, double s, const QString& text, double width) {
    return TextWidthOf(c, s, text) + ColumnPadding <= width;
}

// The lines of a heading in a column `width` wide: one when it fits, else the longest beginning
// that fits and the rest.
HeadingLines HeadingLinesIn(const PrintCanvas& c, double s, const QString& text, double width) {
    return SplitHeading(text, [&](const QString& part) { return FitsColumn(c, s, part, width); });
}

// The narrowest each value column 1 to `lastColumn` may print: its widest figure of rows
// `firstRow` to `lastRow` at the size it prints in (`points`), with half a millimetre on either
// side, so that no figure runs over a column line, however narrow the column is on the screen.
std::vector<double> FigureWidths(PrintCanvas& c, double s, const PageGrid& grid, int firstRow, int lastRow,
                                 int lastColumn, const std::function<double(const QString&)>& points) {
    const double size = c.fontSize();
    std::vector<double> widths(static_cast<std::size_t>(lastColumn), 0.0);
    for (int j = 1; j <= lastColumn; ++j) {
        double& widest = widths[static_cast<std::size_t>(j - 1)];
        for (int r = firstRow; r <= lastRow; ++r) {
            const QString text = Cell(grid, r, j);
            if (text.isEmpty())
                continue;
            c.setFontSize(points(text) * s);
            widest = std::max(widest, TextWidthOf(c, s, text) + ColumnPadding);
        }
    }
    c.setFontSize(size);
    return widths;
}

// The narrowest column in which a heading stands inside its lines at the canvas's font: on one
// line, or, where `twoLines`, on the two lines ColumnHeading breaks it into.
double HeadingWidth(const PrintCanvas& c, double s, const QString& text, bool twoLines) {
    const double whole = TextWidthOf(c, s, text) + ColumnPadding;
    if (!twoLines)
        return whole;
    // The narrowest room is as wide as one of the pieces the heading can break into.
    std::vector<double> rooms{whole};
    for (qsizetype k = 1; k < text.size(); ++k) {
        rooms.push_back(TextWidthOf(c, s, text.first(k)) + ColumnPadding);
        rooms.push_back(TextWidthOf(c, s, text.sliced(k).trimmed()) + ColumnPadding);
    }
    std::sort(rooms.begin(), rooms.end());
    for (const double room : rooms) {
        const HeadingLines lines = HeadingLinesIn(c, s, text, room);
        if (FitsColumn(c, s, lines.first, room) &&
            (lines.rest.isEmpty() || FitsColumn(c, s, lines.rest, room)))
            return room;
    }
    return whole;
}

// Widens each of `widths` to its column's heading: string `firstString` + j − 1 of value column j
// at `points`, on two lines in the columns `twoLines` allows.
void WidenToHeadings(PrintCanvas& c, double s, std::vector<double>& widths, int firstString, double points,
                     const std::function<bool(int)>& twoLines) {
    const double size = c.fontSize();
    c.setFontSize(points * s);
    for (std::size_t j = 0; j < widths.size(); ++j) {
        const int column = static_cast<int>(j) + 1;
        widths[j] = std::max(widths[j],
                             HeadingWidth(c, s, LoadResString(firstString + column - 1), twoLines(column)));
    }
    c.setFontSize(size);
}

// The heading of value column `j` (from `left` to `right`): on one line at `oneLineTop` when it
// fits, else split around the 30.5 mm line.
void ColumnHeading(PrintCanvas& c, double s, const QString& text, double left, double right,
                   double oneLineTop) {
    const double width = right - left;
    const HeadingLines lines = HeadingLinesIn(c, s, text, width);
    if (lines.rest.isEmpty()) {
        c.PrtTextCenter(lines.first, float(left), float(oneLineTop), float(width));
        return;
    }
    c.PrtTextCenter(lines.first, float(left), float(Mm(30) - TextHeightOf(c, s, lines.first)), float(width));
    c.PrtTextCenter(lines.rest, float(left), float(Mm(30.5)), float(width));
}

// The bracket scale under the chart: "0" at its left edge, then a grey line per step and the
// bound of the line as a text reading downwards, every `labelEvery` lines.  Gives the lowest
// point of the labels (report twips).
double BracketScale(PrintCanvas& c, double s, const RankPrintGeometry& g, const RankChart& chart, int steps,
                    int labelEvery, double bottomMm) {
    SetPenWidth(c, s, 10);
    double lowest = Mm(bottomMm);
    const auto label = [&](const QString& text, double x) {
        const QPointF at = c.toTarget(x + TextHeightOf(c, s, text) / 2, Mm(bottomMm) + 30);
        c.DrawRotatedText(text, at.x(), at.y(), static_cast<int>(RotateDown));
        lowest = std::max(lowest, Mm(bottomMm) + 30 + TextWidthOf(c, s, text));
    };
    label(QStringLiteral("0"), g.chartLeft);
    c.setPenColor(ScaleGrey);
    for (int i = 1; i < steps; ++i) {
        const double x = g.chartLeft + static_cast<double>(i) * g.step;
        VLine(c, x, Mm(36), Mm(bottomMm));
        if (i % labelEvery == 0 && static_cast<std::size_t>(i) < chart.scale.size())
            label(chart.scale[static_cast<std::size_t>(i)].text, x);
    }
    c.setPenColor(Qt::black);
    return lowest;
}

void ChartFrame(PrintCanvas& c, double s, const RankPrintGeometry& g, double bottomMm) {
    SetPenWidth(c, s, 30);
    VLine(c, g.chartLeft, Mm(36), Mm(bottomMm));
    VLine(c, g.chartRight, Mm(36), Mm(bottomMm));
    HLine(c, g.chartLeft, g.chartRight, Mm(36));
    HLine(c, g.chartLeft, g.chartRight, Mm(bottomMm));
}

// A text at the top of a row of `rowHeight`, centred in it.
void RowText(PrintCanvas& c, double s, const QString& text, double rowTop, double rowHeight, double left,
             double width) {
    c.PrtTextCenter(text, float(left), float(CentredTop(c, s, text, rowTop, rowHeight)), float(width));
}

// A figure half a millimetre inside its column's right rule, clear of the ink of a strong rule
// (`strongRight`: half its 30-twip pen further in); one too long for the column prints smaller,
// 1 mm inside its left rule.
void RowFigure(PrintCanvas& c, double s, const QString& text, double rowTop, double rowHeight, double left,
               double right, bool strongRight = false) {
    c.PrtFigureInCell(text, float(left), float(right), float(CentredTop(c, s, text, rowTop, rowHeight)),
                      float(Mm(0.5) + (strongRight ? 15 : 0)));
}

} // namespace

RankPrintGeometry KojidakaPrintGeometry(const PageGrid& grid, const std::vector<double>& leastWidths) {
    return Geometry(grid, 9, Mm(2), 5, 8, 297, 45, leastWidths);
}

RankPrintGeometry GijyutuPrintGeometry(const PageGrid& grid, const std::vector<double>& leastWidths) {
    return Geometry(grid, 5, 0, 15, 9, 282, 30, leastWidths);
}

// The texts are measured at their sizes on the full-size page, so that the columns stand where they
// do at any scale, and the columns keep half a millimetre beside them for a font that a reduced
// page rounds a little wider.
RankPrintGeometry KojidakaPageGeometry(PrintCanvas& c, const PageGrid& grid) {
    c.setFontName(Gothic);
    const double s = 1;
    // Only the current amount's column has the two heading lines; the others stand under the
    // group headings.
    std::vector<double> least = FigureWidths(c, s, grid, 2, 32, 9, KojidakaFigurePoints);
    WidenToHeadings(c, s, least, 1060, 11, [](int column) { return column == 5; });
    return KojidakaPrintGeometry(grid, least);
}

RankPrintGeometry GijyutuPageGeometry(PrintCanvas& c, const PageGrid& grid) {
    c.setFontName(Gothic);
    const double s = 1;
    std::vector<double> least = FigureWidths(c, s, grid, 1, 28, 5, [](const QString&) { return 12.0; });
    WidenToHeadings(c, s, least, 1045, 12, [](int) { return true; });
    return GijyutuPrintGeometry(grid, least);
}

double KojidakaBarSteps(const RankBar& bar, double screenStep) {
    return screenStep > 0 ? bar.right / screenStep : 0.0;
}

namespace {

// The left edge of a bar's value: 1 mm after the bar's end, or 1 mm right of the frame where it
// would not stay 1 mm inside it, clear of the bars and the scale's lines.
double KojidakaValueLeft(const PrintCanvas& c, double s, const RankPrintGeometry& g, const RankBar& bar,
                         double screenStep) {
    const double barEnd = g.chartLeft + g.step * KojidakaBarSteps(bar, screenStep);
    return RankValueLeft(barEnd, TextWidthOf(c, s, bar.text), g.chartRight, Mm(1));
}

// Narrows the chart's steps until every value that stands right of the frame (in the current
// font) ends where the chart's room ends.
void MakeRoomForValues(const PrintCanvas& c, double s, RankPrintGeometry& g, const RankChart& chart,
                       double screenStep) {
    const double end = g.chartRight;
    const int steps = chart.steps > 0 ? chart.steps : 45;
    // Each pass can only send more values out of the narrower frame; one per bar at most.
    for (std::size_t pass = 0; pass <= chart.bars.size(); ++pass) {
        double past = 0;
        for (const RankBar& bar : chart.bars)
            if (bar.drawn && !bar.text.isEmpty())
                past = std::max(past, KojidakaValueLeft(c, s, g, bar, screenStep) +
                                          TextWidthOf(c, s, bar.text) - end);
        if (past <= 0)
            return;
        const long width = std::lround(g.chartRight - past - g.chartLeft);
        g.step = width > 0 ? static_cast<int>(width / steps) : 0;
        g.chartRight = g.chartLeft + static_cast<double>(g.step) * steps;
    }
}

} // namespace

void PrtKojidakaPage(PrintCanvas& c, double s, const NoticePrintData& d) {
    c.setFontName(Gothic);
    c.setPenColor(Qt::black);
    c.setTextColor(Qt::black);
    const QRectF title =
        WithNote(PrintTitle(c, s, NoticePageTitle(7, d), 18, 5, 292, 10), ProvisionalNoteBox(c, 7, s, d));
    if (!d.pages) {
        PrintCorners(c, s, d, {{{5, 24}, {5, 201}, {297, 24}, {297, 201}}}, {1, 0, 3, 2});
        return;
    }
    const PageGrid& grid = d.pages->kojidaka;
    const RankChart& chart = d.pages->kojidakaChart;
    RankPrintGeometry g = KojidakaPageGeometry(c, grid);
    const auto& x = g.columnRight;
    const double screenStep = chart.stepWidth;
    c.setFontSize(12 * s);
    const int layoutStep = g.step;
    MakeRoomForValues(c, s, g, chart, screenStep);

    c.setFontSize(12 * s);
    const QString unit = QStringLiteral("(千円)");
    const double unitHeight = TextHeightOf(c, s, unit);
    c.PrtTextRight(unit, float(g.tableRight), float(Mm(24) - unitHeight));

    SetPenWidth(c, s, 30);
    for (double y : {25.0, 36.0, 191.0})
        HLine(c, g.tableLeft, g.tableRight, Mm(y));
    VLine(c, g.tableLeft, Mm(25), Mm(191));
    VLine(c, g.firstRight, Mm(25), Mm(191));
    SetPenWidth(c, s, 10);
    for (int k = 1; k <= 30; ++k)
        HLine(c, g.tableLeft, g.tableRight, Mm(36 + 5 * k));
    for (int j = 1; j <= 9; ++j) {
        const bool strong = j == 4 || j == 5 || j == 9;
        SetPenWidth(c, s, strong ? 30 : 10);
        VLine(c, x[j - 1], Mm(strong ? 25 : 30.5), Mm(191));
    }
    SetPenWidth(c, s, 10);
    HLine(c, g.firstRight, x[3], Mm(30.5));
    HLine(c, x[4], x[8], Mm(30.5));

    c.setFontSize(11 * s);
    const double groupTop = Mm(30.5) - Mm(0.5) - unitHeight;
    c.PrtTextCenter(QStringLiteral("Ｐ点ダウンのための金額"), float(g.firstRight), float(groupTop),
                    float(x[3] - g.firstRight));
    c.PrtTextCenter(QStringLiteral("Ｐ点アップのための金額"), float(x[4]), float(groupTop),
                    float(x[8] - x[4]));
    for (int j = 1; j <= 9; ++j) {
        const double left = j == 1 ? g.firstRight : x[j - 2];
        ColumnHeading(c, s, LoadResString(1059 + j), left, x[j - 1], Mm(31));
    }

    for (int r = 1; r <= 31; ++r) {
        const double top = Mm(36 + 5 * (r - 1));
        const QString trade = Cell(grid, r + 1, 0);
        c.setFontSize(10 * s);
        RowText(c, s, trade, top, Mm(5), g.tableLeft, Mm(8));
        c.setFontSize(12 * s);
        RowText(c, s, trade, top, Mm(5), g.tableRight + 200, 400);
        for (int j = 1; j <= 9; ++j) {
            const QString text = Cell(grid, r + 1, j);
            c.setFontSize(KojidakaFigurePoints(text) * s);
            QColor colour = Qt::black;
            if (j <= 4)
                colour = Colour(d, 18);
            else if (j >= 6)
                colour = Colour(d, 19);
            else if (d.chkText)
                colour = Colour(d, 16);
            c.setTextColor(colour);
            RowFigure(c, s, text, top, Mm(5), j == 1 ? g.firstRight : x[j - 2], x[j - 1],
                      j == 4 || j == 5 || j == 9);
        }
        c.setTextColor(Qt::black);
    }

    c.setFontSize(9 * s);
    const QString notes[] = {
        QStringLiteral("*線形式を適応した場合の結果を表示しています。"),
        d.amountMode
            ? QStringLiteral(
                  "*表中の金額はＰ点換算したＸ１評点を増減する場合に必要な基準決算の完成工事高です。")
            : QStringLiteral("*表中の金額はＰ点換算したＸ１評点を増減する場合に基準決算の完成工事高に必要な過"
                             "不足金額です。"),
        QStringLiteral(" ただし、他の評点との関連から表示どおりにならない場合があります。"),
        QStringLiteral("*Ｐ点換算したＸ１評点は小数点以下切捨てで計算しています。")};
    double notesRight = Mm(5);
    for (int k = 0; k < 4; ++k) {
        const double top = CentredTop(c, s, notes[k], Mm(191 + 3.5 * k), Mm(5));
        c.PrtText(notes[k], float(Mm(5)), float(top));
        notesRight = std::max(notesRight, Mm(5) + TextWidthOf(c, s, notes[k]));
    }

    c.setFontSize(12 * s);
    c.PrtText(chart.caption, float(g.chartLeft), float(Mm(35) - TextHeightOf(c, s, chart.caption)));
    const QString unitChart = QStringLiteral("(億円)");
    c.PrtTextRight(unitChart, float(g.chartRight), float(Mm(35) - TextHeightOf(c, s, unitChart)));
    ChartFrame(c, s, g, 191);
    // Every second line carries its bound; where the values' room narrowed the steps, fewer, so
    // that the labels stay as far apart as every second line of the full chart.
    const int labelEvery = g.step > 0 ? std::max(2, (2 * layoutStep + g.step - 1) / g.step) : 2;
    const double labelsBottom = BracketScale(c, s, g, chart, 45, labelEvery, 191);

    // The top corners keep beside the title and the table's unit; the notes fill the bottom left,
    // so that the bottom corners share the room right of them, under the scale's labels.
    c.setFontSize(12 * s);
    const double unitLeft = (g.tableRight - TextWidthOf(c, s, unit)) / TwipsPerMm;
    const double bottomTop = std::max(Mm(201), labelsBottom + Mm(0.5)) / TwipsPerMm;
    const double bottomLeft = notesRight / TwipsPerMm + 3;
    const double bottomMiddle = (bottomLeft + 297) / 2;
    PrintCorners(c, s, d, {{{5, 24}, {5, 201}, {297, 24}, {297, 201}}}, {1, 0, 3, 2},
                 {CornerRoom(5, 0, unitLeft - 2, 24, title, 5),
                  CornerRoom(bottomLeft, bottomTop, bottomMiddle - 1, 210, {}, 5),
                  CornerRoom(g.tableRight / TwipsPerMm + 2, 0, 297, 24, title, 297),
                  CornerRoom(bottomMiddle + 1, bottomTop, 297, 210, {}, 297)});

    for (std::size_t n = 0; n < chart.bars.size() && n < d.pages->kojidakaRank.rows.size(); ++n) {
        c.setPenColor(Qt::black);
        if (n < 30)
            HLine(c, g.chartLeft, g.chartLeft + 150, Mm(36 + 5.0 * static_cast<double>(n + 1)));
        const RankBar& bar = chart.bars[n];
        if (!bar.drawn)
            continue;
        const double row = static_cast<double>(n + 1);
        const double e = Mm(36 + 5 * row) - 250;
        const double length = g.step * KojidakaBarSteps(bar, screenStep);
        c.setBrushColor(Colour(d, 16));
        c.setPenColor(Colour(d, 17));
        c.PrtBox(Round(g.chartLeft), Round(e), Round(g.chartLeft + length), Round(e + 200));
        c.setBrushColor(QColor());
        c.setPenColor(Qt::black);
        c.setFontSize(12 * s);
        c.PrtText(bar.text, float(KojidakaValueLeft(c, s, g, bar, screenStep)), float(e));
    }
}

void PrtGijyutuPage(PrintCanvas& c, double s, const NoticePrintData& d) {
    c.setFontName(Gothic);
    c.setPenColor(Qt::black);
    c.setTextColor(Qt::black);
    const QRectF title =
        WithNote(PrintTitle(c, s, NoticePageTitle(8, d), 15, 15, 267, 17), ProvisionalNoteBox(c, 8, s, d));
    if (!d.pages) {
        PrintCorners(c, s, d, {{{15, 24}, {15, 205}, {282, 24}, {282, 205}}}, {1, 0, 3, 2});
        return;
    }
    const PageGrid& grid = d.pages->gijyutu;
    const RankChart& chart = d.pages->gijyutuChart;
    const RankPrintGeometry g = GijyutuPageGeometry(c, grid);
    const auto& x = g.columnRight;

    SetPenWidth(c, s, 30);
    for (double y : {25.0, 36.0, 190.0})
        HLine(c, g.tableLeft, g.tableRight, Mm(y));
    VLine(c, g.tableLeft, Mm(25), Mm(190));
    VLine(c, g.firstRight, Mm(25), Mm(190));
    VLine(c, g.tableRight, Mm(25), Mm(190));
    SetPenWidth(c, s, 10);
    for (int l = 1; l <= 27; ++l)
        HLine(c, g.tableLeft, g.tableRight, Mm(36 + 5.5 * l));
    for (int m = 1; m <= 4; ++m)
        VLine(c, x[m - 1], Mm(25), Mm(190));

    c.setFontSize(12 * s);
    for (int k = 1; k <= 5; ++k) {
        const QString heading = LoadResString(1044 + k);
        ColumnHeading(c, s, heading, k == 1 ? g.firstRight : x[k - 2], x[k - 1],
                      CentredTop(c, s, heading, Mm(25), Mm(11)));
    }

    for (int r = 1; r <= 28; ++r) {
        const double top = Mm(36 + 5.5 * (r - 1));
        const QString trade = Cell(grid, r, 0);
        RowText(c, s, trade, top, Mm(5.5), g.tableLeft, Mm(9));
        RowText(c, s, trade, top, Mm(5.5), g.tableRight + 200, 400);
        for (int k = 1; k <= 5; ++k) {
            QColor colour = Qt::black;
            if (k == 2 && d.chkText)
                colour = Colour(d, 21);
            else if (k == 4)
                colour = Colour(d, 23);
            else if (k == 5)
                colour = Colour(d, 24);
            c.setTextColor(colour);
            RowFigure(c, s, Cell(grid, r, k), top, Mm(5.5), k == 1 ? g.firstRight : x[k - 2], x[k - 1],
                      k == 5);
        }
        c.setTextColor(Qt::black);
    }

    c.PrtText(chart.caption, float(g.chartLeft), float(Mm(35) - TextHeightOf(c, s, chart.caption)));
    ChartFrame(c, s, g, 190);
    const double labelsBottom = BracketScale(c, s, g, chart, 30, 1, 190);
    // The corners share the width of the page half and half, the bottom ones under the scale's
    // labels.
    const double bottomTop = std::max(Mm(191), labelsBottom + Mm(0.5)) / TwipsPerMm;
    PrintCorners(c, s, d, {{{15, 24}, {15, 205}, {282, 24}, {282, 205}}}, {1, 0, 3, 2},
                 {CornerRoom(15, 0, 147.5, 24, title, 15), CornerRoom(15, bottomTop, 147.5, 210, {}, 15),
                  CornerRoom(149.5, 0, 282, 24, title, 282),
                  CornerRoom(149.5, bottomTop, 282, 210, {}, 282)});
    c.setFontSize(12 * s);

    const double chartWidth = g.chartRight - g.chartLeft;
    for (std::size_t t = 0; t < chart.bars.size() && t < 28; ++t) {
        const double bottom = Mm(36 + 5.5 * static_cast<double>(t + 1));
        c.setPenColor(Qt::black);
        if (t < 27)
            HLine(c, g.chartLeft, g.chartLeft + 150, bottom);
        const RankBar& bar = chart.bars[t];
        const double steps = chart.stepWidth > 0 ? bar.right / chart.stepWidth : 0.0;
        // The top bracket has no next one: its bar runs over the whole chart.
        const double length = steps >= chart.steps ? chartWidth : steps * g.step;
        c.setBrushColor(Colour(d, 21));
        c.setPenColor(Colour(d, 22));
        c.PrtBox(Round(g.chartLeft), Round(bottom - 270), Round(g.chartLeft + length), Round(bottom - 80));
        c.setBrushColor(QColor());
        c.setPenColor(Qt::black);
        // The value's label as the screen chart has it: a trade without staff shows none.
        c.PrtText(bar.text, float(g.chartLeft + length + Mm(1)), float(bottom - 270 - Mm(0.5)));
    }
}

} // namespace nv
