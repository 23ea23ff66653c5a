#include "notice/charts/chart_painter.h"

#include "notice/pages/notice_fixture.h"
#include "support/gui_app.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace nv {
namespace {

// Page 5 names its diamonds: "◆：現在値" ends at the frame's right edge, just above the frame.
TEST(LastPartItems, TheWeightChartCarriesItsLegendAboveTheFrame) {
    test::guiApp();
    test::NoticeCompany company;
    company.recalc();
    for (WeightMode mode : {WeightMode::Values, WeightMode::Points}) {
        const WeightChart chart = BuildWeightChart(company.view(), mode, false);
        EXPECT_EQ(chart.legend.text, QStringLiteral("◆：現在値"));

        constexpr double Scale = 0.1; // pixels per twip
        const ChartPlacement placement{QPointF(100, 250), Scale, {}};
        QImage image(1400, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PaintWeightChart(painter, chart, placement);
        }
        // The band above the frame's last two columns holds nothing but the legend.
        const QPointF topLeft =
            placement.origin + QPointF((chart.frameRight - 1800) * Scale, (chart.frameTop - 400) * Scale);
        const QPointF bottomRight =
            placement.origin + QPointF(chart.frameRight * Scale, (chart.frameTop - 40) * Scale);
        int dark = 0;
        double leftmost = bottomRight.x();
        for (int y = qRound(topLeft.y()); y <= qRound(bottomRight.y()); ++y)
            for (int x = qRound(topLeft.x()); x <= qRound(bottomRight.x()); ++x)
                if (image.pixelColor(x, y).lightness() < 128) {
                    ++dark;
                    leftmost = std::min(leftmost, double(x));
                }
        EXPECT_GT(dark, 20) << "no legend above the frame";
        EXPECT_LT(leftmost, bottomRight.x() - 40) << "the legend is a few characters wide";
    }
}

} // namespace
} // namespace nv
