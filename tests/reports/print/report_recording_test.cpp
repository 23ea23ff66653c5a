// The trade, staff and full-automatic reports drawn on the recording canvas: the texts land at
// their report twips times the page's scale, in IPA Gothic at their points times the scale, and
// every line of the technical-staff roster stays on the paper.

#include "automatic/core/omakase_result_grid.h"
#include "frame/print/print_canvas.h"
#include "frame/print/recording_device.h"
#include "model/working_data.h"
#include "reports/pages/kojisel_report.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/pages/staff_reports.h"
#include "reports/print/omakase_report_source.h"
#include "reports/print/sim_report_source.h"
#include "simulation/core/simulation_state.h"
#include "support/gui_app.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace nv {
namespace {

// At 56.7 twips a millimetre, 210 x 297 mm gives 210 x 56.7 = 11907 and 297 x 56.7 = 16839.9.
constexpr double A4Width = 11907;
constexpr double A4Height = 16839.9;

// Draws one page, counted from 1, on a device as large as the target and returns what was
// recorded. The target is taken as it stands: nothing here turns the page to the source's
// orientation, so a landscape test has to pass swapped sides.
std::vector<RecordedItem> Record(PageSource& source, int page, TargetPage target = {}) {
    test::guiApp();
    RecordingPaintDevice device(QSizeF(target.PageWidth, target.PageHeight));
    {
        // The painter and canvas end with this scope, before the items are taken and before the
        // device they draw on goes away.
        QPainter painter(&device);
        PrintCanvas canvas(painter, target);
        source.drawPage(canvas, page);
    }
    return device.items();
}

// Returns the first item whose whole text matches, or nullptr. The pointer leads into `items`, so
// the caller has to keep that vector alive while using it.
const RecordedItem* FindText(const std::vector<RecordedItem>& items, const QString& text) {
    for (const RecordedItem& item : items)
        if (item.kind == RecordedItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

// The ascent and width of a text in IPA Gothic at `points` of the target.
struct Measure {
    double ascent;
    double width;
};
// Draws nothing; it only measures. `points` is the size after scaling. The ascent turns a recorded
// baseline into the top of the text, and the width turns its start into its right edge.
Measure Measured(const QString& text, double points) {
    test::guiApp();
    RecordingPaintDevice device;
    QPainter painter(&device);
    PrintCanvas canvas(painter, TargetPage{});
    canvas.setFontName(QStringLiteral("ＭＳ ゴシック"));
    canvas.setFontSize(points);
    return {canvas.ascent(), canvas.TextWidth(text)};
}

SimReportContext Context(int rows) {
    SimReportContext context;
    context.rows = rows;
    return context;
}

TEST(ReportRecordingTest, StaffReportTextsSitAtTheirTwipsTimesTheScaleInGothic) {
    auto state = std::make_unique<SimulationState>();
    WorkingData work;
    work.GijyutuList.resize(3);
    work.GijyutuListPages = 3;
    for (std::size_t p = 0; p < 3; ++p)
        for (std::size_t l = 0; l < 20; ++l)
            work.GijyutuList[p][l].LineName = QStringLiteral("技術%1-%2").arg(p + 1).arg(l + 1);
    // Every line gets a name of its own, so a lookup such as 技術2-20 can only hit the last line of
    // the second block.
    state->GijyutuSimNewCode.resize(3);
    state->GijyutuSimOldCode.resize(3);
    state->GijyutuSimGyosyu = {1, 0, 0, 0, 0, 1};
    state->GijyutuSimZBefore[0] = 812;
    state->GijyutuSimZAfter[0] = 845;

    // Twenty rows a block: the blocks end at 3969 + 22 x 405 = 12879 twips, lower than the page of
    // 3402 + 22 x 15876 / 61 = 9128 the kind was once given.
    SimReportSource source(SimKinds::Gijyutu, std::make_unique<GijyutuReport>(*state, work), Context(20),
                           false);
    const std::vector<RecordedItem> items = Record(source, 1);
    // Read after the drawing, since the scale belongs to the page last drawn.
    const double scale = source.lastScale();
    ASSERT_GT(scale, 0);

    const QString trade = QStringLiteral("01 土木一式");
    const RecordedItem* text = FindText(items, trade);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->family, QStringLiteral("IPAGothic"));
    EXPECT_FALSE(text->bold);
    // The device counts in twips, so 12 points are 12 x 20 = 240 pixels before the scale. Half a
    // pixel of tolerance allows for rounding.
    EXPECT_NEAR(text->pixelSize, 12 * scale * 20, 0.5);
    const Measure m = Measured(trade, 12 * scale);
    EXPECT_NEAR(text->baseline.x(), 1644.3 * scale, 0.5);
    // The layout gives the top of the text, 1134 + 405 + 56.7 = 1595.7 twips; the recorder gives
    // the baseline, which lies one ascent lower.
    EXPECT_NEAR(text->baseline.y(), (1134 + 405 + 56.7) * scale + m.ascent, 0.5);

    const RecordedItem* title = FindText(items, QStringLiteral("その他の技術職員シミュレーション結果"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->bold);
    EXPECT_NEAR(title->pixelSize, 14 * scale * 20, 0.5);

    // The page number ends at 11226.6.
    const RecordedItem* page = FindText(items, QStringLiteral("1ページ"));
    ASSERT_NE(page, nullptr);
    // The text is right-aligned, so its recorded start plus its measured width has to reach the
    // right edge.
    EXPECT_NEAR(page->baseline.x() + Measured(QStringLiteral("1ページ"), 12 * scale).width, 11226.6 * scale,
                0.5);

    // Every line of both blocks, the last ones included, is on the paper.
    ASSERT_NE(FindText(items, QStringLiteral("技術2-20")), nullptr);
    for (const RecordedItem& item : items)
        EXPECT_LE(item.rect.bottom(), A4Height + 0.5) << item.text.toStdString();
    // The scale stands on both sides and cancels out: the roster ends at 12879 twips, below the
    // height SimPageSize gives for 20 rows. A scale fitted to that height alone would not
    // guarantee that the last rows stay on the paper.
    EXPECT_GT(scale * (3969 + 22 * 405), SimPageSize(SimKinds::Gijyutu, 20).height() * scale);
}

TEST(ReportRecordingTest, EmployeeCountValuesStandInTheMiddleOfTheirRows) {
    auto state = std::make_unique<SimulationState>();
    state->SyokuinSimSet.Count = 3;
    state->SyokuinSimSet.CurScore = 700;
    for (int i = 0; i < 3; ++i)
        state->SyokuinSimCases.push_back({static_cast<std::int16_t>(i + 1), 1200 + i, i, 700.0 + i});
    SimReportSource source(
        SimKinds::Syokuin,
        std::make_unique<SyokuinReport>(*state, 0, std::vector<std::optional<std::int32_t>>{901, 902, 903}),
        Context(50), false);
    const std::vector<RecordedItem> items = Record(source, 1);
    const double scale = source.lastScale();
    const RecordedItem* staff = FindText(items, QStringLiteral("1,201"));
    ASSERT_NE(staff, nullptr);
    EXPECT_NEAR(staff->pixelSize, 13 * scale * 20, 0.5);
    // One row is 17010 / 53 = 320.94 twips high: the 50 rows of the context and three more share
    // the 17010.
    const double q = 17010.0 / 53;
    const Measure m = Measured(QStringLiteral("1,201"), 13 * scale);
    // Right-aligned 1 mm inside its column, in the middle of the second row.
    EXPECT_NEAR(staff->baseline.x() + m.width, (737.1 + 1077.3 + 1530.9 - 56.7) * scale, 0.5);
    const double top = staff->baseline.y() - m.ascent;
    // The first row starts one and a half row heights below 1134, at 1134 + 1.5 x 320.94 = 1615.4,
    // so the second runs from 1936.4 to 2257.3. Only the top of the text is held between these
    // two.
    EXPECT_GT(top, (1615.4150943396226 + q) * scale);
    EXPECT_LT(top, (1615.4150943396226 + 2 * q) * scale);
    ASSERT_NE(FindText(items, QStringLiteral("Ｐ点(土)")), nullptr);
    EXPECT_NE(FindText(items, QStringLiteral("903")), nullptr);
}

TEST(ReportRecordingTest, WorksChoiceFitsItsWidePageIntoLandscapePaper) {
    auto state = std::make_unique<SimulationState>();
    KojiSelSimSetData& set = state->KojiSelSimSet;
    set.GyosyuCount = 1;
    set.GyosyuList.resize(2, 1);
    set.GyosyuList(0, 0) = 10;
    set.GyosyuList(1, 0) = 1;
    set.WorkCount = 1;
    set.Count = 2;
    state->KojiSelSimCases.resize(2);
    state->KojiSelSimCases[0].Rank = 1;
    // The two cases differ in their choice for the single work, so that both marks, ○ and ×,
    // appear on the page.
    state->KojiSelSimCases[0].Choice[0] = -1;
    state->KojiSelSimCases[1].Rank = 2;
    SimReportSource source(SimKinds::KojiSel,
                           std::make_unique<KojiSelReport>(set, state->KojiSelSimCases, 5000, false),
                           Context(50), true);
    EXPECT_EQ(source.orientation(1), QPageLayout::Landscape);
    TargetPage landscape;
    // The sides are swapped by hand because Record does not ask the source for its orientation.
    landscape.PageWidth = A4Height;
    landscape.PageHeight = A4Width;
    const std::vector<RecordedItem> items = Record(source, 1, landscape);
    const double scale = source.lastScale();
    // The width decides: 16839.9 / 23814 = 0.707 is less than 11907 / 15309 = 0.778, so the page
    // fills the paper's width and leaves room below.
    EXPECT_NEAR(scale, std::min(A4Height / 23814, A4Width / (1134 + 55 * 14175.0 / 55)), 1e-9);
    const RecordedItem* mark = FindText(items, QStringLiteral("○"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->pixelSize, 9 * scale * 20, 0.5);
    EXPECT_NE(FindText(items, QStringLiteral("×")), nullptr);
    EXPECT_NE(FindText(items, QStringLiteral("5,000")), nullptr);
}

TEST(ReportRecordingTest, FullAutomaticPageOneLoadsOnlyItsOwnGrid) {
    test::guiApp();
    int loads = 0;
    // Builds a result grid of two fixed rows and one row a case. Case i shows 830 - i in column 2,
    // so "830" occurs once, in the first case.
    const auto grid = [](int cases) {
        OmakaseResultGrid g;
        g.resize(2 + cases, 3 + 2);
        g.fixedRows = 2;
        g.setText(1, 1, QStringLiteral("700"));
        g.setText(1, 2, QStringLiteral("812"));
        for (int i = 0; i < cases; ++i) {
            g.setText(2 + i, 0, QString::number(i + 1));
            g.setText(2 + i, 2, QString::number(830 - i));
        }
        return g;
    };
    OmakaseReportContext context;
    context.rows.fill(50);
    auto report = std::make_shared<OmakaseReport>(
        std::vector<QString>{QStringLiteral("t0001"), QStringLiteral("d0001"), QStringLiteral("g0001")},
        context, OmakasePColumnWriter{}, [&](const QString& code) -> std::optional<OmakaseResultGrid> {
            // Counts each call of the loader, which shows when the report reads a grid and when it
            // reuses one.
            ++loads;
            if (code == QStringLiteral("g0001"))
                return std::nullopt; // its run was cancelled: no file, no pages
            return grid(code == QStringLiteral("t0001") ? 120 : 10);
        });
    EXPECT_EQ(loads, 3); // the page list counts every code once
    OmakaseReportSource source(report);
    // At 50 rows a page, t0001 with 120 cases takes 3 pages, d0001 with 10 takes 1 and g0001 none.
    EXPECT_EQ(source.pageCount(), 4);
    EXPECT_EQ(source.orientation(4), QPageLayout::Portrait);
    const std::vector<RecordedItem> items = Record(source, 1);
    EXPECT_EQ(loads, 4); // page 1 reads its own grid again, and no other
    const double scale = source.lastScale();
    // The width gives 11907 / 11907 = 1 and the height 16839.9 / 15876 = 1.06, so the page is
    // drawn at its own size.
    EXPECT_NEAR(scale, std::min(A4Width / 11907, A4Height / (1134 + 55 * 14742.0 / 55)), 1e-9);
    const RecordedItem* p = FindText(items, QStringLiteral("830"));
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->pixelSize, 12 * scale * 20, 0.5);
    EXPECT_NEAR(p->baseline.x() + Measured(QStringLiteral("830"), 12 * scale).width, 1757.3 * scale, 0.5);
    Record(source, 2);
    EXPECT_EQ(loads, 4); // the next page of the same code keeps its grid
    // Page 4 follows the three pages of t0001 and is the only one of d0001, so it has to carry
    // that report's title.
    const std::vector<RecordedItem> last = Record(source, 4);
    EXPECT_NE(FindText(last, QStringLiteral("債務免除シミュレーション結果")), nullptr);
}

} // namespace
} // namespace nv
