#include "notice/pages/weight_labels.h"

#include "notice_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

// A text's size as the screen's 9-point figures measure: about 100 twips a character.
TextSize SizeOf(const QString& text) {
    return {100.0 * text.size(), 250};
}

std::array<WeightLabelSizes, 12> Sizes(const WeightChart& chart) {
    std::array<WeightLabelSizes, 12> sizes{};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto [upper, lower] = UpperAndLowerTexts(chart.markers[i]);
        sizes[i] = {SizeOf(upper->text), SizeOf(lower->text), SizeOf(chart.markers[i].valueText.text)};
    }
    return sizes;
}

bool Overlap(const WeightLabelBox& a, const WeightLabelBox& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// Every figure stands inside the frame, crosses no line, leaves the bars, marks and markers free
// and touches no other figure; the values' columns end before the next column's marks.
void ExpectClear(const WeightChart& chart, const char* what) {
    const auto places = PlaceWeightLabels(chart, Sizes(chart));
    std::vector<double> lines = chart.gridLines;
    lines.push_back(0);
    std::vector<std::pair<WeightLabelBox, std::string>> boxes;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::string x = std::string(what) + " X" + std::to_string(i + 1);
        boxes.push_back({places[i].upper, x + " upper"});
        boxes.push_back({places[i].lower, x + " lower"});
        boxes.push_back({places[i].value, x + " value"});
    }
    for (const auto& [box, name] : boxes) {
        EXPECT_GE(box.top, chart.frameTop) << name;
        EXPECT_LE(box.bottom(), chart.frameBottom - 90) << name << " on the ticks";
        EXPECT_GT(box.left, chart.frameLeft) << name;
        EXPECT_LE(box.right(), chart.frameRight) << name;
        EXPECT_GT(box.fontScale, 0.5) << name;
        for (double y : lines)
            EXPECT_FALSE(box.top < y && y < box.bottom()) << name << " crosses the line at " << y;
        for (const WeightMarker& m : chart.markers) {
            // The bar with its marks, and the marker.
            const WeightLabelBox bar{m.centre - 100, std::min(m.yMax, m.yMin), 200,
                                     std::abs(m.yMax - m.yMin)};
            const WeightLabelBox marker{m.centre - 90, m.yValue - 90, 180, 180};
            EXPECT_FALSE(Overlap(box, bar)) << name << " on the bar of X" << m.indicator;
            EXPECT_FALSE(Overlap(box, marker)) << name << " on the marker of X" << m.indicator;
        }
        for (const auto& [other, otherName] : boxes) {
            if (&other != &box) {
                EXPECT_FALSE(Overlap(box, other)) << name << " on " << otherName;
            }
        }
    }
}

TEST(WeightLabelsTest, FiguresStayClearOfLinesBarsAndEachOther) {
    test::NoticeCompany c;
    c.recalc();
    for (WeightMode mode : {WeightMode::Values, WeightMode::Points})
        ExpectClear(BuildWeightChart(c.view(), mode, false),
                    mode == WeightMode::Points ? "points" : "values");

    // Values on their limits, near zero, beyond the frame at both edges, with long texts.
    for (int i = 1; i <= 12; ++i) {
        const auto k = static_cast<std::size_t>(i);
        c.scores.YRatioView[k] = i % 3 == 0 ? YRatioMin[k] : i % 3 == 1 ? YRatioMax[k] : Decimal();
    }
    c.scores.YRatioView[1] = Decimal(1000);
    c.scores.YRatioView[8] = Decimal(1000);
    c.scores.YRatioView[12] = *Decimal::parse(QStringLiteral("137.117"));
    for (WeightMode mode : {WeightMode::Values, WeightMode::Points})
        ExpectClear(BuildWeightChart(c.view(), mode, false),
                    mode == WeightMode::Points ? "edges, points" : "edges, values");
}

TEST(WeightLabelsTest, AValueStandsBesideItsMarkerAndAWideOneIsSetSmaller) {
    test::NoticeCompany c;
    c.recalc();
    const WeightChart chart = BuildWeightChart(c.view(), WeightMode::Values, false);
    std::array<WeightLabelSizes, 12> sizes = Sizes(chart);
    sizes[11].value = {2000, 250}; // far wider than the last column
    const auto places = PlaceWeightLabels(chart, sizes);
    for (std::size_t i = 0; i + 1 < places.size(); ++i)
        EXPECT_EQ(places[i].value.left, chart.markers[i].centre + 120) << i;
    // The last column has the frame close to its right: the value goes left of its marker.
    EXPECT_EQ(places[11].value.right(), chart.markers[11].centre - 120);
    EXPECT_LT(places[11].value.fontScale, 0.5);
    EXPECT_LE(places[11].value.right(), chart.frameRight);
}

} // namespace
} // namespace nv
