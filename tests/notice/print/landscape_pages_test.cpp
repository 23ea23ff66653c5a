#include "frame/print/recording_device.h"
#include "model/score_engine.h"
#include "notice/pages/notice_format.h"
#include "notice/print/indicator_print_pages.h"
#include "notice/print/print_layout.h"
#include "notice/print/rank_print_pages.h"
#include "notice/print/sample_notice.h"
#include "support/gui_app.h"
#include "support/largest_figures.h"
#include "support/segment_to_box.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace nv {
namespace {

using test::FindWordNear;
using test::LayoutBox;
using test::PdfWord;

constexpr double Tol = 0.3; // millimetres of the layout

// ---- the pieces of the layouts, without a page ----

// The first line ends between words where one ends within it (現在の / 完成工事高, not 現在の完 /
// 成工事高).
TEST(LandscapeLayoutTest, HeadingSplitsAtTheLongestBeginningThatFits) {
    const auto upTo = [](qsizetype n) { return [n](const QString& s) { return s.size() <= n; }; };
    const struct {
        const char16_t* text;
        qsizetype fits;
        const char16_t* first;
        const char16_t* rest;
    } cases[] = {
        {u"-10点", 4, u"-10点", u""},                       // fits whole
        {u"現在の完成工事高", 4, u"現在の", u"完成工事高"}, // two lines
        {u"現在ランク下限", 6, u"現在ランク", u"下限"},
        {u"技術職員数値", 4, u"技術職員", u"数値"}, // no word break within reach
        {u"技術職員数値", 0, u"技術職員数値", u""}, // not even one character: kept whole
    };
    for (const auto& c : cases) {
        const HeadingLines lines = SplitHeading(QString::fromUtf16(c.text), upTo(c.fits));
        EXPECT_EQ(lines.first, QString::fromUtf16(c.first));
        EXPECT_EQ(lines.rest, QString::fromUtf16(c.rest));
    }
}

// Widening a column of the screen's grid widens the printed table and narrows the chart, which
// always ends at 297 mm (page 7) or 282 mm (page 8); its steps are whole twips.
TEST(LandscapeLayoutTest, RankTablesFollowTheScreenColumnsAndTheChartTakesTheRest) {
    for (int widened : {1200, 1575}) {
        PageGrid koji(33, 10, 2, 1);
        koji.columnWidths = {390, 1200, 1200, 1200, 1200, widened, 1200, 1200, 1200, 1200};
        const RankPrintGeometry k = KojidakaPrintGeometry(koji);
        const double tableRight = 56.7 * (5 + 8) + 8 * (1200 - 113.4) + (widened - 113.4);
        EXPECT_NEAR(k.tableRight, tableRight, 1e-6);
        EXPECT_NEAR(k.columnRight[4], 56.7 * 13 + 4 * 1086.6 + widened - 113.4, 1e-6);
        EXPECT_NEAR(k.chartLeft, tableRight + 56.7 * 12, 1e-6);
        EXPECT_NEAR(k.chartRight, 56.7 * 297, 1e-6);
        EXPECT_EQ(k.step, static_cast<int>(std::lround(56.7 * 297 - k.chartLeft)) / 45);

        PageGrid gij(29, 6, 1, 1);
        gij.columnWidths = {390, 1200, widened, 1200, 1200, 1200};
        const RankPrintGeometry g = GijyutuPrintGeometry(gij);
        EXPECT_NEAR(g.tableRight, 56.7 * (15 + 9) + 4 * 1200 + widened, 1e-6);
        EXPECT_NEAR(g.chartLeft, g.tableRight + 56.7 * 12, 1e-6);
        EXPECT_NEAR(g.chartRight, 56.7 * 282, 1e-6);
        EXPECT_EQ(g.step, static_cast<int>(std::lround(56.7 * 282 - g.chartLeft)) / 30);
    }
}

TEST(LandscapeLayoutTest, ChartHeightsAndFactors) {
    // Page 5: 74 mm is 0 points, 11 mm are 10 points; the screen has 500 twips to 10 points.
    const struct { double screen, mm; } heights[] = {{0, 74}, {-2000, 30}, {3000, 140}, {250, 79.5}};
    for (const auto& h : heights)
        EXPECT_NEAR(WeightPrintY(h.screen), h.mm * 56.7, 1e-6) << h.screen;
    // Page 6: -50 on the centre, 0 and 100 on the thick rings (16 and 48 of 64 mm), 150 on the
    // outer ring; a rate above 150 is held on the outer ring, as the window holds it; below -50
    // the vertex stays on the centre instead of crossing to the opposite spoke.
    const struct {
        double rate, factor;
    } rates[] = {{-50, 0}, {0, 0.25}, {100, 0.75}, {150, 1}, {160, 1}, {250, 1}, {35440, 1}, {-300, 0}};
    for (const auto& r : rates)
        EXPECT_DOUBLE_EQ(RadarPrintFactor(r.rate), r.factor) << r.rate;
}

// A page-7 bar has the screen chart's share of its bracket, in the printed steps; an amount of
// 200,000,000 thousand yen or more ends on its bracket's lower bound in the chart model already.
TEST(LandscapeLayoutTest, KojidakaBarLengthInSteps) {
    const struct {
        double screenRight;
        double steps;
    } cases[] = {
        {225 * 10.5, 10.5}, // half into the eleventh step
        {225 * 45, 45},     // the top bracket fills every step
        {225 * 44, 44},     // very large: on the top bracket's lower bound
        {225 * 40, 40},     // very large inside a bracket: its lower bound
        {0, 0},
    };
    for (const auto& c : cases) {
        RankBar bar;
        bar.right = c.screenRight;
        EXPECT_DOUBLE_EQ(KojidakaBarSteps(bar, 225), c.steps) << c.screenRight;
    }
    RankBar bar;
    bar.right = 225 * 3;
    EXPECT_EQ(KojidakaBarSteps(bar, 0), 0) << "no step, no length";
}

// ---- the printed pages ----

// The right edges (layout millimetres) of the printed tables of pages 7 and 8: page 7's columns
// print 2 mm narrower than on screen.
// The right edges of the value columns of pages 7 and 8 as they print (layout millimetres): the
// screen's widths, widened where a column's figures or heading need more.
struct PrintedColumnsMm {
    std::vector<double> koji; // columns 1 to 9
    std::vector<double> gij;  // columns 1 to 5
};
// (The pages measure their texts at their sizes on the full-size page, whatever the scale.)
PrintedColumnsMm PrintedColumns(const NoticePages& pages) {
    test::guiApp();
    RecordingPaintDevice device;
    QPainter painter(&device);
    PrintCanvas canvas(painter, TargetPage{});
    PrintedColumnsMm out;
    for (const double x : KojidakaPageGeometry(canvas, pages.kojidaka).columnRight)
        out.koji.push_back(x / TwipsPerMm);
    for (const double x : GijyutuPageGeometry(canvas, pages.gijyutu).columnRight)
        out.gij.push_back(x / TwipsPerMm);
    return out;
}

std::pair<double, double> TableRightsMm(const NoticePages& pages) {
    const PrintedColumnsMm columns = PrintedColumns(pages);
    return {columns.koji.back(), columns.gij.back()};
}

using LandscapePagesPdf = test::SampleNoticePdfTest;

// The height of one line of the notice's Gothic text of `points`, layout millimetres: a text's
// middle and bottom are placed by it (the PDF's word boxes are one em high instead).
double LineHeightMm(double points) {
    QFont font(SubstituteFontFamily(QStringLiteral("ＭＳ ゴシック")));
    font.setPixelSize(static_cast<int>(std::lround(points * 20)));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    return (metrics.ascent() + metrics.descent()) / TwipsPerMm;
}

enum class Edge { Left, Centre, Right, Any, Top, Middle, Bottom };

// One printed text: where it should stand in layout millimetres, by which of its edges, and its
// size in points (for its middle or bottom).
struct Spot {
    int kekkaPage;
    QString text;
    Edge hEdge;
    double x;
    Edge vEdge;
    double y;
    double points = 12;
};

double HorizontalAt(const QRectF& box, Edge edge, double x) {
    switch (edge) {
    case Edge::Left:
        return box.left();
    case Edge::Right:
        return box.right();
    case Edge::Any:
        return x;
    default:
        return box.center().x();
    }
}

double VerticalAt(const QRectF& box, Edge edge, double points) {
    const double h = LineHeightMm(points);
    return edge == Edge::Top ? box.top() : edge == Edge::Bottom ? box.top() + h : box.top() + h / 2;
}

// Finds each spot's text on the page of the PDF that holds its notice page (pages printed in the
// order 5, 6, 7, 8) nearest to where it should be, and compares in layout millimetres.
void ExpectSpots(const QString& path, const std::vector<Spot>& spots, const PrintMarginsData& margins) {
    const std::vector<PdfWord> words = test::PdfWords(path);
    for (const Spot& s : spots) {
        const int pdfPage = s.kekkaPage - 4;
        const PdfWord* best = nullptr;
        double bestDistance = 0;
        for (const PdfWord& w : words) {
            if (w.page != pdfPage || w.text != s.text)
                continue;
            const QRectF box = LayoutBox(w.boxMm, s.kekkaPage, margins);
            const double d =
                std::hypot(HorizontalAt(box, s.hEdge, s.x) - s.x, VerticalAt(box, s.vEdge, s.points) - s.y);
            if (!best || d < bestDistance) {
                best = &w;
                bestDistance = d;
            }
        }
        ASSERT_NE(best, nullptr) << "page " << s.kekkaPage << " " << s.text.toStdString();
        const QRectF box = LayoutBox(best->boxMm, s.kekkaPage, margins);
        EXPECT_NEAR(HorizontalAt(box, s.hEdge, s.x), s.x, Tol)
            << "page " << s.kekkaPage << " " << s.text.toStdString() << " margins " << margins.MarginLeft;
        EXPECT_NEAR(VerticalAt(box, s.vEdge, s.points), s.y, Tol)
            << "page " << s.kekkaPage << " " << s.text.toStdString() << " margins " << margins.MarginLeft;
    }
}

// The labels of pages 5 to 8 stand at their millimetre places, on the full-size page and on one
// shrunk by wide margins alike.
TEST_F(LandscapePagesPdf, LabelsStandAtTheirPlacesAtAnyScale) {
    for (int margin : {0, 4000}) {
        const PrintMarginsData margins{margin, margin, margin, margin};
        const double mm = 56.7;
        const PrintedColumnsMm columns = PrintedColumns(sample.pages);
        const std::vector<double>& kojiEdge = columns.koji;
        const double kojiRight = kojiEdge.back();
        const double u = kojiRight + 12;
        const std::vector<double>& gijEdge = columns.gij;
        const double gijRight = gijEdge.back();
        const double g = gijRight + 12;
        const auto t = [](const char16_t* text) { return QString::fromUtf16(text); };
        const std::vector<Spot> spots = {
            // page 5, values mode
            {5, t(u"経営状況数値(数値)"), Edge::Centre, 155, Edge::Bottom, 13, 18},
            {5, t(u"◆:現在値"), Edge::Right, 216, Edge::Bottom, 28.5, 12},
            {5, t(u"X1:売上高営業利益率"), Edge::Left, 227, Edge::Middle, 33, 10},
            {5, t(u"X12:付加価値対固定資産比率"), Edge::Left, 227, Edge::Middle, 99, 10},
            {5, t(u"上限まで"), Edge::Centre, 16, Edge::Middle, 197.75, 11},
            {5, t(u"現在値"), Edge::Centre, 16, Edge::Middle, 164.75, 11},
            {5, t(u"X1"), Edge::Centre, 32, Edge::Top, 140 + 60 / mm},
            {5, t(u"X12"), Edge::Centre, 208, Edge::Middle, 159, 12},
            // page 6 (the title is split in two words by the reader; its bottom counts)
            {6, t(u"レーダーチャート)"), Edge::Any, 0, Edge::Bottom, 10, 18},
            {6, t(u"150"), Edge::Right, 74 - 60 / mm, Edge::Middle, 30, 11},
            {6, t(u"-50"), Edge::Right, 74 - 60 / mm, Edge::Middle, 94, 11},
            {6, t(u"X1"), Edge::Centre, 74, Edge::Bottom, 94 - 64 * 1.02, 12},
            {6, t(u"X4"), Edge::Left, 74 + 64 * 1.02, Edge::Middle, 94, 12},
            {6, t(u"X7"), Edge::Centre, 74, Edge::Top, 94 + 64 * 1.02},
            {6, t(u"現在値"), Edge::Centre, 247.5, Edge::Middle, 46, 11},
            {6, t(u"達成率"), Edge::Centre, 230.5, Edge::Bottom, 46, 11},
            {6, t(u"(%)"), Edge::Centre, 230.5, Edge::Top, 46},
            {6, t(u"売上高営業利益率"), Edge::Left, 165, Edge::Middle, 55.5, 10},
            {6, t(u"(収益性点数)"), Edge::Centre, 189, Edge::Middle, 73.5, 11},
            {6, t(u"(健全性点数)"), Edge::Centre, 189, Edge::Middle, 145.5, 11},
            // page 7
            {7, t(u"(千円)"), Edge::Right, kojiRight, Edge::Bottom, 24, 12},
            {7, t(u"(億円)"), Edge::Right, 297, Edge::Bottom, 35, 12},
            {7, sample.pages.kojidakaChart.caption, Edge::Left, u, Edge::Bottom, 35, 12},
            {7, t(u"P点アップのための金額"), Edge::Centre, (kojiEdge[4] + kojiEdge[8]) / 2, Edge::Top,
             30 - LineHeightMm(12)},
            {7, t(u"-10点"), Edge::Centre, (13 + kojiEdge[0]) / 2, Edge::Top, 31},
            {7, t(u"*線形式を適応した場合の結果を表示しています。"), Edge::Left, 5, Edge::Middle, 193.5, 9},
            {7, t(u"土"), Edge::Centre, 9, Edge::Middle, 38.5, 10},
            {7, t(u"清"), Edge::Centre, kojiRight + 400 / mm, Edge::Middle, 188.5, 12},
            // page 8
            {8, t(u"技術職員数値"), Edge::Centre, 148.5, Edge::Bottom, 17, 15},
            {8, sample.pages.gijyutuChart.caption, Edge::Left, g, Edge::Bottom, 35, 12},
            {8, t(u"土"), Edge::Centre, 19.5, Edge::Middle, 38.75, 12},
            {8, t(u"清"), Edge::Centre, gijRight + 400 / mm, Edge::Middle, 187.25, 12},
        };
        {
            const QString path = write({5, 6, 7, 8}, sample.data(), margins);
            ExpectSpots(path, spots, margins);
        }
    }
}

// A heading too wide for its column stands on two lines centred in it: the longest beginning that
// fits, ended between words, ends 0.5 mm above the 30.5 mm line, the rest starts on it; at any
// scale.
TEST_F(LandscapePagesPdf, NarrowColumnHeadingsSplitAroundTheirLine) {
    for (int margin : {0, 4000}) {
        const PrintMarginsData margins{margin, margin, margin, margin};
        const PrintedColumnsMm columns = PrintedColumns(sample.pages);
        const double kojiLeft5 = columns.koji[3];
        const double kojiRight5 = columns.koji[4];
        const double gijRight1 = columns.gij[0];
        const struct {
            int kekkaPage;
            QString heading;
            double left, right, points;
        } cases[] = {{7, QStringLiteral("現在の完成工事高"), kojiLeft5, kojiRight5, 11},
                     {8, QStringLiteral("現在ランク下限"), 24, gijRight1, 12}};
        {
            const QString path = write({7, 8}, sample.data(), margins);
            const std::vector<PdfWord> words = test::PdfWords(path);
            for (const auto& c : cases) {
                const int pdfPage = c.kekkaPage - 6;
                const double centre = (c.left + c.right) / 2;
                const PdfWord* first = nullptr;
                for (const PdfWord& w : words) {
                    const QRectF box = LayoutBox(w.boxMm, c.kekkaPage, margins);
                    if (w.page == pdfPage && w.text.size() < c.heading.size() &&
                        c.heading.startsWith(w.text) && std::abs(box.center().x() - centre) < 1 &&
                        std::abs(box.top() + LineHeightMm(c.points) - 30) < 1)
                        first = &w;
                }
                ASSERT_NE(first, nullptr) << c.heading.toStdString() << " margins " << margin;
                const QRectF firstBox = LayoutBox(first->boxMm, c.kekkaPage, margins);
                EXPECT_NEAR(firstBox.top() + LineHeightMm(c.points), 30, Tol);
                EXPECT_NEAR(firstBox.center().x(), centre, Tol);
                EXPECT_LE(firstBox.width(), c.right - c.left);
                const QString rest = c.heading.mid(first->text.size());
                // The rest may stand in the title too (完成工事高): the one under the first line.
                const PdfWord* second = FindWordNear(words, pdfPage, rest, first->boxMm.bottom());
                ASSERT_NE(second, nullptr) << rest.toStdString();
                const QRectF restBox = LayoutBox(second->boxMm, c.kekkaPage, margins);
                EXPECT_NEAR(restBox.top(), 30.5, Tol) << rest.toStdString();
                EXPECT_NEAR(restBox.center().x(), centre, Tol) << rest.toStdString();
            }
        }
    }
}

// The bracket bounds read downwards under the chart, each centred on its line: every line on
// page 8, every second on page 7; on the full-size and the reduced page.
TEST_F(LandscapePagesPdf, BracketLabelsStandOnTheirLines) {
    for (int margin : {0, 4000}) {
        const PrintMarginsData margins{margin, margin, margin, margin};
        const double mm = 56.7;
        const auto [kojiRight, gijRight] = TableRightsMm(sample.pages);
        const struct {
            int kekkaPage;
            const RankChart& chart;
            double left, right, bottom;
            int steps, every;
        } pages[] = {{7, sample.pages.kojidakaChart, kojiRight + 12, 297, 191, 45, 2},
                     {8, sample.pages.gijyutuChart, gijRight + 12, 282, 190, 30, 1}};
        {
            const QString path = write({7, 8}, sample.data(), margins);
            const std::vector<PdfWord> words = test::PdfWords(path);
            for (const auto& p : pages) {
                const int step = static_cast<int>(std::lround((p.right - p.left) * mm)) / p.steps;
                int found = 0;
                for (int i = p.every; i < p.steps; i += p.every) {
                    const double x = p.left + i * step / mm;
                    const QString text = p.chart.scale[static_cast<std::size_t>(i)].text;
                    const PdfWord* best = nullptr;
                    double distance = 0;
                    for (const PdfWord& w : words) {
                        if (w.page != p.kekkaPage - 6 || w.text != text)
                            continue;
                        const QRectF box = LayoutBox(w.boxMm, p.kekkaPage, margins);
                        const double d = std::abs(box.center().x() - x) + std::abs(box.top() - p.bottom);
                        if (!best || d < distance) {
                            best = &w;
                            distance = d;
                        }
                    }
                    ASSERT_NE(best, nullptr) << p.kekkaPage << " " << text.toStdString();
                    const QRectF box = LayoutBox(best->boxMm, p.kekkaPage, margins);
                    EXPECT_NEAR(box.center().x(), x, Tol) << p.kekkaPage << " label " << i;
                    EXPECT_NEAR(box.top(), p.bottom + 30 / mm, Tol) << p.kekkaPage << " label " << i;
                    EXPECT_NEAR(box.width(), 240 / mm, Tol) << "one em across: the text reads downwards";
                    ++found;
                }
                EXPECT_EQ(found, (p.steps - 1) / p.every);
            }
        }
    }
}

// Each corner item stands at its page's anchor of the corner: hanging from it (layout 0), standing
// 1 mm above it (1), ending at it (2) or both (3).
TEST_F(LandscapePagesPdf, CornerItemsStandAtTheirAnchors) {
    auto data = sample.data();
    data->corners.companyName = QStringLiteral("角の会社");
    data->corners.author = QStringLiteral("角の作成者");
    data->items[0] = PrintItemSetting{true, QString(), 0};
    data->items[1] = PrintItemSetting{false, QString(), 0};
    data->items[2] = PrintItemSetting{false, QString(), 0};
    data->items[3] = PrintItemSetting{true, QString(), 1};
    data->items[4] = PrintItemSetting{true, QStringLiteral("その他甲"), 2};
    data->items[5] = PrintItemSetting{true, QStringLiteral("その他乙"), 3};
    const QString texts[] = {QStringLiteral("会社名:角の会社"), QStringLiteral("作成者:角の作成者"),
                             QStringLiteral("その他甲"), QStringLiteral("その他乙")};
    struct Anchor {
        double x, y;
        int layout;
    };
    const struct {
        int kekkaPage;
        Anchor corners[4];
    } pages[] = {
        {5, {{24, 29, 1}, {2, 201.5, 0}, {226, 29, 1}, {226, 200.5, 1}}},
        {6, {{10, 20, 1}, {10, 168, 0}, {290, 38.5, 3}, {290, 149.5, 2}}},
        {7, {{5, 24, 1}, {5, 201, 0}, {297, 24, 3}, {297, 201, 2}}},
        {8, {{15, 24, 1}, {15, 205, 0}, {282, 24, 3}, {282, 205, 2}}},
    };
    std::vector<Spot> spots;
    for (const auto& p : pages) {
        for (int position = 0; position < 4; ++position) {
            const Anchor& a = p.corners[position];
            const bool ends = a.layout == 2 || a.layout == 3;
            const bool stands = a.layout == 1 || a.layout == 3;
            // Page 7's notes fill its bottom left: the bottom-left corner stands right of them,
            // at the anchor's height.
            const bool besideNotes = p.kekkaPage == 7 && position == 1;
            spots.push_back({p.kekkaPage, texts[position],
                             besideNotes ? Edge::Any
                             : ends      ? Edge::Right
                                         : Edge::Left,
                             a.x, stands ? Edge::Bottom : Edge::Top, stands ? a.y - 1 : a.y, 11});
        }
    }
    for (int margin : {0, 4000}) {
        const PrintMarginsData margins{margin, margin, margin, margin};
        ExpectSpots(write({5, 6, 7, 8}, data, margins), spots, margins);
    }
}

// Page 5's limit figures stand at the ends of their bars: the upper (上限) figure ends 45 twips
// above the upper end, the lower begins 45 twips below the lower end.  For the indicators whose
// smaller value is better the upper end is the one computed from the lower bound.
TEST_F(LandscapePagesPdf, LimitFiguresStandAtTheEndsOfTheirBars) {
    const double mm = 56.7;
    std::vector<Spot> spots;
    for (const WeightMarker& m : sample.pages.weightChart.markers) {
        const int a = m.indicator;
        const bool reversed = a == 4 || a == 5 || a == 6 || a == 8 || a == 9;
        const auto end = [](double screenY) { return 74 - 1.1 * (-screenY / 50); };
        const double upper = end(reversed ? m.yMin : m.yMax);
        const double lower = end(reversed ? m.yMax : m.yMin);
        EXPECT_LE(upper, lower) << "X" << a << ": the better end stands above";
        const double centre = 24 + 16 * a - 8;
        // 45 twips off the bar's end, or, where the figure (a line of 12 points) would cross the
        // zero line, 20 twips past it.
        const double height = 12 * 20 * 1.0757 / mm;
        const double gap = 20 / mm;
        const auto crosses = [&](double top) { return top - gap / 2 < 74 && 74 < top + height + gap / 2; };
        double upperBottom = upper - 45 / mm;
        if (crosses(upperBottom - height))
            upperBottom = 74 - gap;
        double lowerTop = lower + 45 / mm;
        if (crosses(lowerTop))
            lowerTop = 74 + gap;
        spots.push_back(
            {5, sample.pages.weight.text(3, a + 1), Edge::Centre, centre, Edge::Bottom, upperBottom, 12});
        spots.push_back({5, sample.pages.weight.text(4, a + 1), Edge::Centre, centre, Edge::Top, lowerTop});
    }
    ExpectSpots(write({5}, sample.data()), spots, PrintMarginsData{});
}

// The current values stand inside the chart's frame, beside their own markers, on no line and on
// no other figure of the chart, in both modes.
TEST_F(LandscapePagesPdf, WeightValueFiguresStandClearInTheFrame) {
    for (bool points : {false, true}) {
        auto data = sample.data();
        data->pointsMode = points;
        const std::vector<PdfWord> words = test::PdfWords(write({5}, data));
        const int currentRow = points ? 5 : 2;
        std::vector<QRectF> figures; // the chart's figures: between 30 and 140 mm
        for (const PdfWord& w : words) {
            const QRectF box = LayoutBox(w.boxMm, 5, PrintMarginsData{});
            if (box.top() > 25 && box.bottom() < 145 && box.left() > 24 && box.right() < 222)
                figures.push_back(box);
        }
        const std::vector<double> lines =
            points ? std::vector<double>{41, 52, 63, 74, 85, 96, 107, 118, 129} : std::vector<double>{74};
        for (const WeightMarker& m : sample.pages.weightChart.markers) {
            const QString text = sample.pages.weight.text(currentRow, m.indicator + 1);
            const double screenPoints = -m.yValue / (WeightTenPoints / 10.0);
            const double y = std::clamp(74 - 1.1 * screenPoints, 30.0, 140.0);
            const double centre = 24 + 16 * m.indicator - 8;
            const PdfWord* word = FindWordNear(words, 1, text, y);
            ASSERT_NE(word, nullptr) << "X" << m.indicator;
            const QRectF box = LayoutBox(word->boxMm, 5, PrintMarginsData{});
            // Appended piece by piece: GCC 12 at -O3 takes "X" + std::string for an overlapping copy.
            std::string name = "X";
            name += std::to_string(m.indicator);
            name += points ? " points" : " values";
            // Inside the frame, clear of its lines: their ink reaches 0.26 mm to either side of
            // their middle and a value keeps 45 twips (0.79 mm) from the middle, so that at least
            // half a millimetre of paper lies between them.  X12's, which has no room there, stands
            // beyond the frame's line and before the list's rule (whose ink is 0.09 mm to either
            // side).  Whole twips of a position take up to a twentieth of a millimetre off.
            constexpr double FrameClear = 45 / 56.7;
            constexpr double Twips = 0.05;
            EXPECT_GE(box.top(), 30 + FrameClear - Twips) << name;
            EXPECT_LE(box.bottom(), 140 - FrameClear + Twips) << name;
            EXPECT_GE(box.left(), 24 + FrameClear - Twips) << name;
            if (m.indicator < 12 || box.left() < 216) {
                EXPECT_LE(box.right(), 216 - FrameClear + Twips) << name;
            } else {
                // Half a millimetre of paper at least between it and the ink of either line (the
                // layout keeps a millimetre from their middles; the figures' side bearings and the
                // PDF's boxes take up to a fifth of a millimetre off that).
                EXPECT_GE(box.left(), 216 + 0.26 + 0.5) << name << ": beside the frame's line";
                EXPECT_LE(box.right(), 226 - 0.09 - 0.5) << name << ": beside the list's rule";
            }
            EXPECT_LT(std::abs(box.center().x() - centre), 16) << name << ": beside its marker";
            for (double line : lines)
                EXPECT_FALSE(box.top() < line && line < box.bottom()) << name << " on the line at " << line;
            for (const QRectF& other : figures) {
                if (other != box) {
                    EXPECT_FALSE(box.intersects(other.adjusted(0.2, 0.2, -0.2, -0.2))) << name;
                }
            }
        }
    }
}

// Points mode scales the chart from 40 down to -60 with eleven lines across it; values mode draws
// only its top, zero and bottom lines and no scale.
TEST_F(LandscapePagesPdf, WeightScaleOnlyInPointsMode) {
    for (bool points : {false, true}) {
        auto data = sample.data();
        data->pointsMode = points;
        const QString path = write({5}, data);
        const std::vector<PdfWord> words = test::PdfWords(path);
        const auto scaleLabel = [&](const QString& text) {
            return std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
                const QRectF box = LayoutBox(w.boxMm, 5, PrintMarginsData{});
                return w.text == text && std::abs(box.right() - 21) < Tol;
            });
        };
        EXPECT_EQ(scaleLabel(QStringLiteral("40")), points);
        EXPECT_EQ(scaleLabel(QStringLiteral("-60")), points);
        EXPECT_EQ(test::PdfPageText(path, 1).contains(QStringLiteral("P点換算")), points);
        if (points)
            ExpectSpots(path,
                        {{5, QStringLiteral("40"), Edge::Right, 21, Edge::Middle, 30, 12},
                         {5, QStringLiteral("-10"), Edge::Right, 21, Edge::Middle, 85, 12},
                         {5, QStringLiteral("-60"), Edge::Right, 21, Edge::Middle, 140, 12}},
                        PrintMarginsData{});

