#pragma once

// The geometry of the notice's charts, as plain data the painters draw: points on a regular
// polygon, the anchors of labels beside its vertices, and polygons in twips.  The y axis points
// down (vertex 0 lies right of the centre, the vertices follow the clock's hands).

#include <QString>

#include <vector>

namespace nv {

struct ChartPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct TextSize {
    double width = 0;
    double height = 0;
};

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

struct TwipsSize {
    double width = 0;
    double height = 0;
};

// Whether two boxes share more than an edge.
bool Overlaps(const TwipsRect& a, const TwipsRect& b);

// Vertex i of a regular n-gon of `radius`, scaled by `factor`, relative to the centre.
ChartPoint PolarPoint(double radius, int n, int i, double factor);

// The vertices 0..n of the outline of the regular n-gon of `radius` (the last closes it at
// vertex 0).
std::vector<ChartPoint> PolygonOutline(double radius, int n);

// The top-left corner of a text of `size` standing outside vertex i of the n-gon at `factor`.
ChartPoint LabelPoint(double radius, int n, int i, double factor, TextSize size);

// The top left of a text of `size` meant to stand at `at`, moved right past each box of
// `standing` that it would cover until it keeps `gap` clear of them all (a rate label beside the
// spoke that carries the scale's texts).
ChartPoint ClearToTheRight(ChartPoint at, TextSize size, const std::vector<TwipsRect>& standing, double gap);

// Twips to device pixels: each coordinate divided by the twips per pixel of its axis and rounded
// to the nearest whole number, as a filled polygon is drawn.
struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};
std::vector<PixelPoint> ToPixels(const std::vector<ChartPoint>& twips, double twipsPerPixelX,
                                 double twipsPerPixelY);

} // namespace nv
