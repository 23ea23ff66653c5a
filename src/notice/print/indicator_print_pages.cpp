#include "notice/print/indicator_print_pages.h"

#include "model/decimal.h"
#include "model/string_table.h"
#include "notice/pages/chart_geometry.h"
#include "notice/pages/indicator_charts.h"
#include "notice/pages/notice_format.h"
#include "notice/pages/notice_pages.h"
#include "notice/pages/radar_labels.h"
#include "notice/pages/weight_labels.h"
#include "notice/print/notice_form.h"
#include "notice/print/print_layout.h"

#include <QLineF>

#include <algorithm>
#include <optional>

namespace nv {
namespace {

const QString Gothic = QStringLiteral("ＭＳ ゴシック");

// ---- page 5 ----

void WeightFrame(PrintCanvas& c, double s, bool points) {
    for (int i = 0; i <= 10; ++i) {
        const bool strong = i == 0 || i == 4 || i == 10;
        if (!points && !strong)
            continue;
        const double y = 30 + 11 * i;
        SetPenWidth(c, s, strong ? 30 : 5);
        c.PrtLine(Tw(24), Tw(y), Tw(216), Tw(y));
        if (points) {
            c.setFontSize(12 * s);
            const QString label = QString::number(40 - 10 * i);
            c.PrtTextRight(label, float(Mm(21)), float(Mm(y) - TextHeightOf(c, s, label) / 2));
        }
    }
    SetPenWidth(c, s, 30);
    c.PrtLine(Tw(24), Tw(30), Tw(24), Tw(140));
    c.PrtLine(Tw(216), Tw(30), Tw(216), Tw(140));
}

void WeightTable(PrintCanvas& c, double s) {
    SetPenWidth(c, s, 10);
    for (double y : {150.0, 162.0, 178.5, 200.5})
        c.PrtLine(Tw(2), Tw(y), Tw(216), Tw(y));
    c.PrtLine(Tw(24), Tw(156), Tw(216), Tw(156));
    for (double y : {167.5, 173.0, 184.0, 189.5, 195.0})
        c.PrtLine(Tw(8), Tw(y), Tw(216), Tw(y));
    c.PrtLine(Tw(2), Tw(150), Tw(2), Tw(200.5));
    c.PrtLine(Tw(24), Tw(150), Tw(24), Tw(200.5));
    c.PrtLine(Tw(8), Tw(162), Tw(8), Tw(200.5));
    for (int k = 1; k <= 12; ++k) {
        // The group columns (three indicators each) run through the group row.
        const double top = k % 3 == 0 ? 150 : 156;
        c.PrtLine(Tw(24 + 16 * k), Tw(top), Tw(24 + 16 * k), Tw(200.5));
    }

    c.setFontSize(11 * s);
    const auto rowLabel = [&](const QString& text, double rowTop) {
        c.PrtTextCenter(text, float(Mm(8)), float(CentredTop(c, s, text, Mm(rowTop), Mm(5.5))),
                        float(Mm(16)));
    };
    for (int k = 0; k < 3; ++k) {
        rowLabel(LoadResString(1028 + k), 162 + 5.5 * k);
        rowLabel(LoadResString(1028 + k), 178.5 + 5.5 * k);
    }
    rowLabel(LoadResString(1031), 195);
    // The two-character row headings stand one character under the other.
    const auto upright = [&](const QString& first, const QString& second, double rowTop) {
        const double h = TextHeightOf(c, s, first);
        const double top = CentredTop(c, s, first, Mm(rowTop), Mm(5.5));
        c.PrtTextCenter(first, float(Mm(2)), float(top), float(Mm(6)));
        c.PrtTextCenter(second, float(Mm(2)), float(top + 1.5 * h), float(Mm(6)));
    };
    upright(QStringLiteral("数"), QStringLiteral("値"), 164.75);
    upright(QStringLiteral("点"), QStringLiteral("数"), 184);
    for (int g = 0; g < 4; ++g) {
        const QString name = LoadResString(1022 + g);
        c.PrtTextCenter(name, float(Mm(24 + 48 * g)), float(CentredTop(c, s, name, Mm(150), Mm(6))),
                        float(Mm(48)));
    }
}

void WeightLegend(PrintCanvas& c, double s) {
    c.setFontSize(10 * s);
    SetPenWidth(c, s, 10);
    for (int m = 1; m <= 12; ++m) {
        const double top = 30 + 6 * (m - 1);
        c.PrtLine(Tw(226), Tw(top), Tw(291), Tw(top));
        const QString text = QStringLiteral("X%1:").arg(m) + LoadResString(1009 + m);
        c.PrtText(text, float(Mm(227)), float(CentredTop(c, s, text, Mm(top), Mm(6))));
    }
    c.PrtLine(Tw(226), Tw(102), Tw(291), Tw(102));
    c.PrtLine(Tw(226), Tw(30), Tw(226), Tw(102));
    c.PrtLine(Tw(291), Tw(30), Tw(291), Tw(102));
}

// The rows of the weight grid that a mode prints on the chart: the upper and lower limits and the
// current value.
struct WeightRows {
    int upper, lower, current;
};
WeightRows RowsOfMode(bool points) {
    return points ? WeightRows{6, 7, 5} : WeightRows{3, 4, 2};
}

double WeightFigurePoints(bool points) {
    return points ? 11 : 12;
}

// The chart of the screen on the printed page's scale: columns of 16 mm from 24 mm, the frame from
// 30 to 140 mm, 0 points at 74 mm; the markers at their printed heights.
WeightChart PrintedWeightChart(const WeightChart& screen, bool points) {
    WeightChart chart = screen;
    chart.frameLeft = Mm(24);
    chart.frameRight = Mm(216);
    chart.frameTop = Mm(30);
    chart.frameBottom = Mm(140);
    chart.columnWidth = Mm(16);
    chart.zeroLine = Mm(74);
    chart.markerHalf = 100;
    chart.gridLines.clear();
    if (points)
        for (int i = 1; i < 10; ++i)
            if (i != 4)
                chart.gridLines.push_back(Mm(30 + 11 * i));
    for (WeightMarker& m : chart.markers) {
        m.centre = Mm(24 + 16 * m.indicator) - Mm(8);
        m.yMax = WeightPrintY(m.yMax);
        m.yMin = WeightPrintY(m.yMin);
        m.yValue = std::clamp(WeightPrintY(m.yValue), Mm(30), Mm(140));
    }
    return chart;
}

// The box of a limit's figure `width` × `height`, centred on the bar at `centreX`, 45 twips above
// (`upper`) or below its mark at `mark`, moved on past every line of the chart it would cross (a
// figure over a line reads as struck through) and past the current value's marker at `markerY`
// (its diamond would cover the figure).  Where that would take it out of the frame (the marker at
// the frame's edge) it stands beside the marker on the left instead.
QRectF LimitFigureBox(const WeightChart& chart, double mark, double centreX, double width, double height,
                      bool upper, double markerY) {
    std::vector<double> lines = chart.gridLines;
    lines.push_back(chart.zeroLine);
    std::sort(lines.begin(), lines.end());
    if (upper)
        std::reverse(lines.begin(), lines.end());
    const double markerTop = markerY - chart.markerHalf - WeightLabelGap / 2;
    const double markerBottom = markerY + chart.markerHalf + WeightLabelGap / 2;
    const auto place = [&](bool pastMarker) {
        double top = upper ? mark - 45 - height : mark + 45;
        // Each pass moves the figure one way only, past one line or the marker for good.
        for (std::size_t pass = 0; pass <= lines.size() + 1; ++pass) {
            bool moved = false;
            for (const double line : lines)
                if (top - WeightLabelGap / 2 < line && line < top + height + WeightLabelGap / 2) {
                    top = upper ? line - WeightLabelGap - height : line + WeightLabelGap;
                    moved = true;
                }
            if (pastMarker && top < markerBottom && top + height > markerTop) {
                top = upper ? markerTop - height : markerBottom;
                moved = true;
            }
            if (!moved)
                break;
        }
        return top;
    };
    const double besideLines = place(false);
    const double top = place(true);
    if (top == besideLines || (upper ? top >= chart.frameTop : top + height <= chart.frameBottom))
        return {centreX - width / 2, top, width, height};
    return {centreX - chart.markerHalf - WeightLabelGap - width, besideLines, width, height};
}

// Where the current values stand on the printed chart: beside their markers as the layout puts
// them, unless that would cross a line or cover a bar, a marker or a limit's figure.
std::array<WeightLabelBox, 12> PrintedValueBoxes(PrintCanvas& c, double s, const NoticePrintData& d) {
    const WeightChart chart = PrintedWeightChart(d.pages->weightChart, d.pointsMode);
    const WeightRows rows = RowsOfMode(d.pointsMode);
    c.setFontSize(WeightFigurePoints(d.pointsMode) * s);
    std::vector<WeightLabelBox> limits;
    std::array<TextSize, 12> values{};
    for (std::size_t i = 0; i < chart.markers.size(); ++i) {
        const WeightMarker& m = chart.markers[i];
        const int column = m.indicator + 1;
        const double left = m.centre - Mm(8);
        const double yUp = std::min(m.yMax, m.yMin);
        const double yLow = std::max(m.yMax, m.yMin);
        for (const auto& [row, upper] : {std::pair{rows.upper, true}, std::pair{rows.lower, false}}) {
            const QString text = Cell(d.pages->weight, row, column);
            const double w = TextWidthOf(c, s, text);
            const double h = TextHeightOf(c, s, text);
            const QRectF box = LimitFigureBox(chart, upper ? yUp : yLow, left + Mm(8), w, h, upper, m.yValue);
            limits.push_back({box.left(), box.top(), w, h, 1});
        }
        const QString current = Cell(d.pages->weight, rows.current, column);
        values[i] = {TextWidthOf(c, s, current), TextHeightOf(c, s, current)};
    }
    // Right of the frame the page leaves 10 mm up to the list of indicators, where the last
    // column's value stands when it does not fit inside: 1 mm inside both rules, as every figure
    // between two rules, set smaller where it is wider than the 8 mm that leaves.
    return PlaceWeightValues(chart, values, limits,
                             WeightValueRule{Mm(226) - Mm(216), false, WeightValueIndent, WeightValueReach,
                                             WeightBarHalf, TwipsPerMm});
}

void WeightIndicator(PrintCanvas& c, double s, const NoticePrintData& d, const WeightMarker& m,
                     const PageGrid& grid, const WeightLabelBox& valueBox) {
    const int a = m.indicator;
    const double n = Mm(24 + 16 * a);
    const double k = n - Mm(8);
    const double left = n - Mm(16);
    const int kx = static_cast<int>(std::lround(k));
    const int column = a + 1;
    const bool points = d.pointsMode;

    c.setTextColor(Qt::black);
    c.setPenColor(Qt::black);
    SetPenWidth(c, s, 10);
    c.setFontSize(12 * s);
    c.PrtLine(kx, static_cast<int>(std::lround(Mm(140) - 90)), kx, Tw(140));
    const QString name = QStringLiteral("X") + QString::number(a);
    c.PrtTextCenter(name, float(left), float(Mm(140) + 60), float(Mm(16)));
    c.PrtTextCenter(name, float(left), float(CentredTop(c, s, name, Mm(156), Mm(6))), float(Mm(16)));

    // The better end stands above: for the indicators whose smaller value is better it is the
    // lower bound.
    const bool reversed = IndicatorReversed(a);
    const double yUp = WeightPrintY(reversed ? m.yMin : m.yMax);
    const double yLow = WeightPrintY(reversed ? m.yMax : m.yMin);
    const auto box = [&](double x1, double y1, double x2, double y2) {
        c.PrtBox(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)),
                 static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)));
    };
    c.setPenColor(Colour(d, 6));
    c.setBrushColor(Colour(d, 6));
    box(k - 30, yUp, k + 30, yLow);
    c.setPenColor(Colour(d, 7));
    c.setBrushColor(Colour(d, 7));
    box(k - 100, yUp - 15, k + 100, yUp + 15);
    c.setPenColor(Colour(d, 8));
    c.setBrushColor(Colour(d, 8));
    box(k - 100, yLow - 15, k + 100, yLow + 15);
    c.setBrushColor(QColor());
    c.setTextColor(Qt::black);

    const int upperRow = points ? 6 : 3;
    const int lowerRow = points ? 7 : 4;
    const int currentRow = points ? 5 : 2;
    c.setFontSize((points ? 11 : 12) * s);
    const WeightChart printed = PrintedWeightChart(d.pages->weightChart, points);
    const double markerY = std::clamp(WeightPrintY(m.yValue), Mm(30), Mm(140));
    for (const auto& [row, isUpper] : {std::pair{upperRow, true}, std::pair{lowerRow, false}}) {
        const QString text = Cell(grid, row, column);
        const QRectF place = LimitFigureBox(printed, isUpper ? yUp : yLow, k, TextWidthOf(c, s, text),
                                            TextHeightOf(c, s, text), isUpper, markerY);
        c.PrtText(text, float(place.left()), float(place.top()));
    }

    const bool outside = !m.inRange;
    const QColor fill = Colour(d, outside ? 11 : 9);
    const QColor outline = Colour(d, outside ? 12 : 10);
    c.setFontSize(11 * s);
    const struct {
        int row;
        double top;
    } table[] = {{3, 167.5}, {6, 184}, {4, 173}, {7, 189.5}, {2, 162}, {5, 178.5}, {8, 195}};
    for (const auto& t : table) {
        QColor colour = Qt::black;
        if (d.chkText) {
            if (t.row == upperRow)
                colour = Colour(d, 7);
            else if (t.row == lowerRow)
                colour = Colour(d, 8);
            else if (t.row == currentRow)
                colour = fill;
        }
        c.setTextColor(colour);
        const QString text = Cell(grid, t.row, column);
        c.PrtFigureInCell(text, float(n - Mm(16)), float(n),
                          float(CentredTop(c, s, text, Mm(t.top), Mm(5.5))));
    }

    const double y = std::clamp(WeightPrintY(m.yValue), Mm(30), Mm(140));
    SetPenWidth(c, s, 1);
    c.setPenColor(outline);
    c.setBrushColor(fill);
    QPolygonF diamond;
    diamond << c.toTarget(k, y - 100) << c.toTarget(k - 100, y) << c.toTarget(k, y + 100)
            << c.toTarget(k + 100, y);
    c.Polygon(diamond);
    c.setBrushColor(QColor());

    c.setFontSize(WeightFigurePoints(points) * valueBox.fontScale * s);
    c.setTextColor(fill);
    c.PrtText(Cell(grid, currentRow, column), float(valueBox.left), float(valueBox.top));
    c.setTextColor(Qt::black);
    c.setPenColor(Qt::black);
    SetPenWidth(c, s, 1);
}