        const int dpi = 200;
        const QImage image = test::PdfPageImage(path, 1, dpi);
        ASSERT_FALSE(image.isNull());
        const auto px = [&](double layoutMm) { return layoutMm * test::LayoutMm / 25.4 * dpi; };
        // Rows inked over more than 180 of the frame's 192 mm, clustered into lines.
        const std::vector<int> rows = test::InkedRows(image, static_cast<int>(px(180)));
        int lines = 0;
        int previous = -10;
        for (int r : rows) {
            if (r > px(28) && r < px(142) && r > previous + 1)
                ++lines;
            previous = r;
        }
        EXPECT_EQ(lines, points ? 11 : 3) << (points ? "points" : "values");
    }
}

// Page 7 names its amounts in the title and the second note: changes of the base-year amount
// (差額) or the base-year amount itself (完工高).
TEST_F(LandscapePagesPdf, KojidakaTitleAndNoteFollowTheAmountMode) {
    const struct {
        bool amountMode;
        const char16_t* title;
        const char16_t* note;
    } cases[] = {
        {false, u"完成工事高(線形式)差額",
         u"*表中の金額はP点換算したX1評点を増減する場合に基準決算の完成工事高に必要な過不足金額です。"},
        {true, u"完成工事高(線形式)金額",
         u"*表中の金額はP点換算したX1評点を増減する場合に必要な基準決算の完成工事高です。"},
    };
    for (const auto& c : cases) {
        auto data = sample.data();
        data->amountMode = c.amountMode;
        QString text = test::PdfPageText(write({7}, data), 1);
        text.remove(QLatin1Char(' '));
        EXPECT_TRUE(text.contains(QString::fromUtf16(c.title))) << c.amountMode;
        EXPECT_TRUE(text.contains(QString::fromUtf16(c.note))) << c.amountMode;
    }
}

