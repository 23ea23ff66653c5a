/*
 * Computes where the parts of the notice's pages stand, in twips, from the measured sizes of those
 * parts. Each Place function fills a placement from its arguments and keeps no state. Many parts
 * are set from the edge of one placed earlier, so the order of the statements within a function
 * matters. The remaining functions fit a window to the screen, a chart step to its room and a
 * splitter to its column.
 */
#include "notice/pages/page_placement.h"

#include "notice/pages/indicator_charts.h"
#include "notice/pages/rank_pages.h"

#include <algorithm>
#include <cmath>

namespace nv {

namespace {

TwipsRect At(double left, double top, TwipsSize size) {
    return {left, top, size.width, size.height};
}

} // namespace

GraphPagePlacement PlaceWeightPage(const GraphPageSizes& sizes) {
    constexpr double a = WeightColumnWidth;
    constexpr double b = WeightTenPoints;
    GraphPagePlacement p;
    const double optionHeight = sizes.option.height;
    // The note gets a line of its own between the buttons and the grid: where the layout puts it,
    // 60 above the grid, it would cover the buttons.
    const double noteRoom = sizes.note.height + 60;
    // The height adds up from top to bottom: margin, option row, ten units of b, a gap of 360,
    // buttons, note line, grid and margin. The origin below takes four of the ten units above it
    // and leaves six beneath.
    p.picture = {300 + sizes.grid.width + 300, 150 + optionHeight + 10 * b + 360 + sizes.simButton.height +
                                                   noteRoom + sizes.grid.height + 150};
    p.origin = {1450, 150 + optionHeight + 4 * b};
    for (std::size_t i = 0; i < p.options.size(); ++i)
        p.options[i] = At(1450 + static_cast<double>(i) * sizes.option.width, 120, sizes.option);
    // The check box and the formula link line up with the bottom of the second option, so parts of
    // different heights share one base line.
    const TwipsRect& points = p.options[1];
    p.showInitial = At(points.right() + 90, points.bottom() - sizes.showInitial.height, sizes.showInitial);
    p.formulaLink =
        At(p.showInitial.right() + 90, points.bottom() - sizes.formulaLink.height, sizes.formulaLink);
    for (std::size_t i = 0; i < p.simButtons.size(); ++i) {
        // The middle of column i: with a column width of 1000, the third centre is 500 + 2000 =
        // 2500 right of the origin. Button and link are centred on it whatever their widths.
        const double centre = p.origin.x + a / 2 + a * static_cast<double>(i);
        p.simButtons[i] = At(centre - sizes.simButton.width / 2, p.origin.y + 6 * b + 300, sizes.simButton);
        const TwipsSize link = sizes.axisLinks[i];
        p.axisLinks[i] = At(centre - link.width / 2, p.origin.y + 6 * b + 45, link);
    }
    // Set from the bottom of the picture, so picture.height must be final by now; the note then
    // hangs 60 above the grid in the room noteRoom kept for it.
    p.grid = At(150, p.picture.height - 150 - sizes.grid.height, sizes.grid);
    p.note = At(150, p.grid.top - 60 - sizes.note.height, sizes.note);
    return p;
}

GraphPagePlacement PlaceRadarPage(const GraphPageSizes& sizes) {
    GraphPagePlacement p;
    p.origin = {3600, 3600};
    // A grid taller than the chart (rows of a large screen font) starts below the check box and
    // the picture grows with it, rather than cutting off its top.
    const double lowest = 150 + std::max(sizes.showInitial.height, sizes.formulaLink.height) + 30;
    // The grid is centred on the origin's height while it fits. With a lowest top of 430, a grid
    // 6000 high starts at 600; one 7000 high would start at 100, so it starts at 430 and the
    // picture grows to 7580.
    const double top = std::max(3600 - sizes.grid.height / 2, lowest);
    p.picture = {7050 + sizes.grid.width + 150, std::max(7200.0, top + sizes.grid.height + 150)};
    p.grid = At(p.picture.width - 150 - sizes.grid.width, top, sizes.grid);
    p.showInitial = At(p.grid.left, p.grid.top - 30 - sizes.showInitial.height, sizes.showInitial);
    p.formulaLink = At(p.grid.left + sizes.showInitial.width + 90, p.grid.top - 30 - sizes.formulaLink.height,
                       sizes.formulaLink);
    for (int vertex = 0; vertex < 12; ++vertex) {
        // The links are stored by indicator, not by vertex; RadarIndicatorAt counts from 1, hence
        // the - 1.
        const auto i = static_cast<std::size_t>(RadarIndicatorAt(vertex) - 1);
        const TwipsSize link = sizes.axisLinks[i];
        const ChartPoint at =
            LabelPoint(RadarChart::Radius, 12, vertex, RadarAxisFactor, {link.width, link.height});
        p.axisLinks[i] = At(p.origin.x + at.x, p.origin.y + at.y, link);
    }
    return p;
}

ChartPoint FormulaWindowTopLeft(ChartPoint link, TwipsSize window, TwipsSize screen) {
    double left = link.x - window.width / 2;
    double top = link.y;
    // The far edges first, so that a window larger than the screen keeps its top left on it.
    left = std::min(left, screen.width - window.width / 2);
    // On a screen 10000 high, a window of 3000 opened from a link at 8000 moves up to 7000.
    top = std::min(top, screen.height - window.height);
    return {std::max(left, 0.0), std::max(top, 0.0)};
}

RankPagePlacement PlaceKojidakaPage(TwipsSize grid, double firstRowHeight, double frameWidth,
                                    TwipsSize option) {
    RankPagePlacement p;
    p.picture = {150 + grid.width + 800 + frameWidth + 150, 150 + grid.height + 150 + 1000};
    p.origin = {150 + grid.width + 500, firstRowHeight + 1090};
    p.grid = At(150, 860, grid);
    // The options stand beside the notes, their bottoms 60 above the grid; the second keeps its
    // place unless the first is wider than the room left for it.
    const double top = p.grid.top - 60 - option.height;
    p.options[0] = At(9730, top, option);
    // An option 700 wide ends at 10430, so the second stays at 10560; one 800 wide ends at 10530
    // and pushes it to 10590.
    p.options[1] = At(std::max(10560.0, p.options[0].right() + 60), top, option);
    return p;
}

RankPagePlacement PlaceGijyutuPage(TwipsSize grid, double firstRowHeight, double frameWidth) {
    RankPagePlacement p;
    p.picture = {150 + grid.width + 600 + frameWidth + 150, 150 + grid.height + 150 + 750};
    p.origin = {150 + grid.width + 600, firstRowHeight + 150};
    p.grid = At(150, 150, grid);
    return p;
}

double RankStepToFit(double room, double besides, int steps, double ownStep) {
    // Returning here avoids a division by zero and keeps the clamp's lower bound below its upper
    // one.
    if (steps <= 0 || ownStep <= RankMinStep)
        return ownStep;
    // With a room of 9000, 3000 taken by other things and 32 steps, the quotient 187.5 is cut to
    // 187, so that the steps together do not exceed the room. The limits then apply, and a step
    // held at RankMinStep can still need more room than there is.
    return std::clamp(std::floor((room - besides) / steps), RankMinStep, ownStep);
}

// Covers the heading's height only, 90 wide from the split rightwards.
TwipsRect SplitterHandle(const TwipsRect& grid, int splitX, double headingHeight) {
    return {grid.left + splitX, grid.top, 90, headingHeight};
}

double SplitterBarLeft(double columnLeft, double pointerX, double least) {
    const double narrowest = std::max<double>(RankColumnMin, least);
    // The upper bound is raised to the lower one when `least` exceeds RankColumnMax, because
    // std::clamp needs its bounds in order.
    return std::clamp(pointerX, columnLeft + narrowest,
                      columnLeft + std::max<double>(narrowest, RankColumnMax));
}

YPagePlacement PlaceYPage(const YPageSizes& sizes) {
    YPagePlacement p;
    p.heading = At(570, 1260, sizes.heading);
    const double gridLeft = p.heading.right() + 120;
    p.indicators = At(gridLeft, 120, sizes.indicators);
    p.amounts = At(gridLeft, p.indicators.bottom() + 120, sizes.amounts);
    // The buttons move down only when the amounts need it: a grid ending at 5400 gives 5400 + 120
    // - 5355 = 165, one ending at 5235 or higher up gives 0.
    const double shift = std::max(0.0, p.amounts.bottom() + 120 - 5355);
    p.buttons[0] = At(360, 5355 + shift, sizes.button);
    p.buttons[1] = At(1710, 5355 + shift, sizes.button);
    // High buttons push the captions further down, so at least 15 stays between them.
    const double captionTop = std::max(5970 + shift, p.buttons[0].bottom() + 15);
    p.captions[0] = At(105, captionTop, sizes.captions[0]);
    p.captions[1] = At(1530, captionTop, sizes.captions[1]);
    // The area never gets smaller than 12090 by 6200; beyond that it keeps 120 past the grids and
    // captions.
    p.area = {std::max({12090.0, p.indicators.right() + 120, p.amounts.right() + 120}),
              std::max({6200.0, p.captions[0].bottom() + 120, p.captions[1].bottom() + 120})};
    return p;
}

} // namespace nv
