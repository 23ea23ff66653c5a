#include "notice/pages/radar_labels.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace nv {

namespace {

constexpr double RlTurn = 6.28318530717958;
// A place is looked for a step of this share of the radius at a time along the spoke.
constexpr double RlStep = 0.03;
// Keeping clear of the thin rings a text moves at most this many steps out from its point (about
// one ring's distance, so that it never reads as a figure of the band beyond), or back towards the
// centre, in half steps (the room between two rings is little more than a figure's height).
constexpr int RlRingFreeOut = 4;
constexpr int RlRingFreeIn = 2;
// Over one thin ring it may move twice as far.
constexpr int RlOneRingOut = 8;
constexpr int RlOneRingIn = 4;
// The widest search: outwards as far as the paper allows, across the spoke, back inside.
constexpr int RlStepsOut = 24;
constexpr int RlStepsIn = 12;
constexpr int RlAcross = 24;
// A step across the spoke, as a share of the radius (a third of a millimetre on paper).
constexpr double RlAcrossStep = 0.005;
// The nearest a text comes to the centre along its spoke.
constexpr double RlInnermost = 0.05;
// The ring of 0, as a share of the radius.
constexpr double RlRingOfZero = 0.25;

// Whether one of `ink`'s segments runs into `box` widened by its half width and `air`.
bool RlRunsInto(const RadarLines::Ink& ink, const QRectF& box, double air) {
    const double clear = ink.half + air;
    const QRectF outer = box.adjusted(-clear, -clear, clear, clear);
    const QLineF edges[] = {{outer.topLeft(), outer.topRight()},
                            {outer.topRight(), outer.bottomRight()},
                            {outer.bottomRight(), outer.bottomLeft()},
                            {outer.bottomLeft(), outer.topLeft()}};
    return std::any_of(ink.segments.begin(), ink.segments.end(), [&](const QLineF& segment) {
        if (outer.contains(segment.p1()) || outer.contains(segment.p2()))
            return true;
        return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF& edge) {
            return segment.intersects(edge, nullptr) == QLineF::BoundedIntersection;
        });
    });
}

// The distance from a point to a segment.
double RlToSegment(const QPointF& p, const QLineF& segment) {
    const QPointF d = segment.p2() - segment.p1();
    const double length = QPointF::dotProduct(d, d);
    const double t =
        length > 0 ? std::clamp(QPointF::dotProduct(p - segment.p1(), d) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = segment.p1() + d * t;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// Whether one of `ink`'s segments comes nearer `box` than its half width and `air`, measured as
// the shortest distance: round a box's corner a line may pass closer than along its sides.
bool RlComesNear(const RadarLines::Ink& ink, const QRectF& box, double air) {
    const double clear = ink.half + air;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    return std::any_of(ink.segments.begin(), ink.segments.end(), [&](const QLineF& segment) {
        if (box.contains(segment.p1()) || box.contains(segment.p2()))
            return true;
        return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF& edge) {
            return segment.intersects(edge, nullptr) == QLineF::BoundedIntersection ||
                   RlToSegment(edge.p1(), segment) < clear || RlToSegment(segment.p1(), edge) < clear ||
                   RlToSegment(segment.p2(), edge) < clear;
        });
    });
}

} // namespace

std::vector<QLineF> RadarRingSegments(double radius) {
    return RadarPolylineSegments(PolygonOutline(radius, 12));
}

std::vector<QLineF> RadarPolylineSegments(const std::vector<ChartPoint>& points) {
    std::vector<QLineF> segments;
    for (std::size_t v = 1; v < points.size(); ++v)
        segments.emplace_back(points[v - 1].x, points[v - 1].y, points[v].x, points[v].y);
    return segments;
}