// ---- where the charts put their ink ----

constexpr int Dpi = 300;
constexpr ColourValue Green = 0x00FF00; // 0x00BBGGRR
constexpr ColourValue Red = 0x0000FF;
constexpr ColourValue Blue = 0xFF0000;

bool IsGreen(QRgb c) {
    return qGreen(c) > 180 && qRed(c) < 100 && qBlue(c) < 100;
}

bool IsRed(QRgb c) {
    return qRed(c) > 180 && qGreen(c) < 100 && qBlue(c) < 100;
}

// A layout point of a page printed without margins, in pixels of the rendered page.
QPointF Pixel(double xMm, double yMm, int kekkaPage) {
    TargetPage target;
    if (NoticePageIsLandscape(kekkaPage))
        std::swap(target.PageWidth, target.PageHeight);
    const NoticeScale scale = NoticePageScale(kekkaPage, target);
    const auto px = [&](double mm, double origin) {
        return (mm * TwipsPerMm * scale.scale + origin) / TwipsPerInch * Dpi;
    };
    return {px(xMm, scale.originLeft), px(yMm, scale.originTop)};
}

// A length in pixels of a landscape page printed without margins in layout millimetres: the page
// keeps its least margins and is drawn a little smaller.
double PixelToMm(double pixels) {
    TargetPage target;
    std::swap(target.PageWidth, target.PageHeight);
    return pixels / Dpi * 25.4 / test::LayoutMm / NoticePageScale(5, target).scale;
}

