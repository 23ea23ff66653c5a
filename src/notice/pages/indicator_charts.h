#pragma once

// Pages 5 and 6 of the result notice: the weight chart of the twelve management indicators (in
// their own units or in points of P) and the radar chart of their achievement rates, with their
// grids, as data the painters draw.  Lengths are twips relative to the chart's origin (page 5:
// the left end of the zero line; page 6: the centre); y points down.

#include "notice/pages/chart_geometry.h"
#include "notice/pages/notice_data.h"
#include "notice/pages/page_grid.h"

#include <array>
#include <vector>

namespace nv {

// The indicators whose smaller value is better; their lower limit is called 上限.
bool IndicatorReversed(int indicator);

enum class WeightMode { Values = 0, Points = 1 };

inline constexpr int WeightColumnWidth = 900; // one indicator column, twips
inline constexpr int WeightTenPoints = 500;   // ten points of P, twips

// A text placed by one edge: its horizontal reference is its right edge when `alignRight`, else
// its left edge; its vertical reference its bottom when `alignBottom`, else its top.
struct PlacedText {
    QString text;
    ChartPoint at;
    bool alignRight = false;
    bool alignBottom = false;
    ColourValue colour = Black;
};

struct WeightMarker {
    int indicator = 0; // 1..12
    double centre = 0; // x of the column's centre
    double yMax = 0;   // y of the upper-limit mark (the indicator's maximum in points)
    double yMin = 0;
    PlacedText maxText;
    PlacedText minText;
    bool showInitial = false;
    double yInitial = 0; // the value when the file was opened, limited to the frame
    double yValue = 0;   // the current value, limited to the frame
    bool inRange = true;
    ColourValue fill = 0;
    ColourValue outline = 0;
    std::vector<ChartPoint> diamond; // four corners, closed
    PlacedText valueText;
};

struct WeightChart {
    WeightMode mode = WeightMode::Values;
    double frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
    // The chart's scale: one indicator's column, the height of the zero line and half a marker's
    // height (the printed page draws the same chart on a scale of its own).
    double columnWidth = WeightColumnWidth;
    double zeroLine = 0;
    double markerHalf = 90;
    std::vector<double> gridLines; // y of the points grid lines (points mode)
    std::vector<PlacedText> scale; // "40" .. "-60" (points mode)
    PlacedText legend;             // "◆：現在値", right-aligned above the frame's right end
    ColourValue rangeColour = 0;   // the bar between the limits
    ColourValue upperColour = 0;   // the mark of the maximum end
    ColourValue lowerColour = 0;   // the mark of the minimum end
    std::array<WeightMarker, 12> markers{};
};

WeightChart BuildWeightChart(const NoticeData& data, WeightMode mode, bool showInitial);
// The page-5 grid in the given mode (its text colours follow the chart).
PageGrid BuildWeightGrid(const NoticeData& data, const WeightChart& chart);

struct RadarRing {
    double radius = 0;
    int lineWidth = 1;
};

struct RadarLabel {
    int vertex = 0;
    double factor = 0; // where LabelPoint places the text (the painter measures it)
    QString text;
    ColourValue colour = 0;
    bool held = false; // a rate beyond the scale, its point held on the outer ring
};

// The factor of the outer radius at which the indicators' names stand beyond their spokes.
inline constexpr double RadarAxisFactor = 1.02;
// The room a rate label keeps from the scale's figures, twips.
inline constexpr double RadarTextGap = 90;

struct RadarChart {
    static constexpr double Radius = 3000;
    std::vector<RadarRing> rings;
    std::vector<std::pair<ChartPoint, ChartPoint>> spokes;
    std::vector<PlacedText> scale;
    // The polygons through the vertices 0..12 (vertex 12 closes at vertex 0).
    std::vector<ChartPoint> current;
    std::vector<ChartPoint> initial; // empty unless shown
    ColourValue lineColour = 0;
    std::vector<RadarLabel> rateLabels; // one per vertex 0..11
    std::vector<RadarLabel> axisLabels; // "X1".."X12" at factor 1.02
};

// The indicator (1..12) at vertex k (0..12) of the radar chart: X4 at vertex 0, X1 straight up.
int RadarIndicatorAt(int vertex);
// The factor of the radius for an achievement rate in percent: -50 at the centre, 150 on the
// outer ring.  Rates beyond the scale are held at its ends.
double RadarFactor(const Decimal& rate);
// Where a rate's figure first stands, as a factor of the radius (the window and the paper alike):
// just beyond its point; for a rate held on the outer ring, inside the ring, so that the figure
// stays on the chart and clear of the names around it.
double RadarRateFactor(const Decimal& rate);

RadarChart BuildRadarChart(const NoticeData& data, bool showInitial);
PageGrid BuildRadarGrid(const NoticeData& data);

} // namespace nv
