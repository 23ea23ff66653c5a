// The report frame's shared rules: the fit of a logical page into the paper, row paging, the
// number formats and the fixed texts.

#include "model/string_table.h"
#include "reports/pages/sim_report_frame.h"
#include "simulation/core/simulation_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(SimReportScaleTest, TheSmallerAxisBoundsAndImpossibleMarginsGiveFullSize) {
    const double m = 1270 / 100.0 * 56.7; // 12.7 mm
    struct Case {
        QSizeF logical;
        double width, height, left, top, right, bottom, scale;
    };
    const Case cases[] = {
        // Kind 0 with 20 rows on A4 landscape: bounded by the width.
        {SimPageSize(SimKinds::Kojidaka, 20), 16838, 11906, m, m, m, m, (16838 - 2 * m) / 14571.9},
        // Margins wider than the page: full size from the margin point.
        {QSizeF(14571.9, 8946), 11906, 16838, 6000, 0, 6000, 0, 1.0},
        {QSizeF(14571.9, 8946), 11906, 16838, 0, 9000, 0, 9000, 1.0},
        // No logical page (the bad-debt allowance): nothing is drawn.
        {SimPageSize(SimKinds::Kashih, 20), 11906, 16838, 0, 0, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SimReportScale(c.logical, c.width, c.height, c.left, c.top, c.right, c.bottom), c.scale,
                    1e-12);
    }
    EXPECT_NEAR((16838 - 2 * m) / 14571.9, 1.05668, 1e-5);
    // Half the preview's zoom halves the scale, margins included.
    EXPECT_NEAR(SimReportScale(QSizeF(14571.9, 8946), 16838 / 2.0, 11906 / 2.0, m / 2, m / 2, m / 2, m / 2),
                SimReportScale(QSizeF(14571.9, 8946), 16838, 11906, m, m, m, m) / 2, 1e-12);
}

TEST(SimReportPagingTest, PagesCountRowsAndBlocksAndNeverDropBelowOne) {
    EXPECT_EQ(ReportPageCount(45, 20), 3);
    EXPECT_EQ(ReportPageCount(0, 20), 1);
    EXPECT_EQ(ReportPageCount(25, 10, 2), 2);
    EXPECT_EQ(ReportPageCount(60, 6, 2), 5);
    EXPECT_EQ(ReportPageCount(40000, 1), 40000); // 32-bit pages
    EXPECT_EQ(ReportPageCount(10, 0), 10);       // no rows never divides by zero
    EXPECT_EQ(ReportFirstItem(3, 20), 40);
    EXPECT_EQ(ReportFirstItem(2, 6, 2), 12);
}

TEST(SimReportFormatTest, ChangesShowTheirSignAndZeroAsPlusMinus) {
    EXPECT_EQ(ReportChangeText(0), u"±0"_s);
    EXPECT_EQ(ReportChangeText(-1500), u"-1,500"_s);
    EXPECT_EQ(ReportChangeText(1234567), u"+1,234,567"_s);
    EXPECT_EQ(ReportScoreChangeText(-12), u"-12"_s);
    EXPECT_EQ(ReportScoreChangeText(0), u"±0"_s);
    EXPECT_EQ(ReportAmountText(0), u"0"_s);
    // An empty negative section prints the positive form with a minus sign.
    EXPECT_EQ(ReportAmountText(-5), u"-5"_s);
    EXPECT_EQ(ReportAmountText(-1234567), u"-1,234,567"_s);
    EXPECT_EQ(ReportAmountText(std::numeric_limits<std::int64_t>::min()), u"-9,223,372,036,854,775,808"_s);
    EXPECT_EQ(ReportWhole(Tagged(Decimal::fromDouble(-300.9))), std::optional<std::int64_t>(-300));
    EXPECT_EQ(ReportWhole(Tagged(u"abc"_s)), std::nullopt);
}

TEST(SimReportTextsTest, TitlesSubtitlesAndFootnotesOfTheRules) {
    EXPECT_EQ(SimReportTitle(SimKinds::Syokuin), u"職員数（建設業従事）シミュレーション結果"_s);
    EXPECT_EQ(SimReportTitle(SimKinds::Kashih), QString());
    EXPECT_EQ(SimReportSubtitle(SimKinds::Gijyutu), QString());
    EXPECT_EQ(SimReportSubtitle(SimKinds::Syokuin), u"評点＝0.1Ｘ2"_s);
    EXPECT_EQ(SimReportFootnote(0), u"※平成15年10月 1日施行の経審に従って評点を算出しています。"_s);
    EXPECT_EQ(SimReportFootnote(1), u"※平成18年 5月 1日施行の経審に従って評点を算出しています。"_s);
}

} // namespace
} // namespace nv