// ---- page 6 ----

QPointF RadarCentre() {
    return {Mm(RadarCentreXMm), Mm(RadarCentreYMm)};
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

void RadarLine(PrintCanvas& c, ChartPoint from, ChartPoint to) {
    const QPointF o = RadarCentre();
    c.PrtLine(Round(o.x() + from.x), Round(o.y() + from.y), Round(o.x() + to.x), Round(o.y() + to.y));
}

// The rings of 0 and 100 (the second and the sixth from the centre) are drawn thick.
bool RadarRingIsThick(int ring) {
    return ring == 2 || ring == 6;
}

// How far beyond its point an indicator's name stands at least, as a share of the outer radius.
constexpr double RadarNameClear = 0.04;

// The rings, the spokes and the scale; gives the boxes of the scale's figures around the centre.
std::vector<TwipsRect> RadarRingsAndScale(PrintCanvas& c, double s) {
    const double outer = Mm(RadarRadiusMm);
    for (int l = 1; l <= 8; ++l) {
        SetPenWidth(c, s, RadarRingIsThick(l) ? 20 : 5);
        const std::vector<ChartPoint> ring = PolygonOutline(Mm(8 * l), 12);
        for (std::size_t v = 1; v < ring.size(); ++v)
            RadarLine(c, ring[v - 1], ring[v]);
    }
    SetPenWidth(c, s, 5);
    for (int l = 0; l <= 5; ++l)
        RadarLine(c, PolarPoint(outer, 12, l, 1), PolarPoint(outer, 12, l + 6, 1));
    c.setFontSize(11 * s);
    std::vector<TwipsRect> boxes;
    for (int l = 0; l <= 8; ++l) {
        const QString label = QString::number(25 * l - 50);
        const double height = TextHeightOf(c, s, label);
        const double width = TextWidthOf(c, s, label);
        const double middle = PolarPoint(outer, 12, 9, l / 8.0).y;
        c.PrtTextRight(label, float(Mm(RadarCentreXMm) - 60),
                       float(Mm(RadarCentreYMm) + middle - height / 2));
        boxes.push_back({-60 - width, middle - height / 2, width, height});
    }
    return boxes;
}

// The ink of the printed lines in the page's twips: the spokes and rings are set smaller with the
// page, the data line keeps its 30 twips on paper (wider on a reduced page's scale).
RadarLines PrintedRadarLines(double s, const std::vector<ChartPoint>& points) {
    RadarLines lines;
    lines.data = {RadarPolylineSegments(points), 15 / std::max(s, 0.01)};
    lines.spokes = {RadarSpokeSegments(Mm(RadarRadiusMm)), 2.5};
    lines.thickRings.half = 10;
    for (int l = 1; l <= 8; ++l) {
        const std::vector<QLineF> ring = RadarRingSegments(Mm(8 * l));
        // The outer ring is the chart's edge: no figure lies across it.
        if (RadarRingIsThick(l) || l == 8)
            lines.thickRings.segments.insert(lines.thickRings.segments.end(), ring.begin(), ring.end());
        else
            lines.thinRings.push_back({ring, 2.5});
    }
    return lines;
}

void RadarData(PrintCanvas& c, double s, const NoticePrintData& d, const std::vector<TwipsRect>& scale) {
    const double outer = Mm(RadarRadiusMm);
    // The data line keeps its width on a reduced page.
    c.setPenWidth(30);
    c.setPenColor(Colour(d, 14));
    c.setFontSize(12 * s);
    std::array<double, 13> factors{};
    std::vector<ChartPoint> points;
    for (int v = 0; v <= 12; ++v) {
        factors[static_cast<std::size_t>(v)] =
            RadarPrintFactor(d.ratioPos[static_cast<std::size_t>(RadarIndicatorAt(v))].toDouble());
        points.push_back(PolarPoint(outer, 12, v, factors[static_cast<std::size_t>(v)]));
    }
    const RadarLines lines = PrintedRadarLines(s, points);
    // Texts stay on the chart's side of the page: inside the paper and left of the table.
    const QPointF o = RadarCentre();
    RadarLabelRule rule;
    rule.radius = outer;
    // A third of a millimetre beyond a line's ink, so that no line touches a figure or reads as a
    // stroke of it.
    rule.air = 19;
    rule.bounds = QRectF(QPointF(Mm(2), Mm(12)) - o, QPointF(Mm(146), Mm(206)) - o);
    // The indicators' names stand beyond their points, at the ring of the names or, for a point at
    // or beyond it, past the point, so that the line ends before the name instead of striking
    // through it.
    std::vector<QRectF> taken;
    for (int v = 0; v < 12; ++v) {
        const QString name = QStringLiteral("X") + QString::number(RadarIndicatorAt(v));
        const double factor =
            std::max(RadarAxisFactor, factors[static_cast<std::size_t>(v)] + RadarNameClear);
        taken.push_back(PlaceRadarText(rule, lines, {TextWidthOf(c, s, name), TextHeightOf(c, s, name)}, v,
                                       factor, taken));
    }
    // The rates beyond their points, beside the scale's figures rather than on them, each nearer
    // its own point than any other.
    rule.scale = scale;
    rule.scaleGap = RadarTextGap;
    // A figure's width from every name.
    rule.nameGap = TextWidthOf(c, s, QStringLiteral("0"));
    rule.points.assign(points.begin(), points.begin() + 12);
    std::vector<double> starts;
    std::vector<TextSize> sizes;
    for (int v = 0; v < 12; ++v) {
        const QString figure = FormatFixed(d.ratioPos[static_cast<std::size_t>(RadarIndicatorAt(v))], 1);
        const Decimal& rate = d.ratioPos[static_cast<std::size_t>(RadarIndicatorAt(v))];
        starts.push_back(RadarRateFactor(rate));
        rule.inside.push_back(rate > Decimal(150));
        sizes.push_back({TextWidthOf(c, s, figure), TextHeightOf(c, s, figure)});
    }
    const std::vector<QRectF> rates = PlaceRadarRates(rule, lines, starts, sizes, taken);
    for (int v = 0; v <= 12; ++v) {
        const int a = RadarIndicatorAt(v);
        if (v > 0)
            RadarLine(c, points[static_cast<std::size_t>(v - 1)], points[static_cast<std::size_t>(v)]);
        // Vertex 12 is vertex 0 again: its figure and name print over their first print.
        const QRectF rate = rates[static_cast<std::size_t>(v % 12)].translated(o);
        const QRectF name = taken[static_cast<std::size_t>(v % 12)].translated(o);
        c.setTextColor(Colour(d, 14));
        c.PrtText(FormatFixed(d.ratioPos[static_cast<std::size_t>(a)], 1), float(rate.x()), float(rate.y()));
        c.setTextColor(Qt::black);
        c.PrtText(QStringLiteral("X") + QString::number(a), float(name.x()), float(name.y()));
    }
    c.setPenColor(Qt::black);
}

// The size of a table figure by its length, so that long figures keep inside their column.
double FigurePoints(const QString& text) {
    if (text.size() <= 7)
        return 12;
    return text.size() == 8 ? 11 : 10;
}

void RadarTable(PrintCanvas& c, double s, const NoticePrintData& d, const PageGrid& grid) {
    c.setPenColor(Qt::black);
    SetPenWidth(c, s, 20);
    for (double x : {148.0, 222.0, 239.0, 256.0, 273.0, 290.0})
        c.PrtLine(Tw(x), Tw(39.5), Tw(x), Tw(148.5));
    c.PrtLine(Tw(156), Tw(52.5), Tw(156), Tw(148.5));
    for (int i = 0; i < 4; ++i) {
        const double b = 52.5 + 24 * i;
        c.PrtLine(Tw(164), Tw(b), Tw(164), Tw(b + 18));
    }
    for (double y : {39.5, 52.5, 76.5, 100.5, 124.5, 148.5})
        c.PrtLine(Tw(148), Tw(y), Tw(290), Tw(y));
    for (int i = 0; i < 4; ++i)
        for (int l = 1; l <= 3; ++l)
            c.PrtLine(Tw(156), Tw(52.5 + 24 * i + 6 * l), Tw(290), Tw(52.5 + 24 * i + 6 * l));

    const double valueRights[] = {238, 255, 272, 289};
    const auto figure = [&](int row, int column, double rowTop) {
        const QString text = Cell(grid, row, column);
        c.setFontSize(FigurePoints(text) * s);
        c.setTextColor(column == 3 && d.chkText ? Colour(d, 14) : QColor(Qt::black));
        // The sizes by length step down to 10 points; a figure still too long for its 17 mm
        // column prints smaller again.
        c.PrtFigureInCell(text, float(Mm(valueRights[column - 3] - 16)),
                          float(Mm(valueRights[column - 3] + 1)),
                          float(CentredTop(c, s, text, Mm(rowTop), Mm(6))));
        c.setTextColor(Qt::black);
    };
    for (int i = 0; i < 4; ++i) {
        const QString group = LoadResString(1022 + i);
        for (int l = 1; l <= 3; ++l) {
            const int n = 3 * i + l;
            const int row = l + 4 * i;
            const double b = 52.5 + 24 * i + 6 * (l - 1);
            c.setFontSize(10 * s);
            const QString x = QStringLiteral("X") + QString::number(n);
            c.PrtTextCenter(x, float(Mm(156)), float(CentredTop(c, s, x, Mm(b), Mm(6))), float(Mm(8)));
            const QString name = LoadResString(1009 + n);
            c.PrtText(name, float(Mm(165)), float(CentredTop(c, s, name, Mm(b), Mm(6))));
            for (int column = 3; column <= 6; ++column)
                figure(row, column, b);
            // The group's name down its column, one character on the lower line of each row.
            c.setFontSize(10 * s);
            const QString ch = group.mid(2 * (l - 1), 1);
            c.PrtTextCenter(ch, float(Mm(148)), float(Mm(b + 6) - TextHeightOf(c, s, group) / 2),
                            float(Mm(8)));
        }
        const double b = 52.5 + 24 * i + 18;
        c.setFontSize(11 * s);
        const QString label = LoadResString(1032 + i).right(7);
        c.PrtTextCenter(label, float(Mm(156)), float(CentredTop(c, s, label, Mm(b), Mm(6))), float(Mm(66)));
        figure(4 * i + 4, 3, b);
        figure(4 * i + 4, 4, b);
    }

    c.setFontSize(11 * s);
    const QString rate = LoadResString(1036).left(3);
    c.PrtTextCenter(rate, float(Mm(222)), float(Mm(46) - TextHeightOf(c, s, rate)), float(Mm(17)));
    c.PrtTextCenter(QStringLiteral("(%)"), float(Mm(222)), float(Mm(46)), float(Mm(17)));
    for (int k = 0; k < 3; ++k) {
        const QString heading = LoadResString(1028 + k);
        c.PrtTextCenter(heading, float(Mm(239 + 17 * k)), float(CentredTop(c, s, heading, Mm(39.5), Mm(13))),
                        float(Mm(17)));
    }
}

} // namespace

