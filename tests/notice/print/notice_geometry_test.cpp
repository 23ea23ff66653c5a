/*
 * Pins the arithmetic that places a notice page on a sheet, in twips, then follows the same
 * numbers through real drawing calls. The A4 helper builds the target sheet, and NoticePageScale
 * turns it into an origin and a scale, which the expectations work out again by hand. Corner items
 * are checked in three steps: which lines a corner gets, where their block starts, and where the
 * drawn text ends up. The last test runs a page source against a recording document and compares
 * its canvas with the same NoticePageScale result. Tests that draw text call guiApp first, because
 * Qt needs a GUI application for fonts.
 */
#include "frame/print/print_document.h"
#include "frame/print/recording_device.h"
#include "notice/print/notice_geometry.h"
#include "notice/print/notice_page_source.h"
#include "support/gui_app.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace nv;

namespace {

// The margins come in the order left, top, right, bottom, and stay with those sides when the sheet
// is landscape.
TargetPage A4(bool landscape, double left, double top, double right, double bottom) {
    TargetPage p;
    p.PageWidth = landscape ? 16838 : 11906; // A4 in true twips
    p.PageHeight = landscape ? 11906 : 16838;
    p.MarginLeft = left;
    p.MarginTop = top;
    p.MarginRight = right;
    p.MarginBottom = bottom;
    return p;
}

} // namespace

// Margins of 567 twips, about 10 mm, are dropped altogether and the form fills the sheet. One twip
// more on the right alone brings all four back: the width then gives 10771 / 11907 = 0.905 and the
// height 15704 / 16839.9 = 0.933, so the smaller, the width, sets the scale.
TEST(NoticePageScale, OfficialFormIgnoresMarginsUpToTenMillimetres) {
    for (int page : {1, 2, 3}) {
        const NoticeScale small = NoticePageScale(page, A4(false, 567, 567, 567, 567));
        EXPECT_EQ(small.originLeft, 0);
        EXPECT_EQ(small.originTop, 0);
        EXPECT_NEAR(small.scale, std::min(11906 / 11907.0, 16838 / 16839.9), 1e-12);

        const NoticeScale large = NoticePageScale(page, A4(false, 567, 567, 568, 567));
        EXPECT_EQ(large.originLeft, 567);
        EXPECT_EQ(large.originTop, 567);
        EXPECT_NEAR(large.scale, std::min((11906 - 567 - 568) / 11907.0, (16838 - 1134) / 16839.9), 1e-12);
    }
}

// Margins well under the form's 10 mm limit still count here. On page 4 the height decides, 16238
// / 16839.9 = 0.964 against 0.966 for the width. The landscape pages swap the two divisors, as
// their layout is the wider way round.
TEST(NoticePageScale, PagesFourToEightAlwaysKeepTheMargins) {
    const TargetPage portrait = A4(false, 100, 200, 300, 400);
    const NoticeScale four = NoticePageScale(4, portrait);
    EXPECT_EQ(four.originLeft, 100);
    EXPECT_EQ(four.originTop, 200);
    EXPECT_NEAR(four.scale, std::min((11906 - 400) / 11907.0, (16838 - 600) / 16839.9), 1e-12);
    for (int page : {5, 6, 7, 8}) {
        const NoticeScale s = NoticePageScale(page, A4(true, 300, 400, 500, 600));
        EXPECT_EQ(s.originLeft, 300);
        EXPECT_EQ(s.originTop, 400);
        EXPECT_NEAR(s.scale, std::min((16838 - 800) / 16839.9, (11906 - 1000) / 11907.0), 1e-12) << page;
        EXPECT_TRUE(NoticePageIsLandscape(page));
    }
    EXPECT_FALSE(NoticePageIsLandscape(4));
}

