#include "notice/pages/weight_labels.h"

#include "model/hyoten_loader.h"
#include "model/review_model.h"
#include "notice/pages/notice_pages.h"
#include "notice_fixture.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

// Every figure keeps a space of some three pixels of the screen from every other figure and from
// every bar with its marks and marker, so that no two read as one and none touches a bar.
void ExpectSpaced(const WeightChart& chart, const std::string& what, double beyondFrame = 0) {
    constexpr double Space = 40;
    const auto grown = [](const WeightLabelBox& b) {
        return WeightLabelBox{b.left - Space, b.top - Space, b.width + 2 * Space, b.height + 2 * Space};
    };
    const auto places = PlaceWeightLabels(chart, Sizes(chart), beyondFrame);
    std::vector<std::pair<WeightLabelBox, std::string>> figures;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::string x = what + " X" + std::to_string(i + 1);
        figures.push_back({places[i].upper, x + " upper"});
        figures.push_back({places[i].lower, x + " lower"});
        figures.push_back({places[i].value, x + " value"});
    }
    for (const auto& [box, name] : figures) {
        for (const WeightMarker& m : chart.markers) {
            const WeightLabelBox bar{m.centre - 100, std::min(m.yMax, m.yMin), 200,
                                     std::abs(m.yMax - m.yMin)};
            const WeightLabelBox marker{m.centre - chart.markerHalf, m.yValue - chart.markerHalf,
                                        2 * chart.markerHalf, 2 * chart.markerHalf};
            EXPECT_FALSE(Overlap(grown(box), bar)) << name << " touches the bar of X" << m.indicator;
            EXPECT_FALSE(Overlap(grown(box), marker)) << name << " touches the marker of X" << m.indicator;
        }
        for (const auto& [other, otherName] : figures) {
            if (&other != &box) {
                EXPECT_FALSE(Overlap(grown(box), other)) << name << " touches " << otherName;
            }
        }
    }
}

// The weight chart of the bundled sample company, whose X11 and X12 values (166.563 and 129.464)
// stand close together by the frame's right edge, in both modes.
TEST(WeightLabelsTest, TheSampleCompanysFiguresKeepClearOfEachOtherAndOfTheBars) {
    ReviewModel model;
    ASSERT_TRUE(LoadHyotenTables(model.tables, test::GeneratedTablesFolder()));
    ASSERT_TRUE(test::OpenPreparedCompany(test::SampleCompanyPath(), model));
    AppOptionsData options;
    for (int i = 0; i < GColorCount; ++i)
        options.GColor[static_cast<std::size_t>(i)] = DefaultGColor(i);
    for (const WeightMode mode : {WeightMode::Values, WeightMode::Points}) {
        NoticeViewState view;
        view.weightMode = mode;
        NoticePages pages;
        RefreshNotice(*model.data, model.work, model.tables, model.options, options, model.scores, view,
                      pages);
        const std::string name = mode == WeightMode::Points ? "sample, points" : "sample, values";
        if (mode == WeightMode::Values) {
            ASSERT_EQ(pages.weightChart.markers[10].valueText.text, QStringLiteral("166.563"));
            ASSERT_EQ(pages.weightChart.markers[11].valueText.text, QStringLiteral("129.464"));
        }
        ExpectSpaced(pages.weightChart, name);
    }
}

// Values close to each other and to their neighbours' marks: every indicator at the same share of
// its range, the last ones by the frame's right edge at one height, and values just off a limit.
TEST(WeightLabelsTest, CloseValuesKeepClearOfEachOtherAndOfTheBars) {
    test::NoticeCompany c;
    c.recalc();
    const auto between = [](std::size_t k, const char* share) {
        return YRatioMin[k] + (YRatioMax[k] - YRatioMin[k]) * *Decimal::parse(QString::fromLatin1(share));
    };
    const struct {
        const char* name;
        std::function<Decimal(std::size_t)> value;
    } cases[] = {
        {"a tenth up", [&](std::size_t k) { return between(k, "0.1"); }},
        {"half way", [&](std::size_t k) { return between(k, "0.5"); }},
        {"just under the top", [&](std::size_t k) { return between(k, "0.97"); }},
        {"just over the bottom", [&](std::size_t k) { return between(k, "0.03"); }},
        {"the sample's last ones",
         [&](std::size_t k) {
             return k == 11   ? *Decimal::parse(QStringLiteral("166.563"))
                    : k == 12 ? *Decimal::parse(QStringLiteral("129.464"))
                              : between(k, "0.5");
         }},
    };
    for (const auto& testCase : cases) {
        for (std::size_t k = 1; k <= 12; ++k)
            c.scores.YRatioView[k] = testCase.value(k);
        for (const WeightMode mode : {WeightMode::Values, WeightMode::Points})
            ExpectSpaced(BuildWeightChart(c.view(), mode, false),
                         std::string(testCase.name) + (mode == WeightMode::Points ? ", points" : ", values"));
    }
}