// The first and last pixel of the run of `match` along a row (or a column) of the image that
// contains `from`, walking from `from` towards `to`; nullopt when the walk meets no such pixel.
std::optional<std::pair<int, int>> RunAlong(const QImage& image, bool alongRow, int fixed, int from, int to,
                                            bool (*match)(QRgb)) {
    const int step = to >= from ? 1 : -1;
    std::optional<int> first;
    int last = 0;
    for (int v = from; v != to; v += step) {
        const QRgb c = alongRow ? image.pixel(v, fixed) : image.pixel(fixed, v);
        if (match(c)) {
            if (!first)
                first = v;
            last = v;
        } else if (first) {
            break;
        }
    }
    if (!first)
        return std::nullopt;
    return std::make_pair(std::min(*first, last), std::max(*first, last));
}

// Each marker of page 5 sits at its value: 74 mm for 0 points, 1.1 mm a point, held on the frame.
TEST_F(LandscapePagesPdf, WeightMarkersSitAtTheirValues) {
    auto data = sample.data();
    for (int i : {9, 10, 11, 12})
        data->colours[static_cast<std::size_t>(i)] = Green;
    for (int i : {6, 7, 8})
        data->colours[static_cast<std::size_t>(i)] = Blue;
    const QImage image = test::PdfPageColourImage(write({5}, data), 1, Dpi);
    ASSERT_FALSE(image.isNull());
    for (const WeightMarker& m : sample.pages.weightChart.markers) {
        const double points = -m.yValue / (WeightTenPoints / 10.0);
        const double y = std::clamp(74 - 1.1 * points, 30.0, 140.0);
        const double x = 24 + 16 * m.indicator - 8;
        const QPointF at = Pixel(x, y, 5);
        const QPointF top = Pixel(x, 25, 5);
        const auto run = RunAlong(image, false, static_cast<int>(std::lround(at.x())),
                                  static_cast<int>(top.y()), static_cast<int>(Pixel(x, 145, 5).y()), IsGreen);
        ASSERT_TRUE(run.has_value()) << "X" << m.indicator;
        const double centre = PixelToMm((run->first + run->second) / 2.0 - top.y()) + 25;
        EXPECT_NEAR(centre, y, Tol) << "X" << m.indicator;
        // The page keeps its least margins and is drawn smaller: a pixel at either tip of the
        // diamond is a larger share of it.
        EXPECT_NEAR(PixelToMm(run->second - run->first), 200 / 56.7, 0.45) << "X" << m.indicator;
    }
}

