#include "notice/pages/page_placement.h"

#include "notice/pages/indicator_charts.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

// Sizes as the window measures them at 96 dpi (15 twips to the pixel).
GraphPageSizes WeightSizes() {
    GraphPageSizes s;
    s.option = {1200, 300};
    s.showInitial = {2100, 330};
    s.formulaLink = {1500, 240};
    s.simButton = {900, 390};
    s.note = {6000, 240};
    s.grid = {12 * 900 + 1300, 2 * 270 + 7 * 240};
    return s;
}

TEST(PagePlacementTest, WeightPageLinesTheButtonsAndGridUpWithTheChartColumns) {
    const GraphPagePlacement p = PlaceWeightPage(WeightSizes());
    // The grid's first indicator column (after 300 + 1,000 twips) begins where the chart does.
    EXPECT_DOUBLE_EQ(p.grid.left + 1300, p.origin.x);
    EXPECT_DOUBLE_EQ(p.origin.y, 150 + 300 + 4 * WeightTenPoints);
    EXPECT_DOUBLE_EQ(p.picture.width, 300 + p.grid.width + 300);
    EXPECT_DOUBLE_EQ(p.grid.bottom(), p.picture.height - 150);
    for (std::size_t i = 0; i < 12; ++i) {
        const double centre = p.origin.x + WeightColumnWidth * (static_cast<double>(i) + 0.5);
        EXPECT_DOUBLE_EQ(p.simButtons[i].left + p.simButtons[i].width / 2, centre) << i;
        EXPECT_DOUBLE_EQ(p.simButtons[i].top, p.origin.y + 6 * WeightTenPoints + 300) << i;
    }
    // The options side by side at the top; the check box and the Y link follow, bottoms level.
    EXPECT_DOUBLE_EQ(p.options[1].left, p.options[0].right());
    EXPECT_DOUBLE_EQ(p.showInitial.left, p.options[1].right() + 90);
    EXPECT_DOUBLE_EQ(p.showInitial.bottom(), p.options[1].bottom());
    EXPECT_DOUBLE_EQ(p.formulaLink.left, p.showInitial.right() + 90);
    EXPECT_DOUBLE_EQ(p.formulaLink.bottom(), p.options[1].bottom());
    // The note stands 60 above the grid and clear of the buttons.
    EXPECT_DOUBLE_EQ(p.note.bottom(), p.grid.top - 60);
    EXPECT_GE(p.note.top, p.simButtons[0].bottom());
}

TEST(PagePlacementTest, RadarPageCentresTheGridBesideTheChart) {
    GraphPageSizes s = WeightSizes();
    s.grid = {450 + 390 + 2550 + 4 * 870, 5040};
    const GraphPagePlacement p = PlaceRadarPage(s);
    EXPECT_DOUBLE_EQ(p.picture.width, 7050 + s.grid.width + 150);
    EXPECT_DOUBLE_EQ(p.picture.height, 7200);
    EXPECT_DOUBLE_EQ(p.grid.right(), p.picture.width - 150);
    EXPECT_DOUBLE_EQ(p.grid.top + p.grid.height / 2, 3600);
    EXPECT_DOUBLE_EQ(p.showInitial.left, p.grid.left);
    EXPECT_DOUBLE_EQ(p.showInitial.bottom(), p.grid.top - 30);
    EXPECT_DOUBLE_EQ(p.formulaLink.left, p.grid.left + s.showInitial.width + 90);
    EXPECT_DOUBLE_EQ(p.formulaLink.bottom(), p.grid.top - 30);
    // A grid taller than the chart starts below the check box and the picture grows.
    s.grid.height = 8000;
    const GraphPagePlacement tall = PlaceRadarPage(s);
    EXPECT_DOUBLE_EQ(tall.showInitial.top, 150);
    EXPECT_DOUBLE_EQ(tall.grid.top, 150 + s.showInitial.height + 30);
    EXPECT_DOUBLE_EQ(tall.picture.height, tall.grid.bottom() + 150);
    EXPECT_EQ(tall.origin, p.origin);
    // The outer ring (3,000) and room for its labels stay clear of the picture's edge and the grid.
    EXPECT_GE(p.origin.x - 3000, 450);
    EXPECT_GE(p.grid.left - (p.origin.x + 3000), 450);
}

