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

// Vertex i of a regular n-gon of `radius`, scaled by `factor`, relative to the centre.
ChartPoint PolarPoint(double radius, int n, int i, double factor);

// The vertices 0..n of the outline of the regular n-gon of `radius` (the last closes it at
// vertex 0).
std::vector<ChartPoint> PolygonOutline(double radius, int n);

// The top-left corner of a text of `size` standing outside vertex i of the n-gon at `factor`.
ChartPoint LabelPoint(double radius, int n, int i, double factor, TextSize size);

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