std::vector<QLineF> RadarSpokeSegments(double radius) {
    std::vector<QLineF> spokes;
    for (int l = 0; l <= 5; ++l) {
        const ChartPoint from = PolarPoint(radius, 12, l, 1);
        const ChartPoint to = PolarPoint(radius, 12, l + 6, 1);
        spokes.emplace_back(from.x, from.y, to.x, to.y);
    }
    return spokes;
}

QRectF RadarLabelBox(const RadarLabelRule& rule, TextSize size, int vertex, double factor, double aside) {
    const double theta = RlTurn * vertex / 12;
    ChartPoint at = LabelPoint(rule.radius, 12, vertex, factor, size);
    at.x -= aside * std::sin(theta);
    at.y += aside * std::cos(theta);
    const ChartPoint p = ClearToTheRight(at, size, rule.scale, rule.scaleGap);
    double x = p.x;
    double y = p.y;
    if (rule.bounds) {
        const QRectF& b = *rule.bounds;
        x = std::clamp(x, b.left(), std::max(b.left(), b.right() - size.width));
        y = std::clamp(y, b.top(), std::max(b.top(), b.bottom() - size.height));
    }
    return {x, y, size.width, size.height};
}

double RadarTextToPoint(const QRectF& box, const ChartPoint& point) {
    const double inset = box.height() / 8;
    const QRectF ink = box.adjusted(0, inset, 0, -inset);
    const double dx = std::max({0.0, ink.left() - point.x, point.x - ink.right()});
    const double dy = std::max({0.0, ink.top() - point.y, point.y - ink.bottom()});
    return std::hypot(dx, dy);
}

bool RadarNearestItsPoint(const RadarLabelRule& rule, int vertex, const QRectF& box) {
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= rule.points.size())
        return true;
    // Not beyond a neighbour's spoke: its middle within a twelfth of a turn of its own spoke.
    const QPointF middle = box.center();
    if (std::hypot(middle.x(), middle.y()) > 0) {
        const double off = std::remainder(std::atan2(middle.y(), middle.x()) - RlTurn * vertex / 12, RlTurn);
        if (std::abs(off) >= RlTurn / 12)
            return false;
    }
    const ChartPoint& own = rule.points[static_cast<std::size_t>(vertex)];
    // Nearer by a little more than a figure's side bearing, so that the figure's ink, not only its
    // box, is nearest its own point.
    const double margin = box.height() / 8;
    const double toOwn = RadarTextToPoint(box, own);
    return std::none_of(rule.points.begin(), rule.points.end(), [&](const ChartPoint& other) {
        return !(other == own) && RadarTextToPoint(box, other) <= toOwn + margin;
    });
}

bool RadarLabelsCover(const QRectF& a, const QRectF& b) {
    const double inset = std::min(a.height(), b.height()) / 8;
    return a.adjusted(0, inset, 0, -inset).intersects(b.adjusted(0, inset, 0, -inset));
}

double RadarInkGap(const QRectF& a, const QRectF& b) {
    const QRectF inkA = a.adjusted(0, a.height() / 8, 0, -a.height() / 8);
    const QRectF inkB = b.adjusted(0, b.height() / 8, 0, -b.height() / 8);
    const double dx = std::max({0.0, inkB.left() - inkA.right(), inkA.left() - inkB.right()});
    const double dy = std::max({0.0, inkB.top() - inkA.bottom(), inkA.top() - inkB.bottom()});
    return std::hypot(dx, dy);
}