// The indicator links: under the weight chart's frame, centred on their columns; beside the radar
// chart's spokes, just outside the outer ring, standing away from the centre.
TEST(PagePlacementTest, TheIndicatorLinksStandUnderTheColumnsAndBeyondTheSpokes) {
    GraphPageSizes s = WeightSizes();
    for (std::size_t i = 0; i < 12; ++i)
        s.axisLinks[i] = {i < 9 ? 270.0 : 390.0, 225};
    const GraphPagePlacement weight = PlaceWeightPage(s);
    for (std::size_t i = 0; i < 12; ++i) {
        const TwipsRect& link = weight.axisLinks[i];
        EXPECT_DOUBLE_EQ(link.left + link.width / 2,
                         weight.simButtons[i].left + weight.simButtons[i].width / 2);
        EXPECT_DOUBLE_EQ(link.top, weight.origin.y + 6 * WeightTenPoints + 45) << i;
        EXPECT_LE(link.bottom(), weight.simButtons[i].top) << "clear of its button";
    }

    s.grid = {450 + 390 + 2550 + 4 * 870, 5040};
    const GraphPagePlacement radar = PlaceRadarPage(s);
    const double outer = RadarChart::Radius * RadarAxisFactor;
    const ChartPoint centre = radar.origin;
    const TwipsRect& x1 = radar.axisLinks[0]; // straight up: centred above the spoke's end
    EXPECT_NEAR(x1.left + x1.width / 2, centre.x, 1e-9);
    EXPECT_NEAR(x1.bottom(), centre.y - outer, 1e-9);
    const TwipsRect& x4 = radar.axisLinks[3]; // to the right: level with the spoke
    EXPECT_NEAR(x4.left, centre.x + outer, 1e-9);
    EXPECT_NEAR(x4.top + x4.height / 2, centre.y, 1e-9);
    const TwipsRect& x7 = radar.axisLinks[6]; // straight down: centred below
    EXPECT_NEAR(x7.left + x7.width / 2, centre.x, 1e-9);
    EXPECT_NEAR(x7.top, centre.y + outer, 1e-9);
    const TwipsRect& x10 = radar.axisLinks[9]; // to the left: ends at the spoke
    EXPECT_NEAR(x10.right(), centre.x - outer, 1e-9);
    for (const TwipsRect& link : radar.axisLinks) {
        EXPECT_GE(link.left, 0);
        EXPECT_LE(link.right(), radar.grid.left) << "clear of the grid";
    }
}

// The formula window: half of it to each side of the link's left edge, level with its top, kept
// on the screen: a negative place becomes 0, a place too far right or down the last that fits.
TEST(PagePlacementTest, TheFormulaWindowOpensUnderItsLinkAndStaysOnTheScreen) {
    const TwipsSize window{6000, 2400};
    const TwipsSize screen{28800, 16200};
    struct Case {
        const char* what;
        ChartPoint link;
        ChartPoint expected;
    };
    for (const Case& k :
         {Case{"free", {9000, 5000}, {6000, 5000}}, Case{"left edge", {2000, 5000}, {0, 5000}},
          Case{"half off the right edge", {28800, 5000}, {25800, 5000}},
          Case{"past the right edge", {30000, 5000}, {25800, 5000}},
          Case{"above the screen", {9000, -300}, {6000, 0}},
          Case{"bottom edge", {9000, 15000}, {6000, 13800}},
          Case{"bottom right corner", {40000, 20000}, {25800, 13800}}}) {
        const ChartPoint at = FormulaWindowTopLeft(k.link, window, screen);
        EXPECT_DOUBLE_EQ(at.x, k.expected.x) << k.what;
        EXPECT_DOUBLE_EQ(at.y, k.expected.y) << k.what;
    }
    // A window taller than the screen keeps its title on it.
    EXPECT_DOUBLE_EQ(FormulaWindowTopLeft({9000, 5000}, {6000, 20000}, screen).y, 0);
}

TEST(PagePlacementTest, RankPagesPutTheChartRightOfTheGridLevelWithItsTradeRows) {
    const TwipsSize grid8{390 + 5 * 1200, 600 + 28 * 240};
    const RankPagePlacement p8 = PlaceGijyutuPage(grid8, 600, 30 * 240);
    EXPECT_EQ(p8.grid, (TwipsRect{150, 150, grid8.width, grid8.height}));
    EXPECT_DOUBLE_EQ(p8.origin.x, p8.grid.right() + 600);
    EXPECT_DOUBLE_EQ(p8.origin.y, p8.grid.top + 600) << "chart row 1 level with trade row 1";
    EXPECT_DOUBLE_EQ(p8.picture.width, p8.origin.x + 30 * 240 + 150);

    const TwipsSize grid7{390 + 9 * 1200, 2 * 240 + 31 * 240};
    const RankPagePlacement p7 = PlaceKojidakaPage(grid7, 240, 45 * 225, {700, 300});
    EXPECT_DOUBLE_EQ(p7.grid.top, 860);
    EXPECT_DOUBLE_EQ(p7.origin.x, p7.grid.right() + 500);
    EXPECT_DOUBLE_EQ(p7.options[0].left, 9730);
    EXPECT_DOUBLE_EQ(p7.options[1].left, 10560);
    EXPECT_DOUBLE_EQ(p7.options[0].bottom(), p7.grid.top - 60);
    // A wide first option pushes the second along instead of covering it.
    const RankPagePlacement wide = PlaceKojidakaPage(grid7, 240, 45 * 225, {1200, 300});
    EXPECT_DOUBLE_EQ(wide.options[1].left, wide.options[0].right() + 60);

    // A wider grid moves the chart by as much.
    const RankPagePlacement wider = PlaceGijyutuPage({grid8.width + 375, grid8.height}, 600, 30 * 240);
    EXPECT_DOUBLE_EQ(wider.origin.x - p8.origin.x, 375);
}