double WeightPrintY(double chartY) {
    return Mm(74) + Mm(1.1) * chartY / (WeightTenPoints / 10.0);
}

double RadarPrintFactor(double rate) {
    return 0.25 + std::clamp(rate, -50.0, RadarPrintLargestRate) / 200.0;
}

void PrtWeightPage(PrintCanvas& c, double s, const NoticePrintData& d) {
    c.setFontName(Gothic);
    c.setPenColor(Qt::black);
    c.setTextColor(Qt::black);
    const QRectF title =
        WithNote(PrintTitle(c, s, NoticePageTitle(5, d), 18, 24, 262, 13), ProvisionalNoteBox(c, 5, s, d));
    c.setFontSize(12 * s);
    const QString legend = QStringLiteral("◆：現在値");
    c.PrtTextRight(legend, float(Mm(216)), float(Mm(28.5) - TextHeightOf(c, s, legend)));
    // Each corner keeps to the room its anchor is in: above the chart left of the legend's
    // caption, below the table, above the list of indicators and between it and the table.
    const double legendLeft = (Mm(216) - TextWidthOf(c, s, legend)) / TwipsPerMm;
    PrintCorners(c, s, d, {{{24, 29}, {2, 201.5}, {226, 29}, {226, 200.5}}}, {1, 0, 1, 1},
                 {CornerRoom(2, 0, legendLeft - 2, 29, title, 24), CornerRoom(2, 201.5, 297, 210, {}, 2),
                  CornerRoom(226, 0, 297, 29, title, 226), CornerRoom(226, 103, 297, 200.5, {}, 226)});
    WeightFrame(c, s, d.pointsMode);
    WeightTable(c, s);
    WeightLegend(c, s);
    if (!d.pages)
        return;
    const std::array<WeightLabelBox, 12> values = PrintedValueBoxes(c, s, d);
    for (std::size_t i = 0; i < d.pages->weightChart.markers.size(); ++i) {
        const WeightMarker& m = d.pages->weightChart.markers[i];
        if (m.indicator >= 1 && m.indicator <= 12)
            WeightIndicator(c, s, d, m, d.pages->weight, values[i]);
    }
}

void PrtRadarPage(PrintCanvas& c, double s, const NoticePrintData& d) {
    c.setFontName(Gothic);
    c.setPenColor(Qt::black);
    c.setTextColor(Qt::black);
    const QRectF title =
        WithNote(PrintTitle(c, s, NoticePageTitle(6, d), 18, 10, 290, 10), ProvisionalNoteBox(c, 6, s, d));
    // The left corners keep beside the radar chart, the right ones above and below the table.
    PrintCorners(c, s, d, {{{10, 20}, {10, 168}, {290, 38.5}, {290, 149.5}}}, {1, 0, 3, 2},
                 {CornerRoom(2, 0, 146, 20, title, 10), CornerRoom(2, 168, 146, 210, {}, 10),
                  CornerRoom(148, 0, 290, 38.5, title, 290), CornerRoom(148, 149.5, 290, 210, {}, 290)});
    const std::vector<TwipsRect> scale = RadarRingsAndScale(c, s);
    RadarData(c, s, d, scale);
    if (d.pages)
        RadarTable(c, s, d, d.pages->radar);
}

} // namespace nv