// The radar line runs through the rates: the middle of every side between two vertices, each at
// 0.25 + rate / 200 of the 64 mm radius on its spoke, is inked in the line's colour.
TEST_F(LandscapePagesPdf, RadarLineRunsThroughTheRates) {
    auto data = sample.data();
    data->colours[14] = Red;
    const QImage image = test::PdfPageColourImage(write({6}, data), 1, Dpi);
    ASSERT_FALSE(image.isNull());
    const auto vertex = [&](int k) {
        const int indicator = (k + 3) % 12 + 1; // X4 on the right, X1 straight up
        const double factor =
            0.25 + sample.model.scores.YRatioPos[static_cast<std::size_t>(indicator)].toDouble() / 200;
        const double angle = 6.28318530717958 * k / 12;
        return QPointF(74 + 64 * factor * std::cos(angle), 94 + 64 * factor * std::sin(angle));
    };
    for (int k = 0; k < 12; ++k) {
        const QPointF middle = (vertex(k) + vertex(k + 1)) / 2;
        const QPointF px = Pixel(middle.x(), middle.y(), 6);
        bool inked = false;
        for (int dx = -2; dx <= 2 && !inked; ++dx)
            for (int dy = -2; dy <= 2 && !inked; ++dy)
                inked = IsRed(image.pixel(static_cast<int>(px.x()) + dx, static_cast<int>(px.y()) + dy));
        EXPECT_TRUE(inked) << "side " << k << " at " << middle.x() << ", " << middle.y() << " mm";
    }
}

