#pragma once

// The distance from a segment to a box, in the units of both; 0 where the segment runs into the
// box. The chart tests measure a text's clearance from the chart's lines with it.

#include <QLineF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace nv::test {

inline double SegmentToBox(const QLineF& segment, const QRectF& box) {
    if (box.contains(segment.p1()) || box.contains(segment.p2()))
        return 0;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    const auto toSegment = [](const QPointF& p, const QLineF& s) {
        const QPointF d = s.p2() - s.p1();
        const double length2 = QPointF::dotProduct(d, d);
        const double t =
            length2 > 0 ? std::clamp(QPointF::dotProduct(p - s.p1(), d) / length2, 0.0, 1.0) : 0.0;
        const QPointF nearest = s.p1() + t * d;
        return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
    };
    double nearest = std::numeric_limits<double>::max();
    for (const QLineF& edge : edges) {
        if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return 0;
        nearest = std::min({nearest, toSegment(edge.p1(), segment), toSegment(segment.p1(), edge),
                            toSegment(segment.p2(), edge)});
    }
    return nearest;
}

} // namespace nv::test
