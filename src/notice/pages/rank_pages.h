#pragma once

// Pages 7 and 8 of the result notice: how far each trade's completed amount must move for the X1
// part of P to fall or rise by 1, 3, 5 or 10 points (a backward search through the X1 brackets),
// and each trade's technical-staff value against the brackets of the Z table, with the bar charts
// beside the grids.  Chart lengths are twips relative to the frame's top left; y points down.

#include "notice/pages/notice_data.h"
#include "notice/pages/page_grid.h"

#include <array>
#include <optional>
#include <vector>

namespace nv {

inline constexpr std::array<int, 4> RankSteps{1, 3, 5, 10};

// The X1 part of P in whole points: the integer part of 0.35 X1 + 0.009.
std::int64_t X1PartOfP(int x1);

// The amount within bracket `row` of the X1 table that gives the X1 part `target`:
// RoundUp((RoundUp(target / 0.35) - c) x b / a); nullopt when the row has no slope.
std::optional<Decimal> BracketAmount(const X1TableRow& row, std::int64_t target);

// The average amount (thousand yen) that takes the X1 part of a trade with X1 `x1` and average
// `average` down (or up) to `target`, scanning the X1 brackets from the top as page 7 does.
// nullopt when no bracket gives one.
std::optional<Decimal> RankAverageDown(const ScoringTables& tables, int x1, std::int64_t target);
std::optional<Decimal> RankAverageUp(const ScoringTables& tables, int x1, const Decimal& average,
                                     std::int64_t target);

// The characters of a short-name string one per row, "しゅ" taking one row.
std::vector<QString> ShortTradeNames(int stringNumber);

// ---- page 7 ----

struct KojidakaRankRow {
    int slot = 0;
    Decimal average;
    Decimal base; // the base-year amount as stored
    // Steps 1, 3, 5, 10: the change of the base-year amount (差額); nullopt leaves the cell empty.
    std::array<std::optional<Decimal>, 4> down{};
    std::array<std::optional<Decimal>, 4> up{};
};

struct KojidakaRank {
    int multiplier = 2;                     // 2 for the two-year average, 3 for three years
    std::array<KojidakaRankRow, 31> rows{}; // grid rows 2..32 (index row - 2), display order
};

KojidakaRank CalcKojidakaRank(const NoticeData& data);

// Column widths of pages 7 (columns 1 to 9) and 8 (columns 1 to 5), twips, as the user sized them.
inline constexpr int RankColumnStartWidth = 1200;
inline constexpr int RankColumnMin = 300;
inline constexpr int RankColumnMax = 1575;

// The page-7 grid (a width of 0 in `widths` stands for RankColumnStartWidth); `amountMode` false shows the
// change of the base-year amount (差額), true the base-year amount itself (完工高).
PageGrid BuildKojidakaGrid(const NoticeData& data, const KojidakaRank& rank, bool amountMode,
                           const std::array<int, 9>& widths);

// ---- page 8 ----

// The bracket of a technical-staff value in the Z table: the first row, from the top, whose bound
// the value reaches.  A value below the lowest bound counts in the lowest bracket.
int ZBracket(const ScoringTables& tables, std::int64_t value);

PageGrid BuildGijyutuGrid(const NoticeData& data, const std::array<int, 5>& widths);

// ---- the bar charts of pages 7 and 8 ----

struct RankScaleLabel {
    QString text;
    double x = 0; // drawn rotated by -90 degrees below the frame at this x
};

struct RankBar {
    int slot = 0;
    double linkTop = 0; // top of the trade's link label (left of the frame at x -360)
    bool drawn = false;
    double top = 0, bottom = 0, right = 0; // the bar spans x 0..right
    QString text;
    double textX = 0, textY = 0; // top left of the value text
};

struct RankChart {
    double stepWidth = 0;
    double rowHeight = 0;
    int steps = 0;
    int rows = 0;
    double frameWidth() const { return stepWidth * steps; }
    double frameHeight() const { return rowHeight * rows; }
    std::vector<RankScaleLabel> scale; // "0" at x 0, then one per step boundary
    QString caption;                   // at (0, -300)
    std::vector<RankBar> bars;
    ColourValue fill = 0;
    ColourValue outline = 0;
    std::vector<QString> notes; // page 7 only: the three notes above the grid
};

RankChart BuildKojidakaChart(const NoticeData& data, const KojidakaRank& rank, bool amountMode);
RankChart BuildGijyutuChart(const NoticeData& data);

// The room between a bar's end and its value text, twips.
inline constexpr double RankValueGap = 60;

// The chart drawn with steps of `stepWidth` twips: the scale, the bars and their texts follow.
RankChart WithStepWidth(RankChart chart, double stepWidth);

// The left edge of a bar's value text `width` wide: `gap` after the bar's end, or, where it would
// not end `gap` inside the frame's right edge `frameRight`, `gap` right of that edge, clear of the
// bars and the scale's lines (the chart leaves it the room).
double RankValueLeft(double barEnd, double width, double frameRight, double gap);

// Every how many steps the scale carries a label, for labels whose (rotated) thickness is
// `labelHeight`: every step where they have the room, else every second or more.
int RankLabelEvery(double stepWidth, double labelHeight);

// ---- the splitter and column sizing of pages 7 and 8 ----

// The width of the average (page 7) or value (page 8) column after the splitter was dropped at
// `dropX` (twips from the grid's left edge): the column right of the splitter keeps the rest of
// the grid as it is and takes the drop within 300..1,575 twips.  `leftWidth` is the width of the
// columns left of the sized column.
int SplitterColumnWidth(int leftWidth, int dropX);
// Where the splitter stands, twips from the grid's left edge: the right edge of column 5 (the
// last column on page 8; on page 7 the columns right of it keep their widths).
int SplitterPosition(const PageGrid& grid);
// The width of the columns left of column 5.
int SplitterLeftWidth(const PageGrid& grid);
// Every user-sized column held within 300..1,575 twips.
int ClampRankColumn(int width);

} // namespace nv
