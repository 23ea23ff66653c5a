#pragma once

// Where the texts of the radar chart (page 6) stand once their sizes are known: each beside its
// point, clear of the other texts and of every line of the chart.  The window and the printed page
// measure their texts in their own fonts and draw them where this says, so that both keep one rule.
// Coordinates are twips around the chart's centre, y down.

#include "notice/pages/chart_geometry.h"

#include <QLineF>
#include <QRectF>

#include <optional>
#include <vector>

namespace nv {

// The lines of the chart as drawn, each with half the width of its ink.
struct RadarLines {
    struct Ink {
        std::vector<QLineF> segments;
        double half = 0;
    };
    // Ranked by what a text must keep clear of first: the data line, the spokes and the thick
    // rings of 0 and 100 always; the thin rings wherever a place near the point allows it (near
    // the left and right points they run closer together than a figure is wide).
    Ink data;
    Ink spokes;
    Ink thickRings;
    std::vector<Ink> thinRings; // one a ring
};

// How texts stand on one surface.
struct RadarLabelRule {
    double radius = 0; // the outer ring
    // The space kept beyond a line's ink, so that no line touches a figure or reads as a stroke.
    double air = 0;
    // A label's first place: its anchor at `factor` of the radius outside its vertex, moved right
    // past the scale's figures (keeping `scaleGap` from them).
    std::vector<TwipsRect> scale;
    double scaleGap = 0;
    // Where a text must stay (the paper left of the table, the window's ring of names); none:
    // anywhere.
    std::optional<QRectF> bounds;
    // The points of the vertices 0..11 whose figures are placed: a figure stands nearer its own
    // point than any other, so that it is never read as a neighbour's.  None: the names, which
    // stand at the rim whatever the points.
    std::vector<ChartPoint> points;
    // The vertices whose figure stays inside the outer ring: a rate beyond the scale, whose point
    // is held on the ring (the figure beyond it would read as a point off the chart).
    std::vector<bool> inside;
    // The names of the indicators, and the space a figure's ink keeps from a name's: a character's
    // width, so that a rate beside a name never reads as one word with it ("X1107.0").
    std::vector<QRectF> names;
    double nameGap = 0;
};

// The segments of a regular 12-gon of `radius` (a ring) or of the polyline through `points`.
std::vector<QLineF> RadarRingSegments(double radius);
std::vector<QLineF> RadarPolylineSegments(const std::vector<ChartPoint>& points);
// The six spokes of a chart of `radius`, each a diameter of its outer ring.
std::vector<QLineF> RadarSpokeSegments(double radius);

// The box of a text of `size` at `factor` outside vertex `vertex`, moved `aside` across its spoke
// (clockwise positive), right of the scale's figures and inside the rule's bounds.
QRectF RadarLabelBox(const RadarLabelRule& rule, TextSize size, int vertex, double factor, double aside = 0);

// The distance from a text's box to a point; the box taken without the room above and below its
// figures' ink (an eighth of its height each way), as a reader sees it.
double RadarTextToPoint(const QRectF& box, const ChartPoint& point);
// Whether `box` stands nearer the point of `vertex` than any other point of `rule`, and not beyond
// the spoke of a neighbour.
bool RadarNearestItsPoint(const RadarLabelRule& rule, int vertex, const QRectF& box);

// Whether two texts cover each other: side by side they keep apart, one above the other they may
// share a quarter of their height (a line's box holds room above and below its ink).
bool RadarLabelsCover(const QRectF& a, const QRectF& b);

// The space between the ink of two texts: their boxes without the room above and below their
// figures' ink (an eighth of each one's height each way), the shortest distance between them.
double RadarInkGap(const QRectF& a, const QRectF& b);

// The place of one text meant to stand at `factor` outside `vertex`: the nearest place (outwards
// first, then across the spoke, then back inside the line) clear of `placed` and of every line; where
// no such place lies near the point, one that crosses a single thin ring (the rings run closer than a
// figure is wide except beside the top and bottom points); then any clear of the lines that count
// first; then one that only covers no text; else, for points crowded at the centre, the first place
// below that covers no text.  A figure kept inside the outer ring that finds no place there clear
// of every line stands beyond the ring, clear of every line and name, before it would cross one.  With the
// rule's points every place but the last keeps the text nearer its own point than any other.
QRectF PlaceRadarText(const RadarLabelRule& rule, const RadarLines& lines, TextSize size, int vertex,
                      double factor, const std::vector<QRectF>& placed);

// The rates of vertices 0..11 (`factors`: where each first stands, beyond its point), one after
// another, each a name's gap (the rule's) from every one of `standing`, the names, and from the
// rates before it.
std::vector<QRectF> PlaceRadarRates(const RadarLabelRule& rule, const RadarLines& lines,
                                    const std::vector<double>& factors, const std::vector<TextSize>& sizes,
                                    std::vector<QRectF> standing);

} // namespace nv