// The landscape pages run to the sheet's edges; margins under 5 mm, which a printer would cut
// into, count as 5 mm there, so that page 7's chart and labels are not lost at the edge.
TEST(NoticePageScale, LandscapePagesKeepFiveMillimetresFromTheEdges) {
    // The layout stays landscape even on a portrait sheet, so the divisors do not change with the
    // sheet. Left, top and right are raised to the least margin, while the bottom's 700 is already
    // larger and is kept.
    for (const bool turned : {false, true})
        for (int page : {5, 6, 7, 8}) {
            const NoticeScale s = NoticePageScale(page, A4(turned, 0, 100, 0, 700));
            EXPECT_EQ(s.originLeft, NoticeLeastMargin);
            EXPECT_EQ(s.originTop, NoticeLeastMargin);
            const double width = turned ? 16838 : 11906;
            const double height = turned ? 11906 : 16838;
            EXPECT_NEAR(s.scale,
                        std::min((width - 2 * NoticeLeastMargin) / 16839.9,
                                 (height - NoticeLeastMargin - 700) / 11907.0),
                        1e-12)
                << page;
        }
    // The portrait pages keep the margins as they are: the form and page 4 have room of their own.
    EXPECT_EQ(NoticePageScale(4, A4(false, 0, 0, 0, 0)).originLeft, 0);
}

// The side margins add up to 18000 twips on a sheet 16838 wide, which leaves a negative width. The
// scale falls back to 1 instead of turning negative and mirroring the page.
TEST(NoticePageScale, APageSmallerThanItsMarginsDrawsAtScaleOne) {
    const NoticeScale s = NoticePageScale(5, A4(true, 9000, 0, 9000, 0));
    EXPECT_EQ(s.scale, 1.0);
}

TEST(CornerItemLines, LabelsValuesAndEraDates) {
    std::array<PrintItemSetting, PrintItemCount> items;
    for (int i = 0; i < PrintItemCount; ++i) {
        items[static_cast<std::size_t>(i)].DataPrt = true;
    }
    // Items 4 and 5 print their own text without a label; the first four take theirs from the
    // sources. Only item 5 leaves corner 0, so corner 3 holds one line and corner 1 none.
    items[4].Naiyou = QStringLiteral("社外秘");
    items[5].PrtPosition = 3;
    items[5].Naiyou = QStringLiteral("控え");
    CornerItemSources sources{QStringLiteral("サンプル建設株式会社"), QStringLiteral("平成18年03月31日"),
                              QDate(2025, 6, 30), QStringLiteral("ノルベスタ事務所")};
    EXPECT_EQ(
        CornerItemLines(items, 0, sources),
        QStringList({QStringLiteral("会社名：サンプル建設株式会社"),
                     QStringLiteral("審査基準日：平成18年3月31日"), QStringLiteral("作成日：令和7年6月30日"),
                     QStringLiteral("作成者：ノルベスタ事務所"), QStringLiteral("社外秘")}));
    EXPECT_EQ(CornerItemLines(items, 3, sources), QStringList({QStringLiteral("控え")}));
    EXPECT_TRUE(CornerItemLines(items, 1, sources).isEmpty());

    // Switched on but empty: no line and no label.  A base date that is no date prints as stored.
    items[2].DataPrt = false;
    sources.companyName.clear();
    sources.author.clear();
    sources.baseDate = QStringLiteral("未定");
    EXPECT_EQ(CornerItemLines(items, 0, sources),
              QStringList({QStringLiteral("審査基準日：未定"), QStringLiteral("社外秘")}));
}

// Code 1 moves the block up by its height, 2 left by its width, and 3 does both. A maximum above
// zero caps the move: with 100 and 50, a block of 400 by 300 goes from (1000, 2000) to (900,
// 1950). Zero means no cap, and a maximum larger than the block changes nothing.
TEST(CornerBlockOrigin, MovesTheAnchorByTheLayoutCode) {
    struct Case {
        int layout;
        double maxW, maxH;
        QPointF origin;
    };
    const Case cases[] = {
        {0, 0, 0, {1000, 2000}}, {1, 0, 0, {1000, 1700}},   {2, 0, 0, {600, 2000}},
        {3, 0, 0, {600, 1700}},  {3, 100, 50, {900, 1950}}, {3, 500, 500, {600, 1700}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CornerBlockOrigin(c.layout, 1000, 2000, 400, 300, c.maxW, c.maxH), c.origin) << c.layout;
    }
}

