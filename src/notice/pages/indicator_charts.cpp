/*
 * Turns the notice's scores into two charts and two grids that already hold their positions, texts
 * and colours. BuildWeightChart sends each indicator's limits and value through points and chartY
 * to a height. BuildWeightGrid then reads the mode and the marker colours from that finished
 * chart, so the chart has to be built first and from the same data. The two radar builders do not
 * depend on each other; the chart places its rates by RadarFactor, as a share of the outer radius.
 * The indicator tables are read from index 1 to 12, while the markers and the group tables start
 * at 0.
 */
#include "notice/pages/indicator_charts.h"
#include "notice/pages/index_cast.h"

#include "model/decimal.h"
#include "model/string_table.h"
#include "notice/pages/notice_format.h"

#include <algorithm>

namespace nv {

namespace {

constexpr double A = WeightColumnWidth;
constexpr double B = WeightTenPoints;

// More points must stand higher while y grows downwards, hence the minus sign: 20 points give -20
// * 500 / 10 = -1000.
double chartY(double points) {
    return -points * B / 10.0;
}

// The frame runs from y = -2000 to y = 3000, that is from 40 down to -60 points, so a value of 45
// points stands on the top edge instead of leaving the chart.
double clampToFrame(double y) {
    return std::clamp(y, -4 * B, 6 * B);
}

QString plain(const Decimal& v) {
    return v.normalized().toString();
}

// A negative weight turns the order round: the larger the ratio, the fewer the points. Code that
// places the limits by their points has to allow for that.
double points(int indicator, const Decimal& value) {
    return YRatioWeight[idx(indicator)] * value.toDouble();
}

} // namespace

// Both grids swap their limit cells by this list; the weight chart goes by the sign of the weight
// instead.
bool IndicatorReversed(int indicator) {
    return indicator == 4 || indicator == 5 || indicator == 6 || indicator == 8 || indicator == 9;
}

// Marker heights come from the points in both modes. The mode decides the texts and whether there
// are scale figures and grid lines.
WeightChart BuildWeightChart(const NoticeData& data, WeightMode mode, bool showInitial) {
    WeightChart chart;
    chart.mode = mode;
    chart.frameLeft = 0;
    chart.frameTop = -4 * B;
    chart.frameRight = 12 * A;
    chart.frameBottom = 6 * B;
    chart.rangeColour = data.graph(6);
    chart.upperColour = data.graph(7);
    chart.lowerColour = data.graph(8);
    chart.legend = {QStringLiteral("◆：現在値"), {chart.frameRight, chart.frameTop - 30}, true, true, Black};
    if (mode == WeightMode::Points) {
        // k counts steps of ten points downwards: k = -4 writes 40 at y = -2000 and k = 6 writes
        // -60 at y = 3000. The two frame edges and the zero line get a figure but no grid line.
        for (int k = -4; k <= 6; ++k) {
            const double y = k * B;
            chart.scale.push_back({QString::number(-10 * k), {-60, y - 90}, true, false, Black});
            if (k != -4 && k != 0 && k != 6)
                chart.gridLines.push_back(y);
        }
    }
    const Scores& s = data.scores;
    for (int i = 1; i <= 12; ++i) {
        WeightMarker& m = chart.markers[idx(i - 1)];
        const double w = YRatioWeight[idx(i)];
        m.indicator = i;
        // Half a column back from the right edge of column i: X1 stands at 900 - 450 = 450 and X12
        // at 10350, within the frame's right end of 10800.
        m.centre = A * i - A / 2;
        const double c = m.centre;
        m.yMax = chartY(points(i, YRatioMax[idx(i)]));
        m.yMin = chartY(points(i, YRatioMin[idx(i)]));
        const auto limitText = [&](const Decimal& v) {
            return mode == WeightMode::Points ? FormatFixed(w * v.toDouble(), 1) : FormatFixed(v, 1);
        };
        m.maxText.text = limitText(YRatioMax[idx(i)]);
        m.minText.text = limitText(YRatioMin[idx(i)]);
        m.maxText.alignRight = m.minText.alignRight = true;
        // With a weight of zero or more the maximum is the higher mark, so its text goes above it
        // and the minimum's below. A negative weight puts the maximum underneath, and the texts
        // change sides to stay outside the bar between the limits.
        if (w >= 0) {
            m.maxText.at = {c + 150, m.yMax - 45};
            m.maxText.alignBottom = true;
            m.minText.at = {c + 150, m.yMin + 45};
        } else {
            m.maxText.at = {c + 150, m.yMax + 45};
            m.minText.at = {c + 150, m.yMin - 45};
            m.minText.alignBottom = true;
        }
        m.showInitial = showInitial;
        m.yInitial = clampToFrame(chartY(points(i, s.YRatioViewBefore[idx(i)])));
        const Decimal& view = s.YRatioView[idx(i)];
        // Tested on the ratio itself, both limits included, and not on the clamped height, so the
        // colours do not depend on where the frame holds the marker.
        m.inRange = YRatioMin[idx(i)] <= view && view <= YRatioMax[idx(i)];
        m.fill = data.graph(m.inRange ? 9 : 11);
        m.outline = data.graph(m.inRange ? 10 : 12);
        const double y1 = clampToFrame(chartY(points(i, view)));
        m.yValue = y1;
        m.diamond = {{c, y1 - 90}, {c + 90, y1}, {c, y1 + 90}, {c - 90, y1}, {c, y1 - 90}};
        m.valueText.at = {c + 150, y1 - 60};
        m.valueText.colour = m.fill;
        // In points mode the figure is worked back from the clamped height and so stays between
        // 40.0 and -60.0: 45 points are held at y = -2000, and -2000 / -50 gives 40.0. In values
        // mode the ratio is printed unclamped.
        m.valueText.text =
            mode == WeightMode::Points ? FormatFixed(y1 / (-B / 10), 1) : FormatPlaces(view, 1, 3);
    }
    return chart;
}

PageGrid BuildWeightGrid(const NoticeData& data, const WeightChart& chart) {
    PageGrid g(9, 14, 2, 2);
    g.columnWidths.assign(14, WeightColumnWidth);
    g.columnWidths[0] = 300;
    g.columnWidths[1] = 1000;
    g.rowHeights.assign(9, 240);
    g.rowHeights[0] = g.rowHeights[1] = 270;
    g.columnAlign.assign(14, CellAlign::Right);
    g.columnAlign[0] = g.columnAlign[1] = CellAlign::Centre;
    g.mergeRow[0] = true;
    g.mergeColumn[0] = true;
    for (int r : {0, 1})
        for (int c : {0, 1})
            g.setText(r, c, QStringLiteral(" "));
    for (int c = 2; c <= 13; ++c) {
        // Three indicators share a heading: columns 2 to 4 take string 1022, columns 11 to 13
        // string 1025.
        g.setText(0, c, LoadResString(1022 + (c - 2) / 3));
        g.setText(1, c, QStringLiteral("X") + QString::number(c - 1));
    }
    for (int k = 0; k < 3; ++k) {
        g.setText(2 + k, 0, LoadResString(1026));
        g.setText(2 + k, 1, LoadResString(1028 + k));
        g.setText(5 + k, 0, LoadResString(1027));
        g.setText(5 + k, 1, LoadResString(1028 + k));
    }
    // The same string as in rows 5 to 7 makes this row part of their block; the labels must be in
    // place before the spans are worked out from them.
    g.setText(8, 0, LoadResString(1027));
    g.setText(8, 1, LoadResString(1031));
    // 数値 and 点数 each label their block of rows once.
    g.bodySpans = g.equalFixedBodyCells();

    const Scores& s = data.scores;
    const bool pointsMode = chart.mode == WeightMode::Points;
    const ColourValue upper = data.number(7);
    const ColourValue lower = data.number(8);
    for (int i = 1; i <= 12; ++i) {
        const int c = i + 1;
        const bool reversed = IndicatorReversed(i);
        // The upper-limit row holds the better end, which for a reversed indicator is the table's
        // minimum.
        const Decimal& upperLimit = reversed ? YRatioMin[idx(i)] : YRatioMax[idx(i)];
        const Decimal& lowerLimit = reversed ? YRatioMax[idx(i)] : YRatioMin[idx(i)];
        const double w = YRatioWeight[idx(i)];
        // Both figures are rounded before the subtraction so that row 8 is exactly row 6 less row
        // 5 as printed. With 12.34 and 20.06 the rows show 12.3, 20.1 and 7.8; the unrounded
        // difference would show 7.7.
        const Decimal now =
            Decimal::fromDouble(w * s.YRatioView[idx(i)].toDouble()).roundedHalfAwayFromZero(1);
        const Decimal top = Decimal::fromDouble(w * upperLimit.toDouble()).roundedHalfAwayFromZero(1);
        g.setText(2, c, plain(s.YRatioView[idx(i)]));
        g.setText(3, c, plain(upperLimit));
        g.setText(4, c, plain(lowerLimit));
        g.setText(5, c, FormatFixed(now, 1));
        g.setText(6, c, FormatFixed(top, 1));
        g.setText(7, c, FormatFixed(w * lowerLimit.toDouble(), 1));
        g.setText(8, c, FormatFixed(top - now, 1));

        const ColourValue markerText =
            data.options.ChkText ? chart.markers[idx(i - 1)].fill : SystemColour::WindowText;
        // Every body row starts in the plain colour, then the three rows that the chart's mode
        // draws are coloured to match its marks.
        for (int r = 2; r <= 8; ++r)
            g.cell(r, c).fore = SystemColour::WindowText;
        if (pointsMode) {
            g.cell(6, c).fore = upper;
            g.cell(7, c).fore = lower;
            g.cell(5, c).fore = markerText;
        } else {
            g.cell(3, c).fore = upper;
            g.cell(4, c).fore = lower;
            g.cell(2, c).fore = markerText;
        }
    }
    g.fixedBack = data.graph(5);
    return g;
}

// Vertex 0 gives 4, vertex 9 gives 1, and vertex 12 gives 4 again, which closes the polygon.
int RadarIndicatorAt(int vertex) {
    return (vertex + 3) % 12 + 1;
}

double RadarFactor(const Decimal& rate) {
    const double r = std::clamp(rate.toDouble(), -50.0, 150.0);
    return 0.25 + r / 200.0;
}

double RadarRateFactor(const Decimal& rate) {
    // Inside the outer ring by a little more than the room between two rings.
    constexpr double HeldInside = 0.85;
    // Exactly 150 still takes the normal way and gives 1.05; only a rate above it is moved inside.
    // BuildRadarChart sets a label's held flag by the same test, so the two must agree.
    if (rate > Decimal(150))
        return HeldInside;
    return RadarFactor(rate) + 0.05;
}

RadarChart BuildRadarChart(const NoticeData& data, bool showInitial) {
    RadarChart chart;
    const double R = RadarChart::Radius;
    // Rings are 375 twips or 25 percentage points apart. The two thicker ones are the 100 percent
    // ring (0.75 * 3000 = 2250) and the 0 percent ring (750).
    for (double radius : {3000.0, 2625.0, 2250.0, 1875.0, 1500.0, 1125.0, 750.0, 375.0})
        chart.rings.push_back({radius, radius == 2250.0 || radius == 750.0 ? 2 : 1});
    // Each line joins two opposite vertices, so six lines make the twelve spokes.
    for (int k = 0; k <= 5; ++k)
        chart.spokes.emplace_back(PolarPoint(R, 12, k, 1), PolarPoint(R, 12, k + 6, 1));
    for (int k = 0; k <= 8; ++k) {
        // The figures follow the upright spoke of vertex 9 from the centre, -50 at k = 0 to 150 at
        // k = 8, and are shifted left and up to clear it.
        ChartPoint p = PolarPoint(R, 12, 9, k / 8.0);
        p.x -= 450;
        p.y -= 100;
        chart.scale.push_back({QString::number(25 * k - 50), p, false, false, Black});
    }
    const Scores& s = data.scores;
    chart.lineColour = data.graph(14);
    for (int k = 0; k <= 12; ++k) {
        const int indicator = RadarIndicatorAt(k);
        const double f = RadarFactor(s.YRatioPos[idx(indicator)]);
        chart.current.push_back(PolarPoint(R, 12, k, f));
        if (showInitial)
            chart.initial.push_back(PolarPoint(R, 12, k, RadarFactor(s.YRatioPosBefore[idx(indicator)])));
        // Vertex 12 only closes the polygons; a label there would be drawn over that of vertex 0.
        if (k < 12) {
            chart.rateLabels.push_back({k, RadarRateFactor(s.YRatioPos[idx(indicator)]),
                                        FormatFixed(s.YRatioPos[idx(indicator)], 1), chart.lineColour,
                                        s.YRatioPos[idx(indicator)] > Decimal(150)});
            chart.axisLabels.push_back(
                {k, RadarAxisFactor, QStringLiteral("X") + QString::number(indicator), Black});
        }
    }
    return chart;
}

PageGrid BuildRadarGrid(const NoticeData& data) {
    PageGrid g(17, 7, 1, 3);
    g.columnWidths = {450, 390, 2550, 870, 870, 870, 870};
    g.rowHeights.assign(17, 270);
    g.rowHeights[0] = 600;
    g.columnAlign = {CellAlign::Centre, CellAlign::Centre, CellAlign::Centre, CellAlign::Right,
                     CellAlign::Right,  CellAlign::Right,  CellAlign::Right};
    g.mergeColumn[0] = true;
    g.setText(0, 1, QStringLiteral(" "));
    g.setText(0, 2, QStringLiteral(" "));
    g.setText(0, 3, LoadResString(1036));
    for (int k = 0; k < 3; ++k)
        g.setText(0, 4 + k, LoadResString(1028 + k));
    const Scores& s = data.scores;
    for (int block = 1; block <= 4; ++block) {
        for (int r = 4 * block - 3; r <= 4 * block; ++r)
            g.setText(r, 0, LoadResString(1021 + block));
        // A block is three indicator rows and then its points row, so the points rows are 4, 8, 12
        // and 16.
        const int groupRow = 4 * block;
        g.rowHeights[idx(groupRow)] = 300;
        g.mergeRow[idx(groupRow)] = true;
        g.setText(groupRow, 1, LoadResString(1031 + block));
        g.setText(groupRow, 2, LoadResString(1031 + block));
        const auto group = idx(block - 1);
        g.setText(groupRow, 3, FormatFixed(s.YGroupPos[group], 1));
        g.setText(groupRow, 4, plain(s.YGroupView[group]));
    }
    for (int i = 1; i <= 12; ++i) {
        // Skips the points row after every third indicator: X3 is in row 3, X4 in row 5 and X12 in
        // row 15.
        const int row = i + (i - 1) / 3;
        g.setText(row, 1, QStringLiteral("X") + QString::number(i));
        g.setText(row, 2, LoadResString(1009 + i));
        g.setText(row, 3, FormatFixed(s.YRatioPos[idx(i)], 1));
        g.setText(row, 4, plain(s.YRatioView[idx(i)]));
        const bool reversed = IndicatorReversed(i);
        g.setText(row, 5, plain(reversed ? YRatioMin[idx(i)] : YRatioMax[idx(i)]));
        g.setText(row, 6, plain(reversed ? YRatioMax[idx(i)] : YRatioMin[idx(i)]));
        g.cell(row, 3).fore = data.number(14);
    }
    // Each group's name labels its block once; its points row's caption spans both label columns.
    g.bodySpans = g.equalFixedBodyCells();
    g.fixedBack = data.graph(13);
    return g;
}

} // namespace nv