// X1's rate stands on the spoke that carries the scale: its label keeps off the scale's figures
// (83.2, the sample's, once sat on "100"), whatever the rate.
TEST_F(LandscapePagesPdf, RadarRateLabelKeepsOffTheScale) {
    const PrintMarginsData margins;
    for (const std::int64_t tenths : {832, 1000, 0, 1250, -300}) {
        auto data = sample.data();
        data->ratioPos[1] = Decimal(tenths) / Decimal(10);
        const QString rate = FormatFixed(data->ratioPos[1], 1);
        const std::vector<PdfWord> words = test::PdfWords(write({6}, data));
        std::optional<QRectF> label;
        std::vector<QRectF> figures;
        for (const PdfWord& w : words) {
            const QRectF box = LayoutBox(w.boxMm, 6, margins);
            if (box.left() > 140)
                continue; // the table
            if (w.text == rate && box.left() > 60 && box.right() < 90)
                label = box;
            bool number = false;
            const int figure = w.text.toInt(&number);
            if (number && figure % 25 == 0 && box.right() < 74 && box.left() > 60)
                figures.push_back(box);
        }
        ASSERT_TRUE(label.has_value()) << rate.toStdString();
        ASSERT_EQ(figures.size(), 9u) << "the scale -50 .. 150";
        for (const QRectF& figure : figures)
            EXPECT_FALSE(label->intersects(figure))
                << rate.toStdString() << " on the figure at " << figure.top();
    }
}

