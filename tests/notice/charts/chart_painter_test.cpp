#include "notice/charts/chart_painter.h"

#include "notice/pages/notice_fixture.h"
#include "notice/pages/page_placement.h"
#include "support/gui_app.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace nv {
namespace {

constexpr double Scale = 0.1; // pixels per twip

QImage blank(int width, int height) {
    test::guiApp();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QColor pixel(const QImage& image, QPointF at) {
    return image.pixelColor(qRound(at.x()), qRound(at.y()));
}

QPointF device(ChartPlacement placement, ChartPoint p) {
    return placement.origin + QPointF(p.x * placement.scale, p.y * placement.scale);
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

TEST(ColourTest, OptionColoursAreBlueGreenRed) {
    test::guiApp();
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(ToQColor(SystemColour::WindowText), QGuiApplication::palette().color(QPalette::Text));
}

// The polygon of the current rates lies where the geometry puts it: on the ring of its rate.
TEST(RadarPainterTest, ThePolygonStandsOnTheRingOfItsRates) {
    const ChartPlacement placement{QPointF(400, 400), Scale, {}};
    const QColor line(0, 0, 255);
    // The middle of the edge between vertices 9 (X1, straight up) and 10, at the ring of rate 100.
    const ChartPoint a = PolarPoint(3000, 12, 9, 0.75);
    const ChartPoint b = PolarPoint(3000, 12, 10, 0.75);
    const QPointF edge100 = device(placement, {(a.x + b.x) / 2, (a.y + b.y) / 2});
    const ChartPoint c = PolarPoint(3000, 12, 9, 0.25);
    const ChartPoint d = PolarPoint(3000, 12, 10, 0.25);
    const QPointF edge0 = device(placement, {(c.x + d.x) / 2, (c.y + d.y) / 2});

    for (int rate : {100, 0}) {
        test::NoticeCompany company;
        company.app.GColor[14] = 0xFF0000;
        for (auto& pos : company.scores.YRatioPos)
            pos = Decimal(rate);
        QImage image = blank(800, 800);
        {
            QPainter painter(&image);
            PaintRadarChart(painter, BuildRadarChart(company.view(), false), placement, true);
        }
        EXPECT_EQ(near(pixel(image, edge100), line), rate == 100) << rate;
        EXPECT_EQ(near(pixel(image, edge0), line), rate == 0) << rate;
        EXPECT_EQ(pixel(image, QPointF(400 + 50, 400 - 120)), QColor(Qt::white)) << "between the rings";
    }
}

// X1's rate stands on the spoke that carries the scale: whatever the rate, its label keeps off
// the scale's figures (83.2 once sat on "100"), at the window's scale and at a larger one.
TEST(RadarPainterTest, TheRateLabelsKeepOffTheScale) {
    for (const double scale : {1.0 / 15, 0.1}) {
        for (const char* rate : {"-50", "-12.5", "0", "25", "50", "83.2", "100", "112.4", "150"}) {
            test::NoticeCompany company;
            for (auto& pos : company.scores.YRatioPos)
                pos = test::dec(rate);
            QImage image = blank(800, 800);
            RadarTextBoxes boxes;
            {
                QPainter painter(&image);
                boxes = PaintRadarChart(painter, BuildRadarChart(company.view(), false),
                                        {QPointF(400, 400), scale, {}}, false);
            }
            ASSERT_EQ(boxes.scale.size(), 9u);
            ASSERT_EQ(boxes.rates.size(), 12u);
            for (const TwipsRect& label : boxes.rates)
                for (const TwipsRect& figure : boxes.scale)
                    EXPECT_FALSE(Overlaps(label, figure))
                        << rate << " at " << label.left << ", " << label.top;
        }
    }
}

// A rate at or beyond the top of the scale is drawn at the rim; its figure stands inside the rim,
// never on its indicator's name (163.2 once sat on 「X1」), and still off the scale's figures.
TEST(RadarPainterTest, ARateAtTheRimKeepsOffItsIndicatorsName) {
    for (const double scale : {1.0 / 15, 0.1}) {
        for (const char* rate : {"130", "150", "163.2", "999.9"}) {
            test::NoticeCompany company;
            for (auto& pos : company.scores.YRatioPos)
                pos = test::dec(rate);
            QImage image = blank(800, 800);
            RadarTextBoxes boxes;
            {
                QPainter painter(&image);
                boxes = PaintRadarChart(painter, BuildRadarChart(company.view(), false),
                                        {QPointF(400, 400), scale, {}}, false);
            }
            ASSERT_EQ(boxes.rates.size(), 12u);
            ASSERT_EQ(boxes.axes.size(), 12u);
            for (std::size_t k = 0; k < boxes.rates.size(); ++k) {
                for (const TwipsRect& name : boxes.axes)
                    EXPECT_FALSE(Overlaps(boxes.rates[k], name))
                        << rate << " at vertex " << k << " covers an indicator's name";
                for (const TwipsRect& figure : boxes.scale)
                    EXPECT_FALSE(Overlaps(boxes.rates[k], figure)) << rate << " at vertex " << k;
            }
        }
    }
}

TEST(WeightPainterTest, MarkersAndRangeBarsWhereTheChartSaysSo) {
    test::NoticeCompany company;
    company.app.GColor[6] = 0x00FF00;  // range bar: green
    company.app.GColor[9] = 0x0000FF;  // marker within the limits: red
    company.app.GColor[11] = 0xFF00FF; // outside: magenta
    for (int i = 1; i <= 12; ++i)
        company.scores.YRatioView[static_cast<std::size_t>(i)] = YRatioMin[static_cast<std::size_t>(i)];
    company.scores.YRatioView[2] = Decimal(1000); // X2 beyond its upper limit
    const WeightChart chart = BuildWeightChart(company.view(), WeightMode::Points, false);
    const ChartPlacement placement{QPointF(100, 250), Scale, {}};
    QImage image = blank(1300, 600);
    {
        QPainter painter(&image);
        PaintWeightChart(painter, chart, placement);
    }
    const WeightMarker& x1 = chart.markers[0];
    EXPECT_TRUE(near(pixel(image, device(placement, {x1.centre, x1.yValue})), QColor(255, 0, 0)));
    const WeightMarker& x2 = chart.markers[1];
    EXPECT_TRUE(near(pixel(image, device(placement, {x2.centre, x2.yValue})), QColor(255, 0, 255)))
        << "out of its limits";
    EXPECT_EQ(x2.yValue, chart.frameTop);
    // X3's range bar, well away from its marker at the lower end.
    const WeightMarker& x3 = chart.markers[2];
    const double middle = (x3.yMax + x3.yMin) / 2;
    ASSERT_GT(std::abs(middle - x3.yValue), 150);
    EXPECT_TRUE(near(pixel(image, device(placement, {x3.centre, middle})), QColor(0, 255, 0)));
    EXPECT_EQ(pixel(image, device(placement, {x3.centre + 200, middle + 7})), QColor(Qt::white))
        << "beside the bar";
}

// The upper-limit colour marks the better end, above; for X4, whose smaller value is better,
// that is its minimum, as the grid's 上限 row and the printed page show it.
TEST(WeightPainterTest, TheUpperLimitColourMarksTheBetterEnd) {
    test::NoticeCompany company;
    company.app.GColor[7] = 0x0000FF; // upper-limit mark: red
    company.app.GColor[8] = 0xFF0000; // lower-limit mark: blue
    const WeightChart chart = BuildWeightChart(company.view(), WeightMode::Points, false);
    const ChartPlacement placement{QPointF(100, 250), Scale, {}};
    QImage image = blank(1300, 600);
    {
        QPainter painter(&image);
        PaintWeightChart(painter, chart, placement);
    }
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    for (int indicator : {1, 4}) {
        const WeightMarker& m = chart.markers[static_cast<std::size_t>(indicator - 1)];
        ASSERT_EQ(m.yMax < m.yMin, indicator == 1);
        const double top = std::min(m.yMax, m.yMin);
        const double bottom = std::max(m.yMax, m.yMin);
        // Beside the range bar, on the 200-twip mark.
        EXPECT_TRUE(near(pixel(image, device(placement, {m.centre + 70, top})), red)) << "X" << indicator;
        EXPECT_TRUE(near(pixel(image, device(placement, {m.centre + 70, bottom})), blue)) << "X" << indicator;
    }
}

TEST(RankPainterTest, BarsEndAtTheirValue) {
    test::NoticeCompany company;
    company.app.GColor[21] = 0x00FF00;
    company.app.GColor[22] = 0x00FF00;
    company.scores.GijyutuValue[0] = 7;  // bracket from 7: ends after 7 steps
    company.scores.GijyutuValue[1] = 40; // top bracket: fills the frame
    const RankChart chart = BuildGijyutuChart(company.view());
    const ChartPlacement placement{QPointF(50, 60), Scale, {}};
    QImage image = blank(900, 800);
    {
        QPainter painter(&image);
        PaintRankChart(painter, chart, placement);
    }
    const QColor green(0, 255, 0);
    const double row0 = (chart.bars[0].top + chart.bars[0].bottom) / 2;
    EXPECT_TRUE(near(pixel(image, device(placement, {800, row0})), green));
    EXPECT_FALSE(near(pixel(image, device(placement, {1680 + 150, row0})), green)) << "past the value";
    const double row1 = (chart.bars[1].top + chart.bars[1].bottom) / 2;
    EXPECT_TRUE(near(pixel(image, device(placement, {chart.frameWidth() - 60, row1})), green));
    EXPECT_FALSE(near(pixel(image, device(placement, {chart.frameWidth() + 60, row1})), green))
        << "never past the frame";
}

// However narrow the window makes the steps, the scale's labels stand apart, and every value
// stands after its bar's end: inside the frame where it fits (605,000 once ran past it), else right
// of the frame, never over a bar (a long bar's value once turned back over its bar).
TEST(RankPainterTest, LabelsStandApartAndValuesAfterTheirBars) {
    test::NoticeCompany company;
    KojidakaRank rank;
    rank.rows[0].average = Decimal(std::int64_t{605000});
    rank.rows[1].average = Decimal(std::int64_t{250000000}); // beyond the scale: on the top bracket
    rank.rows[2].average = Decimal(std::int64_t{1900000});   // the top bracket: the bar fills the frame
    rank.rows[3].average = Decimal(std::int64_t{800});
    const RankChart model = BuildKojidakaChart(company.view(), rank, false);
    for (const double step : {model.stepWidth, 190.0, RankMinStep}) {
        const RankChart chart = WithStepWidth(model, step);
        ASSERT_DOUBLE_EQ(chart.frameWidth(), 45 * step);
        QImage image = blank(900, 800);
        RankTextBoxes boxes;
        {
            QPainter painter(&image);
            boxes = PaintRankChart(painter, chart, {QPointF(50, 60), 1.0 / 15, {}});
        }
        ASSERT_GE(boxes.scale.size(), 23u) << "at least every second step is labelled";
        for (std::size_t i = 1; i < boxes.scale.size(); ++i)
            EXPECT_FALSE(Overlaps(boxes.scale[i - 1], boxes.scale[i])) << step << ": label " << i;
        ASSERT_EQ(boxes.values.size(), 4u);
        for (std::size_t i = 0; i < boxes.values.size(); ++i) {
            const TwipsRect& value = boxes.values[i];
            EXPECT_GE(value.left, chart.bars[i].right + RankValueGap - 0.01) << step << ": value " << i;
            EXPECT_TRUE(value.right() <= chart.frameWidth() - RankValueGap + 0.01 ||
                        value.left >= chart.frameWidth() + RankValueGap - 0.01)
                << step << ": value " << i << " at " << value.left;
            for (const RankBar& bar : chart.bars) {
                if (bar.drawn) {
                    EXPECT_FALSE(Overlaps(value, {0, bar.top, bar.right, bar.bottom - bar.top}))
                        << step << ": value " << i << " over the bar of slot " << bar.slot;
                }
            }
        }
    }
}

} // namespace
} // namespace nv
