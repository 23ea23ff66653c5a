#pragma once

// Where the result window puts the controls of its chart pages and of page 2, in twips from the
// top left of the page's picture.  The window measures its widgets (option buttons, check box,
// buttons, grids) and passes their sizes; the positions follow from them as the notice's layout
// rules say, so the rules are checked here without widgets.

#include "notice/pages/chart_geometry.h"

#include <array>

namespace nv {

// ---- pages 5 and 6 (the picture of the indicator charts) ----

struct GraphPageSizes {
    TwipsSize option;      // 数値 and P点換算 (one size serves both)
    TwipsSize showInitial; // 初期値を表示する
    TwipsSize formulaLink; // Y評点算出式
    TwipsSize simButton;   // one of the twelve indicator buttons
    TwipsSize note;        // the red note above the weight grid
    TwipsSize grid;
    std::array<TwipsSize, 12> axisLinks{}; // the links "X1".."X12" to the indicators' formulas
};

struct GraphPagePlacement {
    TwipsSize picture;
    ChartPoint origin; // where the chart's (0, 0) lies in the picture
    std::array<TwipsRect, 2> options{};
    TwipsRect showInitial;
    TwipsRect formulaLink;
    std::array<TwipsRect, 12> simButtons{};
    TwipsRect note;
    TwipsRect grid;
    // Page 5: each indicator's link centred on its column just under the frame; page 6: beside
    // its spoke's end, outside the outer ring.
    std::array<TwipsRect, 12> axisLinks{};
};

// Page 5: the options at the top, the check box and the Y link right of them, the chart, the
// indicator buttons centred under its columns, the note and the grid at the bottom.
GraphPagePlacement PlaceWeightPage(const GraphPageSizes& sizes);
// Page 6: the radar chart round (3,600, 3,600), the grid right of it, centred on the chart, with
// the check box and the Y link just above it.
GraphPagePlacement PlaceRadarPage(const GraphPageSizes& sizes);

// Where the formula window of an indicator opens: centred under the left edge of its link, its
// top level with the link's top (`link` in twips from the screen's top left), kept on a screen
// of `screen` twips.
ChartPoint FormulaWindowTopLeft(ChartPoint link, TwipsSize window, TwipsSize screen);

// ---- pages 7 and 8 (the picture of the rank charts) ----

struct RankPagePlacement {
    TwipsSize picture;
    ChartPoint origin; // the chart frame's top left
    TwipsRect grid;
    std::array<TwipsRect, 2> options{}; // 差額 and 完工高 (page 7 only)
};

// `firstRowHeight` is the height of the grid's first row (the chart's rows start level with the
// grid's trade rows); `option` the size of one of page 7's option buttons.
RankPagePlacement PlaceKojidakaPage(TwipsSize grid, double firstRowHeight, double frameWidth,
                                    TwipsSize option);
RankPagePlacement PlaceGijyutuPage(TwipsSize grid, double firstRowHeight, double frameWidth);

// The narrowest step the window draws a rank chart with, twips (a label every second step).
inline constexpr double RankMinStep = 150;
// The step of a rank chart of `steps` steps on a screen that shows `room` twips of the picture,
// whose parts other than the chart's frame take `besides`: the chart's own step `ownStep` where
// the picture fits, else as much as fits, never less than RankMinStep.
double RankStepToFit(double room, double besides, int steps, double ownStep);

// The splitter of pages 7 and 8: its handle stands at `splitX` (twips from the grid's left
// edge, see SplitterPosition) over the grid's heading rows.
TwipsRect SplitterHandle(const TwipsRect& grid, int splitX, double headingHeight);
// Where the drag bar stands while the pointer is at `pointerX` (picture twips): the sized column
// from `columnLeft` (picture twips) stays within 300..1,575 twips, and no narrower than `least`
// (the column's widest figure, which the dropped column keeps whatever the drop), so that the bar
// never stands where the column will not go.
double SplitterBarLeft(double columnLeft, double pointerX, double least = 0);

// ---- page 2 ----

struct YPageSizes {
    TwipsSize indicators; // the indicator grid
    TwipsSize amounts;    // the amount grid
    TwipsSize button;     // each of the two picture buttons
    std::array<TwipsSize, 2> captions{};
    TwipsSize heading; // 経営状況分析, written downward
};

struct YPagePlacement {
    TwipsSize area; // the scrolling area's virtual size
    TwipsRect heading;
    TwipsRect indicators;
    TwipsRect amounts;
    std::array<TwipsRect, 2> buttons{};  // 計算式確認, 計算科目確認
    std::array<TwipsRect, 2> captions{}; // their captions under them
};

// The grids one under the other right of the heading; the buttons and captions at their places
// of the notice's layout, moved down together when the grids need more room than it gives.
YPagePlacement PlaceYPage(const YPageSizes& sizes);

} // namespace nv