TEST(WeightLabelsTest, AValueStandsBesideItsMarkerAndAWideOneIsSetSmaller) {
    test::NoticeCompany c;
    c.recalc();
    const WeightChart chart = BuildWeightChart(c.view(), WeightMode::Values, false);
    std::array<WeightLabelSizes, 12> sizes = Sizes(chart);
    sizes[11].value = {2000, 250}; // far wider than the last column
    const auto places = PlaceWeightLabels(chart, sizes);
    for (std::size_t i = 0; i + 1 < places.size(); ++i)
        EXPECT_EQ(places[i].value.left, chart.markers[i].centre + 100 + WeightLabelClearance) << i;
    // The last column has the frame close to its right: the value goes left of its marker.
    EXPECT_EQ(places[11].value.right(), chart.markers[11].centre - 100 - WeightLabelClearance);
    EXPECT_LT(places[11].value.fontScale, 0.5);
    EXPECT_LE(places[11].value.right(), chart.frameRight);
}

// On the window the picture leaves room right of the frame, so that every value stands right of
// its own marker, X12's too: left of it, over X11's column, it would read as X11's figure.  X12's
// stands wholly on one side of the frame's right line, never crossed by it, and no larger than
// X11's of the same length.  The sample company's X11 and X12 (166.563 and 129.464), a generated
// company's under the 2003 rules (167.329) and the widest value a company can give X12.
TEST(WeightLabelsTest, WithRoomBesideTheFrameEveryValueStandsRightOfItsOwnMarker) {
    test::NoticeCompany c;
    c.recalc();
    const struct {
        const char* name;
        const char* x11;
        const char* x12;
    } cases[] = {{"the sample's", "166.563", "129.464"},
                 {"a generated company's", "166.563", "167.329"},
                 {"the widest", "166.563", "2834213.931"}};
    for (const auto& testCase : cases) {
        c.scores.YRatioView[11] = *Decimal::parse(QString::fromLatin1(testCase.x11));
        c.scores.YRatioView[12] = *Decimal::parse(QString::fromLatin1(testCase.x12));
        for (const WeightMode mode : {WeightMode::Values, WeightMode::Points}) {
            const WeightChart chart = BuildWeightChart(c.view(), mode, false);
            const std::string name =
                std::string(testCase.name) + (mode == WeightMode::Points ? ", points" : ", values");
            const double Room = WeightRoomBeyondFrame(chart);
            const auto places = PlaceWeightLabels(chart, Sizes(chart), Room);
            const WeightLabelBox& last = places[11].value;
            EXPECT_TRUE(last.right() <= chart.frameRight - WeightLabelGap ||
                        last.left >= chart.frameRight + WeightLabelGap)
                << name << " X12's value " << last.left << ".." << last.right()
                << " crosses the frame's line at " << chart.frameRight;
            const std::array<WeightLabelSizes, 12> sizes = Sizes(chart);
            if (sizes[11].value.width == sizes[10].value.width) {
                EXPECT_DOUBLE_EQ(last.fontScale, places[10].value.fontScale) << name << " X12 set larger";
            }
            for (std::size_t i = 0; i < places.size(); ++i) {
                const WeightLabelBox& value = places[i].value;
                const double centre = chart.markers[i].centre;
                EXPECT_GE(value.left, centre + chart.markerHalf)
                    << name << " X" << i + 1 << " right of its marker";
                const double end =
                    i + 1 < places.size() ? centre + chart.columnWidth - 100 : chart.frameRight + Room;
                EXPECT_LE(value.right(), end) << name << " X" << i + 1 << " within its column";
                if (i + 1 < places.size()) {
                    EXPECT_GT(value.fontScale, 0.6) << name << " X" << i + 1 << " readable";
                } else {
                    // As large as another column sets the same text.
                    const double width = Sizes(chart)[i].value.width;
                    EXPECT_GE(value.fontScale, std::min(1.0, WeightValueRoom(chart) / width) - 1e-9)
                        << name << " X12 readable";
                }
            }
            ExpectSpaced(chart, name, Room);
        }
    }
}

// On paper X12's value, where it does not fit inside the frame, stands in the 10 mm between the
// frame's right line and the list of indicators: a millimetre inside both rules, as every figure
// between two rules, set smaller to the room that leaves.
TEST(WeightLabelsTest, OnPaperTheLastValueBeyondTheFrameKeepsItsMillimetreFromBothRules) {
    test::NoticeCompany c;
    c.recalc();
    c.scores.YRatioView[12] = *Decimal::parse(QStringLiteral("385.714"));
    const WeightChart chart = BuildWeightChart(c.view(), WeightMode::Values, false);
    constexpr double Room = 567;  // 10 mm
    constexpr double Keep = 56.7; // 1 mm
    const WeightValueRule paper{Room, false, WeightValueIndent, WeightValueReach, WeightBarHalf, Keep};
    const WeightLabelBox last = PlaceWeightLabels(chart, Sizes(chart), paper)[11].value;
    ASSERT_GE(last.left, chart.frameRight) << "beyond the frame";
    EXPECT_GE(last.left, chart.frameRight + Keep - 0.5);
    EXPECT_LE(last.right(), chart.frameRight + Room - Keep + 0.5);
    EXPECT_LT(last.fontScale, 1.0) << "set smaller to the room";
}

} // namespace
} // namespace nv
