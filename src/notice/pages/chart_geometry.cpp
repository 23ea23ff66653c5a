#include "notice/pages/chart_geometry.h"

#include <cmath>

namespace nv {

ChartPoint PolarPoint(double radius, int n, int i, double factor) {
    const double theta = 6.28318530717958 * i / n;
    return {radius * factor * std::cos(theta), radius * factor * std::sin(theta)};
}

std::vector<ChartPoint> PolygonOutline(double radius, int n) {
    std::vector<ChartPoint> points;
    points.push_back({radius, 0});
    for (int i = 1; i <= n; ++i)
        points.push_back(PolarPoint(radius, n, i, 1));
    return points;
}

ChartPoint LabelPoint(double radius, int n, int i, double factor, TextSize size) {
    ChartPoint p = PolarPoint(radius, n, i, factor);
    const double tw = size.width;
    const double th = size.height;
    // The share of the turn, compared in whole units of n so that vertex 3 of 12 is exactly a
    // quarter.
    const int q = i * 4; // g = i / n; g == k/4  <=>  q == k * n
    const int quarter = n;
    if (q == 0 || q == 4 * quarter) {
        p.y -= th / 2;
    } else if (q < quarter) {
        // below right: no move
    } else if (q == quarter) {
        p.x -= tw / 2;
    } else if (q < 2 * quarter) {
        p.x -= tw;
    } else if (q == 2 * quarter) {
        p.x -= tw;
        p.y -= th / 2;
    } else if (q < 3 * quarter) {
        p.x -= tw;
        p.y -= th;
    } else if (q == 3 * quarter) {
        p.x -= tw / 2;
        p.y -= th;
    } else {
        p.y -= th;
    }
    return p;
}

bool Overlaps(const TwipsRect& a, const TwipsRect& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

ChartPoint ClearToTheRight(ChartPoint at, TextSize size, const std::vector<TwipsRect>& standing, double gap) {
    // Each move passes one box for good, so as many passes as boxes settle it.
    for (std::size_t pass = 0; pass <= standing.size(); ++pass) {
        const TwipsRect box{at.x - gap, at.y - gap, size.width + 2 * gap, size.height + 2 * gap};
        bool moved = false;
        for (const TwipsRect& other : standing) {
            if (Overlaps(box, other) && at.x < other.right() + gap) {
                at.x = other.right() + gap;
                moved = true;
                break;
            }
        }
        if (!moved)
            break;
    }
    return at;
}

std::vector<PixelPoint> ToPixels(const std::vector<ChartPoint>& twips, double twipsPerPixelX,
                                 double twipsPerPixelY) {
    std::vector<PixelPoint> out;
    out.reserve(twips.size());
    for (const ChartPoint& p : twips)
        out.push_back({static_cast<int>(std::lround(p.x / twipsPerPixelX)),
                       static_cast<int>(std::lround(p.y / twipsPerPixelY))});
    return out;
}

} // namespace nv