// The rank chart keeps its own step where the page fits the window; a narrower window narrows the
// steps to whole twips that fit, never below the narrowest step (the page scrolls beyond that).
TEST(PagePlacementTest, TheRankChartNarrowsItsStepsToTheRoom) {
    struct Case {
        double room;
        double step;
    } cases[] = {
        {30000, 225},                    // room to spare
        {10000 + 45 * 225, 225},         // just the room
        {10000 + 45 * 225 - 1, 224},     // a twip short: the next whole twip down
        {10000 + 45 * 166.7, 166},       // a 1280 wide window
        {10000 + 45 * 100, RankMinStep}, // too narrow: the narrowest step, and the page scrolls
        {0, RankMinStep},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RankStepToFit(c.room, 10000, 45, 225), c.step) << c.room;
    EXPECT_DOUBLE_EQ(RankStepToFit(0, 10000, 30, 120), 120) << "a step already narrower stays";
}

TEST(PagePlacementTest, TheSplitterBarStaysWithinTheColumnLimits) {
    struct Case {
        double pointer;
        double bar;
    };
    // The sized column begins at 5,000 twips.
    for (const Case& k : {Case{5000, 5300}, Case{5299, 5300}, Case{5300, 5300}, Case{6000, 6000},
                          Case{6575, 6575}, Case{6576, 6575}, Case{20000, 6575}, Case{-100, 5300}})
        EXPECT_DOUBLE_EQ(SplitterBarLeft(5000, k.pointer), k.bar) << k.pointer;
    // A column whose widest figure needs 660 twips stops the bar there, where the drop leaves it.
    for (const Case& k : {Case{5000, 5660}, Case{5659, 5660}, Case{5700, 5700}, Case{20000, 6575}})
        EXPECT_DOUBLE_EQ(SplitterBarLeft(5000, k.pointer, 660), k.bar) << k.pointer;
    EXPECT_DOUBLE_EQ(SplitterBarLeft(5000, 20000, 1800), 6800) << "a figure wider than the upper limit";
    EXPECT_EQ(SplitterHandle({150, 150, 6390, 7320}, 6390, 600), (TwipsRect{6540, 150, 90, 600}));
}

TEST(PagePlacementTest, PageTwoKeepsItsPlacesWhileTheGridsFitAndMovesDownWhenNot) {
    YPageSizes s;
    s.heading = {240, 1440};
    s.indicators = {10620, 2660};
    s.amounts = {8000, 2300};
    s.button = {600, 600};
    s.captions = {TwipsSize{1200, 240}, TwipsSize{1350, 240}};
    const YPagePlacement fits = PlaceYPage(s);
    EXPECT_EQ(fits.heading, (TwipsRect{570, 1260, 240, 1440}));
    EXPECT_DOUBLE_EQ(fits.buttons[0].left, 360);
    EXPECT_DOUBLE_EQ(fits.buttons[0].top, 5355);
    EXPECT_DOUBLE_EQ(fits.buttons[1].left, 1710);
    EXPECT_DOUBLE_EQ(fits.captions[0].left, 105);
    EXPECT_DOUBLE_EQ(fits.captions[0].top, 5970);
    EXPECT_DOUBLE_EQ(fits.captions[1].left, 1530);
    EXPECT_DOUBLE_EQ(fits.area.width, 12090);
    EXPECT_GE(fits.area.height, 6200);
    EXPECT_GE(fits.area.height, fits.captions[1].bottom());
    EXPECT_GT(fits.indicators.left, fits.heading.right());
    EXPECT_GT(fits.amounts.top, fits.indicators.bottom());

    // Taller grids (a larger screen font) push the buttons, captions and area down alike.
    s.amounts.height = 3300;
    const YPagePlacement tall = PlaceYPage(s);
    const double shift = tall.buttons[0].top - 5355;
    EXPECT_GT(shift, 0);
    EXPECT_GE(tall.buttons[0].top, tall.amounts.bottom());
    EXPECT_DOUBLE_EQ(tall.captions[0].top, 5970 + shift);
    EXPECT_GE(tall.area.height, tall.captions[0].bottom());
}

} // namespace
} // namespace nv