// Every name and rate the radar chart prints keeps clear of the six thin spokes and of the wide
// data line, read from the printed page: the sample's rates (75.1 once sat on the X3 spoke, 5.0
// against the line near X12), rates crowded at the centre, on the thick rings and beyond the
// outer ring, and those of a company whose every amount is at its largest.
TEST_F(LandscapePagesPdf, RadarLabelsKeepClearOfTheSpokesAndTheLine) {
    test::SampleNotice largest;
    ASSERT_TRUE(largest.ok);
    test::EnterLargestAmounts(largest.model, 1);
    CalcAllScores(largest.model.context(), largest.model.scores);
    RefreshNotice(*largest.model.data, largest.model.work, largest.model.tables, largest.model.options,
                  largest.settings.AppOptions, largest.model.scores, NoticeViewState{}, largest.pages);
    const struct {
        const char* name;
        std::shared_ptr<NoticePrintData> data;
        std::optional<std::int64_t> everyRate; // tenths
        PrintMarginsData margins{};
    } cases[] = {
        {"the sample's rates", sample.data(), std::nullopt},
        {"every rate -50 (the centre)", sample.data(), -500},
        {"every rate 0 (the inner thick ring)", sample.data(), 0},
        {"every rate 100 (the outer thick ring)", sample.data(), 1000},
        {"every rate 160 (beyond the outer ring)", sample.data(), 1600},
        {"the largest amounts", largest.data(), std::nullopt},
        // A page set smaller by wide margins: the line keeps its width on paper.
        {"the sample's rates, 40 mm margins", sample.data(), std::nullopt, {4000, 4000, 4000, 4000}},
        {"every rate 160, 40 mm margins", sample.data(), 1600, {4000, 4000, 4000, 4000}},
    };
    const QPointF centre(RadarCentreXMm, RadarCentreYMm);
    std::vector<QLineF> spokes;
    for (int l = 0; l < 6; ++l) {
        const double angle = 6.28318530717958 * l / 12;
        const QPointF out(RadarRadiusMm * std::cos(angle), RadarRadiusMm * std::sin(angle));
        spokes.emplace_back(centre + out, centre - out);
    }
    // The data line is 30 twips of the layout wide; a text keeps a quarter of a millimetre beyond
    // its ink.
    const double lineClear = 15 / TwipsPerMm + 0.25;
    const double spokeClear = 0.25;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.everyRate)
            for (std::size_t a = 1; a <= 12; ++a)
                c.data->ratioPos[a] = Decimal(*c.everyRate) / Decimal(10);
        std::vector<QLineF> line;
        const auto point = [&](int v) {
            const int a = (v + 3) % 12 + 1;
            const double factor = RadarPrintFactor(c.data->ratioPos[static_cast<std::size_t>(a)].toDouble());
            const double angle = 6.28318530717958 * v / 12;
            return centre + QPointF(RadarRadiusMm * factor * std::cos(angle),
                                    RadarRadiusMm * factor * std::sin(angle));
        };
        for (int v = 1; v <= 12; ++v)
            line.emplace_back(point(v - 1), point(v));
        std::vector<std::pair<QString, QRectF>> labels;
        for (const PdfWord& w : test::PdfWords(write({6}, c.data, c.margins))) {
            const QRectF box = LayoutBox(w.boxMm, 6, c.margins);
            bool whole = false;
            const int number = w.text.toInt(&whole);
            if (box.left() > 146 || box.top() < 12 || (whole && number % 25 == 0 && box.right() < centre.x()))
                continue; // the table, the title and the scale
            labels.emplace_back(w.text, box);
            for (const QLineF& spoke : spokes)
                EXPECT_GE(test::SegmentToBox(spoke, box), spokeClear)
                    << w.text.toStdString() << " at " << box.left() << ", " << box.top()
                    << " mm on the spoke " << spoke.angle() << "°";
            for (std::size_t side = 0; side < line.size(); ++side)
                EXPECT_GE(test::SegmentToBox(line[side], box), lineClear)
                    << w.text.toStdString() << " at " << box.left() << ", " << box.top()
                    << " mm on the line's side " << side;
        }
        EXPECT_GE(labels.size(), 24U) << "every name and rate";
        // No label covers another: side by side they keep apart, one above the other they share
        // at most a little of their lines' height.
        for (std::size_t a = 0; a < labels.size(); ++a)
            for (std::size_t b = a + 1; b < labels.size(); ++b) {
                const QRectF both = labels[a].second.intersected(labels[b].second);
                EXPECT_TRUE(both.isEmpty() || both.height() <= 0.35 * std::min(labels[a].second.height(),
                                                                               labels[b].second.height()))
                    << labels[a].first.toStdString() << " covers " << labels[b].first.toStdString() << " at "
                    << both.left() << ", " << both.top() << " mm";
            }
    }
}

// Each bar of pages 7 and 8 starts on the chart's left edge and ends where its bracket and share
// say, in the page's whole-twip steps.
TEST_F(LandscapePagesPdf, RankBarsEndWhereTheirBracketsSay) {
    auto data = sample.data();
    for (int i : {16, 17, 21, 22})
        data->colours[static_cast<std::size_t>(i)] = Green;
    const QString path = write({7, 8}, data);
    const double mm = 56.7;
    const auto [kojiRight, gijRight] = TableRightsMm(sample.pages);
    const struct {
        int kekkaPage;
        const RankChart& chart;
        double left, right, rowTop, rowHeight, barMiddleAboveRowBottom;
    } pages[] = {{7, sample.pages.kojidakaChart, kojiRight + 12, 297, 36, 5, 150 / mm},
                 {8, sample.pages.gijyutuChart, gijRight + 12, 282, 36, 5.5, 175 / mm}};
    for (const auto& p : pages) {
        const QImage image = test::PdfPageColourImage(path, p.kekkaPage - 6, Dpi);
        ASSERT_FALSE(image.isNull());
        const int step = static_cast<int>(std::lround((p.right - p.left) * mm)) / p.chart.steps;
        int measured = 0;
        for (std::size_t n = 0; n < p.chart.bars.size(); ++n) {
            const RankBar& bar = p.chart.bars[n];
            const double steps = bar.right / p.chart.stepWidth;
            const double end = steps >= p.chart.steps ? p.right : p.left + steps * step / mm;
            if (!bar.drawn || end - p.left < 1)
                continue;
            const double y = p.rowTop + p.rowHeight * static_cast<double>(n + 1) - p.barMiddleAboveRowBottom;
            const QPointF start = Pixel(p.left - 3, y, p.kekkaPage);
            const auto run = RunAlong(image, true, static_cast<int>(start.y()), static_cast<int>(start.x()),
                                      static_cast<int>(Pixel(p.right + 3, y, p.kekkaPage).x()), IsGreen);
            ASSERT_TRUE(run.has_value()) << p.kekkaPage << " bar " << n;
            EXPECT_NEAR(PixelToMm(run->first - start.x()) + p.left - 3, p.left, Tol)
                << p.kekkaPage << " bar " << n;
            EXPECT_NEAR(PixelToMm(run->second - start.x()) + p.left - 3, end, Tol)
                << p.kekkaPage << " bar " << n;
            ++measured;
        }
        EXPECT_GT(measured, 2) << "the sample has bars on page " << p.kekkaPage;
    }
}

