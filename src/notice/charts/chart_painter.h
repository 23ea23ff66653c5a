#pragma once

// Draws the result notice's charts from their page models with QPainter, for the window and the
// printed notice alike.  The models are in twips; the caller gives the device position of the
// chart's origin and the scale (device pixels per twip).

#include "notice/pages/indicator_charts.h"
#include "notice/pages/rank_pages.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace nv {

// A colour of the options on this platform: 0x00BBGGRR, or a system colour from the palette.
QColor ToQColor(ColourValue value);

struct ChartPlacement {
    QPointF origin;     // device position of the model's (0, 0)
    double scale = 1.0; // device pixels per twip
    QString fontFamily; // the chart font (IPA Gothic in place of ＭＳ ゴシック); empty: default
    // The part of the model (twips) the surface shows, where a text placed freely must stand
    // whole (the window's picture ends short of the ring of names); none: the whole model.
    std::optional<QRectF> room = std::nullopt;
};

// Page 5: frame, scale, limit bars and marks, the markers and their texts.
// `beyondFrame`: the room the picture leaves right of the frame (twips), where the last column's
// value may stand.
// Every current value stands at the one size the layout gives the figures.
void PaintWeightChart(QPainter& painter, const WeightChart& chart, const ChartPlacement& placement,
                      double beyondFrame = 0);
// The room right of the frame (twips) in which the last column's value stands whole at that size
// where it does not fit inside the frame, measured in `font` as the painter sets it.
double WeightRoomBeyondFrameFor(const WeightChart& chart, const QFont& font, const ChartPlacement& placement);
// The boxes of the radar chart's texts as drawn (twips of the chart): the scale's figures and the
// rate labels, vertex 0 to 11.
struct RadarTextBoxes {
    std::vector<TwipsRect> scale;
    std::vector<TwipsRect> rates;
    std::vector<TwipsRect> axes; // the indicators' names, vertex 0 to 11, drawn or not
};
// Page 6: rings, spokes, scale, the polygons and their labels; `axisLabels` draws the indicator
// names as text (the window shows them as links instead).  The rates stand by the printed page's
// rule: beside their points, clear of the names, the scale's figures and each other, of the lines
// and of the rings (the thin ones where a place near the point allows it), inside the ring of names
// and the placement's room.
RadarTextBoxes PaintRadarChart(QPainter& painter, const RadarChart& chart, const ChartPlacement& placement,
                               bool axisLabels);
// The boxes of a rank chart's texts as drawn (twips from the frame's top left): the scale's labels
// (reading downward) and the bars' values.
struct RankTextBoxes {
    std::vector<TwipsRect> scale;
    std::vector<TwipsRect> values;
};
// Pages 7 and 8: frame, bracket scale, caption, ticks and bars with their texts; a value that would
// pass the frame's right edge stands inside it.
RankTextBoxes PaintRankChart(QPainter& painter, const RankChart& chart, const ChartPlacement& placement);

} // namespace nv
