#include "notice/pages/chart_geometry.h"

#include "notice/pages/indicator_charts.h"
#include "notice_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nv {
namespace {

constexpr double Tolerance = 1e-6;

void expectNear(ChartPoint actual, ChartPoint expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
}

TEST(PolarPointTest, VerticesOfTheTwelveGon) {
    struct Case {
        int i;
        double factor;
        ChartPoint expected;
    };
    const double h = 3000 * std::sqrt(3.0) / 2; // the long leg of the 30-degree triangle
    for (const Case& k :
         {Case{0, 1, {3000, 0}}, Case{1, 1, {h, 1500}}, Case{3, 1, {0, 3000}}, Case{6, 1, {-3000, 0}},
          Case{9, 1, {0, -3000}}, Case{12, 1, {3000, 0}}, Case{9, 0.25, {0, -750}}, Case{9, 0.75, {0, -2250}},
          Case{2, 0, {0, 0}}, Case{4, -0.5, {750, -h / 2}}}) {
        const ChartPoint p = PolarPoint(3000, 12, k.i, k.factor);
        EXPECT_NEAR(p.x, k.expected.x, 1e-9 * 3000 + Tolerance) << "vertex " << k.i << " at " << k.factor;
        EXPECT_NEAR(p.y, k.expected.y, 1e-9 * 3000 + Tolerance) << "vertex " << k.i << " at " << k.factor;
    }
}

TEST(PolygonOutlineTest, StartsRightAndClosesOnItsFirstVertex) {
    for (int n : {3, 4, 12}) {
        const std::vector<ChartPoint> outline = PolygonOutline(750, n);
        ASSERT_EQ(outline.size(), static_cast<std::size_t>(n + 1));
        expectNear(outline.front(), {750, 0}, "start");
        expectNear(outline.back(), outline.front(), "closed");
        for (const ChartPoint& p : outline)
            EXPECT_NEAR(std::hypot(p.x, p.y), 750, Tolerance) << "on the ring";
    }
}

TEST(LabelPointTest, TheTextStandsOutsideItsVertex) {
    const TextSize size{400, 200};
    struct Case {
        int i;
        ChartPoint shift; // from the vertex to the text's top left
    };
    // Vertices 0 (right), 1 (below right), 3 (below), 4 (below left), 6 (left), 7 (above left),
    // 9 (above), 10 (above right) and 12 (right again).
    for (const Case& k :
         {Case{0, {0, -100}}, Case{1, {0, 0}}, Case{3, {-200, 0}}, Case{4, {-400, 0}}, Case{6, {-400, -100}},
          Case{7, {-400, -200}}, Case{9, {-200, -200}}, Case{10, {0, -200}}, Case{12, {0, -100}}}) {
        const ChartPoint vertex = PolarPoint(3000, 12, k.i, 1.05);
        const ChartPoint label = LabelPoint(3000, 12, k.i, 1.05, size);
        EXPECT_NEAR(label.x - vertex.x, k.shift.x, Tolerance) << "vertex " << k.i;
        EXPECT_NEAR(label.y - vertex.y, k.shift.y, Tolerance) << "vertex " << k.i;
    }
    // A polygon whose vertex count is not a multiple of four has no exact quarter.
    const ChartPoint five = LabelPoint(100, 5, 1, 1, size); // g = 0.2: below right
    expectNear(five, PolarPoint(100, 5, 1, 1), "n = 5, vertex 1");
}

// A text that would cover one of the standing boxes moves right past it (and past any box it then
// meets), keeping the gap; one that covers none keeps its place.
TEST(ClearToTheRightTest, MovesPastTheBoxesItWouldCover) {
    const std::vector<TwipsRect> scale{
        {-450, -2350, 300, 250}, {-450, -2725, 300, 250}, {100, -2350, 200, 250}};
    const TextSize size{400, 200};
    struct Case {
        ChartPoint at;
        double x; // where the text's left edge ends up
    } cases[] = {
        {{-200, -2300}, 330},         // over the first box: past it, then past the third
        {{-200, -2300 - 2000}, -200}, // above every box: stays
        {{-1000, -2300}, -1000},      // left of every box, clear by more than the gap: stays
        {{-200, -2500}, 330},         // between two rows of boxes, touching both
        {{-140, -2100 + 30}, -140},   // just below the first box, the gap kept: stays
    };
    for (const Case& c : cases) {
        const ChartPoint moved = ClearToTheRight(c.at, size, scale, 30);
        EXPECT_DOUBLE_EQ(moved.x, c.x) << c.at.x << ", " << c.at.y;
        EXPECT_DOUBLE_EQ(moved.y, c.at.y) << "only sideways";
        const TwipsRect box{moved.x, moved.y, size.width, size.height};
        for (const TwipsRect& other : scale)
            EXPECT_FALSE(Overlaps(box, other)) << c.at.x << ", " << c.at.y;
    }
}

TEST(ToPixelsTest, RoundsToTheNearestPixelPerAxis) {
    const std::vector<PixelPoint> pixels = ToPixels({{0, 0}, {22, 7}, {23, 8}, {-23, -22.5}}, 15, 15);
    EXPECT_EQ(pixels, (std::vector<PixelPoint>{{0, 0}, {1, 0}, {2, 1}, {-2, -2}}));
    EXPECT_EQ(ToPixels({{1440, 1440}}, 14.4, 20), (std::vector<PixelPoint>{{100, 72}}));
}

TEST(RadarChartTest, VerticesRingsAndScale) {
    EXPECT_EQ(RadarIndicatorAt(0), 4);
    EXPECT_EQ(RadarIndicatorAt(8), 12);
    EXPECT_EQ(RadarIndicatorAt(9), 1);
    EXPECT_EQ(RadarIndicatorAt(12), 4);
    struct Rate {
        const char* rate;
        double factor;
    };
    for (const Rate& k : {Rate{"-50", 0}, Rate{"0", 0.25}, Rate{"100", 0.75}, Rate{"150", 1}, Rate{"300", 1},
                          Rate{"-80", 0}, Rate{"25.5", 0.3775}})
        EXPECT_NEAR(RadarFactor(test::dec(k.rate)), k.factor, Tolerance) << k.rate;

    // All rates 100: a regular 12-gon on the thick ring 2250, X1 straight up.
    test::NoticeCompany c;
    for (auto& pos : c.scores.YRatioPos)
        pos = Decimal(100);
    const RadarChart chart = BuildRadarChart(c.view(), false);
    ASSERT_EQ(chart.current.size(), 13u);
    for (std::size_t k = 0; k < 13; ++k)
        expectNear(chart.current[k], PolarPoint(3000, 12, static_cast<int>(k), 0.75), "on the ring 2250");
    expectNear(chart.current[9], {0, -2250}, "X1 up");
    EXPECT_TRUE(chart.initial.empty()) << "the values at opening are drawn on request only";
    EXPECT_EQ(chart.rings.size(), 8u);
    for (const RadarRing& ring : chart.rings)
        EXPECT_EQ(ring.lineWidth, ring.radius == 2250 || ring.radius == 750 ? 2 : 1) << ring.radius;
    ASSERT_EQ(chart.scale.size(), 9u);
    EXPECT_EQ(chart.scale.front().text, QStringLiteral("-50"));
    EXPECT_EQ(chart.scale.back().text, QStringLiteral("150"));
    expectNear(chart.scale[2].at, {-450, -750 - 100}, "0 on the ring 750, moved left and up");
    EXPECT_EQ(chart.axisLabels[9].text, QStringLiteral("X1"));
    EXPECT_EQ(chart.rateLabels[0].text, QStringLiteral("100.0"));
    EXPECT_NEAR(chart.rateLabels[0].factor, 0.8, Tolerance);
    EXPECT_EQ(BuildRadarChart(c.view(), true).initial.size(), 13u);
}

TEST(WeightChartTest, MarkersLimitsAndTheFrame) {
    test::NoticeCompany c;
    for (int i = 1; i <= 12; ++i)
        c.scores.YRatioView[static_cast<std::size_t>(i)] = YRatioMin[static_cast<std::size_t>(i)];
    // X1 far above its limit: its points lie beyond the frame's top (+40 points).
    c.scores.YRatioView[1] = Decimal(1000);
    const WeightChart points = BuildWeightChart(c.view(), WeightMode::Points, false);
    const WeightMarker& x1 = points.markers[0];
    EXPECT_EQ(x1.centre, 450);
    EXPECT_FALSE(x1.inRange);
    EXPECT_EQ(x1.fill, c.app.GColor[11]);
    EXPECT_EQ(x1.outline, c.app.GColor[12]);
    EXPECT_EQ(x1.yValue, -2000) << "held on the frame's top edge";
    EXPECT_EQ(x1.valueText.text, QStringLiteral("40.0"));
    EXPECT_EQ(x1.diamond, (std::vector<ChartPoint>{
                              {450, -2090}, {540, -2000}, {450, -1910}, {360, -2000}, {450, -2090}}));
    const WeightMarker& x2 = points.markers[1];
    EXPECT_TRUE(x2.inRange);
    EXPECT_EQ(x2.fill, c.app.GColor[9]);

    // X9's weight is negative: its maximum end lies below, its text under the mark.
    const WeightMarker& x9 = points.markers[8];
    EXPECT_GT(x9.yMax, x9.yMin);
    EXPECT_FALSE(x9.maxText.alignBottom);
    EXPECT_EQ(x9.maxText.at.y, x9.yMax + 45);
    EXPECT_TRUE(x9.minText.alignBottom);
    EXPECT_EQ(x9.minText.at.y, x9.yMin - 45);
    EXPECT_TRUE(points.markers[0].maxText.alignBottom);

    ASSERT_EQ(points.scale.size(), 11u);
    EXPECT_EQ(points.scale.front().text, QStringLiteral("40"));
    EXPECT_EQ(points.scale.back().text, QStringLiteral("-60"));
    EXPECT_EQ(points.gridLines.size(), 8u);

    const WeightChart values = BuildWeightChart(c.view(), WeightMode::Values, false);
    EXPECT_TRUE(values.scale.empty());
    EXPECT_TRUE(values.gridLines.empty());
    EXPECT_EQ(values.markers[0].valueText.text, QStringLiteral("1000.0"));

    // The grid shows the true value; its current cells follow the markers with ChkText on.
    const PageGrid grid = BuildWeightGrid(c.view(), points);
    EXPECT_EQ(grid.text(2, 2), QStringLiteral("1000"));
    EXPECT_EQ(grid.cell(5, 2).fore, c.app.GColor[11]);
    EXPECT_EQ(grid.cell(6, 2).fore, c.app.GColor[7]);
    EXPECT_EQ(grid.text(1, 13), QStringLiteral("X12"));
    c.app.ChkText = false;
    const PageGrid plain = BuildWeightGrid(c.view(), points);
    EXPECT_EQ(plain.cell(5, 2).fore, SystemColour::WindowText);
    EXPECT_EQ(plain.cell(6, 2).fore, SystemColour::WindowText);
}

TEST(WeightGridTest, UpperLimitRowsAndTheRemainingPoints) {
    test::NoticeCompany c;
    c.scores.YRatioView[1] = test::dec("2.5");
    c.scores.YRatioView[9] = test::dec("1.2");
    const WeightChart chart = BuildWeightChart(c.view(), WeightMode::Points, false);
    const PageGrid g = BuildWeightGrid(c.view(), chart);
    // X1: weight 3.1715...; 2.5 gives 7.9 points.
    EXPECT_EQ(g.text(5, 2), QStringLiteral("7.9"));
    const Decimal top = *Decimal::parse(g.text(6, 2));
    EXPECT_EQ(*Decimal::parse(g.text(8, 2)), top - test::dec("7.9")) << "upper points less current points";
    // X9 is reversed: its 上限 row holds its minimum.
    EXPECT_EQ(g.text(3, 10), YRatioMin[9].normalized().toString());
    EXPECT_EQ(g.text(4, 10), YRatioMax[9].normalized().toString());
}

} // namespace
} // namespace nv