// ---- the cases the layouts leave open ----

// A staff value at or above the top bracket fills the chart, and its label follows the bar's end
// like every other row's, inside the sheet; at any scale.
TEST_F(LandscapePagesPdf, TopBracketStaffValueIsLabelledAfterItsBar) {
    auto pages = std::make_shared<NoticePages>(sample.pages);
    pages->gijyutuChart.bars[0].right = pages->gijyutuChart.stepWidth * pages->gijyutuChart.steps;
    pages->gijyutu.setText(1, 2, QStringLiteral("16000"));
    pages->gijyutuChart.bars[0].text = QStringLiteral("16000");
    auto data = sample.data();
    data->pages = pages;
    data->form.pages = pages.get();
    for (int margin : {0, 4000}) {
        const PrintMarginsData margins{margin, margin, margin, margin};
        const QString path = write({8}, data, margins);
        const auto words = test::PdfWords(path); // the word found points into it
        const PdfWord* label = FindWordNear(words, 1, QStringLiteral("16000"), 0);
        ASSERT_NE(label, nullptr);
        const QRectF box = LayoutBox(label->boxMm, 8, margins);
        EXPECT_NEAR(box.left(), 283, Tol) << margin;
        EXPECT_NEAR(box.top(), 36 + 5.5 - (270 + 28.35) / 56.7, Tol) << margin;
        EXPECT_LT(box.right(), 297) << margin;
    }
}

// A trade without technical staff has a bar of no length and no label on paper, as on the screen,
// while its table row still shows the value 0.
TEST_F(LandscapePagesPdf, TradeWithoutStaffHasNoValueLabel) {
    int withoutStaff = 0;
    for (int r = 1; r <= 28; ++r)
        withoutStaff += sample.pages.gijyutu.text(r, 2) == QStringLiteral("0") ? 1 : 0;
    ASSERT_GT(withoutStaff, 0) << "the sample has trades without staff";
    const PrintMarginsData margins;
    const std::vector<PdfWord> words = test::PdfWords(write({8}, sample.data()));
    const double chartLeft = TableRightsMm(sample.pages).second + 12;
    int tableZeros = 0;
    for (const PdfWord& w : words) {
        if (w.text != QStringLiteral("0"))
            continue;
        const QRectF box = LayoutBox(w.boxMm, 8, margins);
        if (box.top() >= 190)
            continue; // the scale's first label, under the chart
        EXPECT_LT(box.left(), chartLeft) << "a label 0 in the chart at " << box.top() << " mm";
        ++tableZeros;
    }
    EXPECT_GE(tableZeros, withoutStaff) << "the table keeps its zeros";
}

// A page-7 amount whose label would pass the chart's right edge stands 1 mm right of the frame,
// level with its bar, and the frame narrows its steps to leave it the room before 297 mm.
TEST_F(LandscapePagesPdf, AmountLabelBeyondTheChartStandsRightOfTheFrame) {
    auto pages = std::make_shared<NoticePages>(sample.pages);
    pages->kojidakaChart.bars[0].right = pages->kojidakaChart.stepWidth * 45;
    pages->kojidakaChart.bars[0].text = QStringLiteral("123,456,789");
    auto data = sample.data();
    data->pages = pages;
    data->form.pages = pages.get();
    const PrintMarginsData margins;
    const auto words = test::PdfWords(write({7}, data)); // the word found points into it
    const PdfWord* label = FindWordNear(words, 1, QStringLiteral("123,456,789"), 0);
    ASSERT_NE(label, nullptr);
    const QRectF box = LayoutBox(label->boxMm, 7, margins);
    EXPECT_LE(box.right(), 297 + Tol);
    EXPECT_GT(box.right(), 297 - 2);
    EXPECT_NEAR(box.top(), 41 - 250 / 56.7, Tol);
}

// A rate far below -50 keeps its vertex and label by its own spoke (at the centre) instead of
// crossing to the opposite side.
TEST_F(LandscapePagesPdf, RateBelowTheScaleStaysOnItsSpoke) {
    auto data = sample.data();
    data->ratioPos[4] = Decimal(std::int64_t{-300});     // X4, on the spoke to the right
    const auto words = test::PdfWords(write({6}, data)); // the word found points into it
    const PdfWord* label = FindWordNear(words, 1, QStringLiteral("-300.0"), 0);
    ASSERT_NE(label, nullptr);
    const QRectF box = LayoutBox(label->boxMm, 6, PrintMarginsData{});
    // Beside its own spoke, just above or below it (the spoke runs through no figure), and clear
    // of the thick ring of 0 (16 mm out, its ink 0.18 mm to either side of its line, and 0.1 mm
    // of air beyond): the wedge between the lines meeting at the centre is too narrow for the
    // figure inside the ring, so it stands just beyond it, before the next ring (24 mm).
    EXPECT_LE(std::abs(box.center().y() - 94), box.height());
    EXPECT_TRUE(box.top() > 94 || box.bottom() < 94) << box.top() << " to " << box.bottom() << " mm";
    EXPECT_GE(box.left(), 74 + 16) << "beyond the ring of 0";
    EXPECT_LE(box.left(), 74 + 24) << "by its own spoke";
    const std::vector<ChartPoint> ring = PolygonOutline(16, 12);
    for (std::size_t v = 1; v < ring.size(); ++v) {
        const QLineF side(74 + ring[v - 1].x, 94 + ring[v - 1].y, 74 + ring[v].x, 94 + ring[v].y);
        EXPECT_GE(test::SegmentToBox(side, box), 10 / 56.7 + 0.1) << "on the ring of 0";
    }
}

} // namespace
} // namespace nv