QRectF PlaceRadarText(const RadarLabelRule& rule, const RadarLines& lines, TextSize size, int vertex,
                      double factor, const std::vector<QRectF>& placed) {
    // The scale's figures count as texts too (the first place only steps right past them).
    // A name is kept a character's width away (a line's air beyond it), so that a figure never
    // reads as one word with it.
    const auto coversNone = [&](const QRectF& box) {
        return std::none_of(placed.begin(), placed.end(),
                            [&](const QRectF& t) { return RadarLabelsCover(t, box); }) &&
               std::none_of(
                   rule.names.begin(), rule.names.end(),
                   [&](const QRectF& name) { return RadarInkGap(name, box) < rule.nameGap + rule.air; }) &&
               std::none_of(rule.scale.begin(), rule.scale.end(), [&](const TwipsRect& t) {
                   return RadarLabelsCover(QRectF(t.left, t.top, t.width, t.height), box);
               });
    };
    // Within the outer ring where the rule keeps it there: every corner inside the circle the ring's
    // sides touch, a line's air from it.
    // (A figure too long to stand clear of the lines inside the ring stands beyond it instead.)
    bool keepInside = vertex >= 0 && static_cast<std::size_t>(vertex) < rule.inside.size() &&
                      rule.inside[static_cast<std::size_t>(vertex)];
    const double ringInside = rule.radius * std::cos(RlTurn / 24) - 2 * rule.air;
    const auto withinRing = [&](const QRectF& box) {
        if (!keepInside)
            return true;
        for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            if (std::hypot(corner.x(), corner.y()) > ringInside)
                return false;
        return true;
    };
    // Its own point the nearest, so that it never reads as a neighbour's figure.
    const auto nearestOwn = [&](const QRectF& box) {
        return RadarNearestItsPoint(rule, vertex, box) && withinRing(box);
    };
    // What counts first: the other texts, the data line, the spokes and the thick rings.
    const auto clearOfLines = [&](const QRectF& box) {
        return coversNone(box) && !RlRunsInto(lines.data, box, rule.air) &&
               !RlRunsInto(lines.spokes, box, rule.air) && !RlRunsInto(lines.thickRings, box, rule.air);
    };
    const auto clearFirst = [&](const QRectF& box) { return nearestOwn(box) && clearOfLines(box); };
    // The thin rings a box crosses; a line's box holds room above and below its figures' ink, which
    // a thin ring may pass through.
    // The room below the figures is only the line's descent, and their baseline (where the decimal
    // point sits) lies at its top: a ring through it reads as a stroke ("25.4" as "25/4").
    const auto thinRingsCrossed = [&](const QRectF& box) {
        const double above = box.height() / 8;
        const double below = box.height() / 16;
        return std::count_if(lines.thinRings.begin(), lines.thinRings.end(),
                             [&](const RadarLines::Ink& ring) {
                                 return RlRunsInto(ring, box.adjusted(0, above, 0, -below), rule.air);
                             });
    };
    const auto clearOfAll = [&](const QRectF& box) { return clearFirst(box) && thinRingsCrossed(box) == 0; };
    // The same, each line's air measured as the shortest distance, so that a line passing by a
    // corner of the box does not rule out a place clear of every ring.
    const auto clearOfAllByDistance = [&](const QRectF& box) {
        if (!nearestOwn(box) || !coversNone(box) || RlComesNear(lines.data, box, rule.air) ||
            RlComesNear(lines.spokes, box, rule.air) || RlComesNear(lines.thickRings, box, rule.air))
            return false;
        const double above = box.height() / 8;
        const double below = box.height() / 16;
        const QRectF inked = box.adjusted(0, above, 0, -below);
        return std::none_of(lines.thinRings.begin(), lines.thinRings.end(),
                            [&](const RadarLines::Ink& ring) { return RlComesNear(ring, inked, rule.air); });
    };
    // Where the rings run closer than a figure's size across them: over one ring, never two.
    const auto acrossOneThinRing = [&](const QRectF& box) {
        return clearFirst(box) && thinRingsCrossed(box) <= 1;
    };
    // Outwards from `factor` up to `out` steps, then back inside up to `in` steps; at each step the
    // box beside the point first, then moved across the spoke a little at a time to either side (a
    // label whose corner or middle sits on its own spoke steps off it).
    const auto search = [&](int out, int in, double stepSize, const auto& clear) -> std::optional<QRectF> {
        std::vector<int> steps;
        for (int step = 0; step <= out; ++step)
            steps.push_back(step);
        for (int step = -1; step >= -in && factor + stepSize * step >= RlInnermost; --step)
            steps.push_back(step);
        for (const int step : steps)
            for (int across = 0; across <= RlAcross; ++across)
                for (const double way : {1.0, -1.0}) {
                    if (across == 0 && way < 0)
                        continue;
                    const QRectF box = RadarLabelBox(rule, size, vertex, factor + stepSize * step,
                                                     way * across * RlAcrossStep * rule.radius);
                    if (clear(box))
                        return box;
                }
        return std::nullopt;
    };
    // Every place around the point, the figure centred on it: from a twentieth of the radius
    // inside the point to `outTo` hundredths beyond it, up to `sides` eightieths of the radius to
    // either side of its spoke, nearest the point first.  Near the point: a fifth beyond it, an
    // eighth to either side.
    const auto anywhereWithin = [&](int outTo, int sides, const auto& clear) -> std::optional<QRectF> {
        const ChartPoint own = vertex >= 0 && static_cast<std::size_t>(vertex) < rule.points.size()
                                   ? rule.points[static_cast<std::size_t>(vertex)]
                                   : PolarPoint(rule.radius, 12, vertex, factor);
        const double theta = RlTurn * vertex / 12;
        const QPointF along(std::cos(theta), std::sin(theta));
        const QPointF across(-along.y(), along.x());
        const double ownShare = std::hypot(own.x, own.y) / rule.radius;
        std::optional<QRectF> best;
        double bestDistance = 0;
        for (int out = -5; out <= outTo; ++out) {
            const double share = ownShare + out / 100.0;
            if (share < RlInnermost)
                continue;
            for (int side = -sides; side <= sides; ++side) {
                const QPointF middle = (along * share + across * (side / 80.0)) * rule.radius;
                const QRectF box(middle - QPointF(size.width, size.height) / 2,
                                 QSizeF(size.width, size.height));
                if (rule.bounds && !rule.bounds->contains(box))
                    continue;
                const double distance = RadarTextToPoint(box, own);
                if ((!best || distance < bestDistance) && clear(box)) {
                    best = box;
                    bestDistance = distance;
                }
            }
        }
        return best;
    };
    const auto anywhereNear = [&](const auto& clear) { return anywhereWithin(20, 10, clear); };
    const auto clearOfTheLines = [&]() -> std::optional<QRectF> {
        if (const auto free = search(2 * RlRingFreeOut, 2 * RlRingFreeIn, RlStep / 2, clearOfAll))
            return free;
        // A ring through a figure reads as a stroke of it ("25.4" as "25/4"): where a place clear
        // of every ring lies a little farther off, still nearest its own point, the figure takes it.
        if (const auto free = search(2 * RlOneRingOut, 2 * RlOneRingIn, RlStep / 2, clearOfAll))
            return free;
        if (const auto free = anywhereNear(clearOfAll))
            return free;
        if (const auto free = anywhereNear(clearOfAllByDistance))
            return free;
        if (const auto free = search(2 * RlOneRingOut, 2 * RlOneRingIn, RlStep / 2, acrossOneThinRing))
            return free;
        if (const auto free = search(RlStepsOut, RlStepsIn, RlStep, acrossOneThinRing))
            return free;
        if (const auto free = anywhereNear(acrossOneThinRing))
            return free;
        if (const auto free = search(RlStepsOut, RlStepsIn, RlStep, clearFirst))
            return free;
        return anywhereNear(clearFirst);
    };
    if (const auto free = clearOfTheLines())
        return *free;
    if (keepInside) {
        keepInside = false;
        if (const auto free = clearOfTheLines())
            return *free;
        // A rate held on the ring whose band inside it is taken: beyond the ring, above or below
        // the name by its point if need be, clear of every line and name.
        if (const auto free = anywhereWithin(50, 30, clearOfAll))
            return *free;
    }
    // Up or down beside the point, half a line at a time.
    const QRectF first = RadarLabelBox(rule, size, vertex, factor);
    const auto besidePoint = [&](const auto& clear) -> std::optional<QRectF> {
        for (int step = 1; step <= 8; ++step)
            for (const double way : {1.0, -1.0}) {
                const QRectF box = first.translated(0, way * step * first.height() / 2);
                if ((!rule.bounds || rule.bounds->contains(box)) && clear(box))
                    return box;
            }
        return std::nullopt;
    };
    if (const auto free = besidePoint(clearFirst))
        return *free;
    // A point inside the ring of 0 leaves no room for a figure between the lines that meet at the
    // centre: by its point across the rings (the thick one of 0 too), clear of the data line and
    // the spokes.  Not a point held at the centre: every line meets there, and a figure by it
    // would only lie across the ring of 0 off its point.
    const ChartPoint own = vertex >= 0 && static_cast<std::size_t>(vertex) < rule.points.size()
                               ? rule.points[static_cast<std::size_t>(vertex)]
                               : ChartPoint{rule.radius, 0};
    const double ownRadius = std::hypot(own.x, own.y);
    const auto acrossTheRings = [&](const QRectF& box) {
        return nearestOwn(box) && coversNone(box) && !RlRunsInto(lines.data, box, rule.air) &&
               !RlRunsInto(lines.spokes, box, rule.air);
    };
    if (ownRadius >= RlInnermost * rule.radius)
        if (const auto free = search(RlStepsOut, RlStepsIn, RlStep / 2, acrossTheRings))
            return *free;
    // Where every place by its point meets the data line: by its point over the line, on no text;
    // but a point inside the ring of 0 held at the centre leaves no room by it: there the figure
    // keeps clear of the lines beside its own spoke (beyond the ring of 0), though a neighbour's
    // point may stand nearer.
    const auto byItsPointOnNoText = [&](const QRectF& box) { return nearestOwn(box) && coversNone(box); };
    const bool inTheMiddle = ownRadius < RlRingOfZero * rule.radius;
    if (!inTheMiddle)
        if (const auto free = search(RlStepsOut, RlStepsIn, RlStep, byItsPointOnNoText))
            return *free;
    const auto offAllButOneThinRing = [&](const QRectF& box) {
        return clearOfLines(box) && thinRingsCrossed(box) <= 1;
    };
    if (const auto free = search(RlStepsOut, RlStepsIn, RlStep, offAllButOneThinRing))
        return *free;
    if (const auto free = search(RlStepsOut, RlStepsIn, RlStep, clearOfLines))
        return *free;
    if (const auto free = besidePoint(clearOfLines))
        return *free;
    if (const auto free = search(RlStepsOut, RlStepsIn, RlStep, byItsPointOnNoText))
        return *free;
    // Points crowded at the centre: down a line at a time until it covers no text.
    QRectF box = first;
    for (int tries = 0; tries < 24 && !coversNone(box); ++tries)
        box.translate(0, box.height());
    return box;
}

std::vector<QRectF> PlaceRadarRates(const RadarLabelRule& rule, const RadarLines& lines,
                                    const std::vector<double>& factors, const std::vector<TextSize>& sizes,
                                    std::vector<QRectF> standing) {
    RadarLabelRule kept = rule;
    kept.names.insert(kept.names.end(), standing.begin(), standing.end());
    std::vector<QRectF> rates;
    for (std::size_t v = 0; v < factors.size() && v < sizes.size(); ++v) {
        const QRectF box = PlaceRadarText(kept, lines, sizes[v], static_cast<int>(v), factors[v], standing);
        rates.push_back(box);
        standing.push_back(box);
        // The next rates keep the same gap from this one as from a name: two figures nearer than a
        // character read as one ("63.653.6").
        kept.names.push_back(box);
    }
    return rates;
}

} // namespace nv