TEST(PrtCornerItems, ThreeLinesStandingOnTheAnchorEndOneMillimetreAboveIt) {
    nv::test::guiApp();
    for (double scale : {1.0, 0.7}) {
        RecordingPaintDevice device;
        QPainter painter(&device);
        PrintCanvas canvas(painter, TargetPage{});
        canvas.PrtScale = scale;
        const QStringList lines = {QStringLiteral("会社名：サンプル建設"),
                                   QStringLiteral("作成日：令和7年6月30日"), QStringLiteral("その他")};
        double x = 1000;
        double y = 10000;
        PrtCornerItems(canvas, lines, scale, 1, x, y);
        // Measured after the drawing, so with the font PrtCornerItems left set. Dividing by the
        // scale gives layout units, in which the anchor is also stated; at 0.7 the anchor's 10000
        // lies at 7000 on the device.
        const double h = canvas.TextHeight(lines[0]) / scale;
        EXPECT_NEAR(y, 10000, 1e-6); // back on the anchor line after three pitches
        const auto texts = device.texts();
        ASSERT_EQ(texts, lines);
        const RecordedItem* last = device.findText(lines[2]);
        // The last line's bottom is one millimetre above the anchor.
        EXPECT_NEAR(last->baseline.y() - canvas.ascent() + h * scale, (10000 - TwipsPerMm) * scale, 0.01);
        EXPECT_EQ(canvas.fontName(), QStringLiteral("ＭＳ ゴシック"));
        EXPECT_NEAR(canvas.fontSize(), 11 * scale, 1e-12);
    }
}

TEST(NoticePageSource, FitsTheLayoutAndHandsThePageToItsDrawer) {
    nv::test::guiApp();
    struct Case {
        int kekkaPage;
        bool drawn;
        QPageLayout::Orientation orientation;
    };
    // Page 9 has no drawing: its drawer must not be called, yet its canvas still gets the scale
    // and margin.
    for (const Case c : {Case{1, true, QPageLayout::Portrait}, Case{4, true, QPageLayout::Portrait},
                         Case{5, true, QPageLayout::Landscape}, Case{8, true, QPageLayout::Landscape},
                         Case{9, false, QPageLayout::Landscape}}) {
        // The checks inside the drawer run only if it is called, so the count is what proves that
        // it was.
        int calls = 0;
        NoticePageSource source(c.kekkaPage, [&](PrintCanvas& canvas, int page, double scale) {
            ++calls;
            EXPECT_EQ(page, c.kekkaPage);
            EXPECT_EQ(canvas.fontName(), QStringLiteral("ＭＳ 明朝"));
            EXPECT_EQ(canvas.PrtScale, scale);
            canvas.PrtText(QStringLiteral("評点"), 0, 0);
        });
        EXPECT_EQ(source.orientation(1), c.orientation);
        // Margins of 1000 exceed both the form's 10 mm limit and the landscape minimum, so each
        // page keeps them. Being equal on all sides, they give the same left origin whichever way
        // the sheet is turned.
        RecordingDocument document(A4(false, 1000, 1000, 1000, 1000));
        PrintCanvas* canvas = document.startPage(source.orientation(1));
        ASSERT_NE(canvas, nullptr);
        source.drawPage(*canvas, 1);
        EXPECT_EQ(calls, c.drawn ? 1 : 0) << c.kekkaPage;
        // Taken from the canvas's own page, since the document was given a portrait sheet and
        // pages 5 and up ask for landscape.
        const NoticeScale expected = NoticePageScale(c.kekkaPage, canvas->page());
        EXPECT_EQ(canvas->PrtScale, expected.scale);
        EXPECT_EQ(canvas->PrtMarginLeft, 1000);
        document.finish();
        if (c.drawn) {
            const RecordedItem* text = document.pages().front()->findText(QStringLiteral("評点"));
            ASSERT_NE(text, nullptr);
            EXPECT_NEAR(text->baseline.x(), 1000, 1e-6); // the origin is the left margin
        }
    }
}
