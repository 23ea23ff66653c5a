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

TEST(PagePlacementTest, TheSplitterBarStaysWithinTheColumnLimits) {
    struct Case {
        double pointer;
        double bar;
    };
    // The sized column begins at 5,000 twips.
    for (const Case& k : {Case{5000, 5300}, Case{5299, 5300}, Case{5300, 5300}, Case{6000, 6000},
                          Case{6575, 6575}, Case{6576, 6575}, Case{20000, 6575}, Case{-100, 5300}})
        EXPECT_DOUBLE_EQ(SplitterBarLeft(5000, k.pointer), k.bar) << k.pointer;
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
