#include "notice/pages/weight_labels.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace nv {

namespace {

constexpr double Gap = WeightLabelGap;
constexpr double Clearance = WeightLabelClearance;
// Figures side by side keep a space of about a third of a character between them.
constexpr double TextGap = 60;
// The bar and its limit marks reach this far to each side of the column's centre.
constexpr double MarkReach = 100;
// A limit's mark reaches this far up and down from its line.
constexpr double MarkHalf = 25;
// A figure set smaller to its room is set no smaller than this share of its size while a place at
// that size is free.
constexpr double SmallestScale = 0.6;
// The limits' texts end this far right of the centre, as the layout places them.
constexpr double LimitEnd = 150;

// The distance between two boxes (0 where they meet).
double WeightBoxDistance(const WeightLabelBox& a, const WeightLabelBox& b) {
    const double dx = std::max({0.0, b.left - a.right(), a.left - b.right()});
    const double dy = std::max({0.0, b.top - a.bottom(), a.top - b.bottom()});
    return std::hypot(dx, dy);
}

bool Overlap(const WeightLabelBox& a, const WeightLabelBox& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// `box` grown by `x` to the sides and `y` up and down.
WeightLabelBox Grown(const WeightLabelBox& box, double x, double y) {
    return {box.left - x, box.top - y, box.width + 2 * x, box.height + 2 * y, box.fontScale};
}

// The horizontal lines a text must not cross: the zero line and the points grid lines.
std::vector<double> Lines(const WeightChart& chart) {
    std::vector<double> lines = chart.gridLines;
    lines.push_back(chart.zeroLine);
    return lines;
}

// The box of `size` whose width is at most `room`, its font set smaller when the text is wider.
WeightLabelBox Sized(TextSize size, double room) {
    WeightLabelBox box;
    box.width = size.width;
    box.height = size.height;
    if (room > 0 && size.width > room) {
        box.fontScale = room / size.width;
        box.width = room;
        box.height = size.height * box.fontScale;
    }
    return box;
}

// Moves a box that crosses a line to the line's side `above` (or below), clear of it.
void OffLines(WeightLabelBox& box, const std::vector<double>& lines, bool above) {
    for (int pass = 0; pass < 3; ++pass) {
        bool moved = false;
        for (double line : lines) {
            if (box.top - Gap / 2 < line && line < box.bottom() + Gap / 2) {
                box.top = above ? line - Gap - box.height : line + Gap;
                moved = true;
            }
        }
        if (!moved)
            return;
    }
}

// The ticks under each column rise this far from the frame's bottom line.
constexpr double TickHeight = 90;

// Keeps a box between the frame's top line and the ticks on its bottom line.
void InFrame(WeightLabelBox& box, const WeightChart& chart) {
    box.top = std::clamp(box.top, chart.frameTop + Gap, chart.frameBottom - TickHeight - Gap - box.height);
}

// Where a column's texts must end: clear of the next column's marks, or at the frame.
double ColumnRight(const WeightChart& chart, double centre) {
    const double half = chart.columnWidth / 2.0;
    return centre + half >= chart.frameRight ? chart.frameRight - Gap
                                             : centre + 2 * half - MarkReach - Clearance;
}

bool FitsInFrame(const WeightLabelBox& box, const WeightChart& chart) {
    return box.top >= chart.frameTop + Gap && box.bottom() <= chart.frameBottom - TickHeight - Gap;
}

} // namespace

double WeightValueRoom(const WeightChart& chart) {
    return chart.columnWidth - MarkReach - Clearance - WeightValueIndent;
}

double WeightRoomBeyondFrame(const WeightChart& chart) {
    return WeightValueRoom(chart) + 2 * WeightFrameClearance;
}

std::pair<const PlacedText*, const PlacedText*> UpperAndLowerTexts(const WeightMarker& marker) {
    if (marker.yMax <= marker.yMin)
        return {&marker.maxText, &marker.minText};
    return {&marker.minText, &marker.maxText};
}

std::array<WeightLabelPlaces, 12> PlaceWeightLabels(const WeightChart& chart,
                                                    const std::array<WeightLabelSizes, 12>& sizes,
                                                    const WeightValueRule& rule) {
    const double half = chart.columnWidth / 2.0;
    const std::vector<double> lines = Lines(chart);
    std::array<WeightLabelPlaces, 12> places{};
    std::vector<WeightLabelBox> placed;

    // The limits stand beyond the ends of the bar, their right edges just past its centre; where
    // the frame leaves no room there, beside their mark to the right of the bar.
    for (std::size_t i = 0; i < places.size(); ++i) {
        const WeightMarker& marker = chart.markers[i];
        const double c = marker.centre;
        const double columnRight = ColumnRight(chart, c);
        const double columnLeft = c - half + Gap;
        const double besideLeft = c + MarkReach + Clearance;
        const auto limit = [&](TextSize size, double mark, bool above) {
            WeightLabelBox box = Sized(size, c + LimitEnd - columnLeft);
            box.left = c + LimitEnd - box.width;
            box.top = above ? mark - 45 - box.height : mark + 45;
            // A marker on its limit pushes the text a little further out.
            const WeightLabelBox diamond{c - chart.markerHalf, marker.yValue - chart.markerHalf,
                                         2 * chart.markerHalf, 2 * chart.markerHalf, 1};
            if (Overlap(Grown(box, 0, Clearance), diamond))
                box.top = above ? diamond.top - Clearance - box.height : diamond.bottom() + Clearance;
            OffLines(box, lines, above);
            if (FitsInFrame(box, chart))
                return box;
            box = Sized(size, columnRight - besideLeft);
            box.left = besideLeft;
            box.top = mark - box.height / 2;
            InFrame(box, chart);
            OffLines(box, lines, above);
            return box;
        };
        places[i].upper = limit(sizes[i].upper, std::min(marker.yMax, marker.yMin), true);
        places[i].lower = limit(sizes[i].lower, std::max(marker.yMax, marker.yMin), false);
        placed.push_back(places[i].upper);
        placed.push_back(places[i].lower);
    }

    std::array<TextSize, 12> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = sizes[i].value;
    const std::array<WeightLabelBox, 12> valueBoxes = PlaceWeightValues(chart, values, placed, rule);
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i].value = valueBoxes[i];
    return places;
}

std::array<WeightLabelPlaces, 12> PlaceWeightLabels(const WeightChart& chart,
                                                    const std::array<WeightLabelSizes, 12>& sizes,
                                                    double beyondFrame) {
    return PlaceWeightLabels(chart, sizes, WeightValueRule{beyondFrame, false});
}

namespace {

// One way a value may stand beside its marker: its box's left edge at `left` (or, standing left of
// the marker, its right edge at `right`), its font set `scale` of its designed size, and the
// sideways bounds it must keep to.
struct WeightValueSide {
    bool leftOfMarker = false;
    double edge = 0; // the edge next to the marker (or beyond the frame's line); centred: the middle
    double scale = 1;
    double minLeft = 0;
    double maxRight = 0;
    // Above (-1) or below (1) the marker, centred on it; 0: beside it, level with it.
    int over = 0;
    WeightLabelBox box(TextSize size) const {
        WeightLabelBox b;
        b.width = size.width * scale;
        b.height = size.height * scale;
        b.fontScale = scale;
        b.left = over != 0 ? edge - b.width / 2 : leftOfMarker ? edge - b.width : edge;
        return b;
    }
    bool fits(TextSize size) const {
        const WeightLabelBox b = box(size);
        return b.left >= minLeft - 0.5 && b.right() <= maxRight + 0.5;
    }
};

} // namespace

std::array<WeightLabelBox, 12> PlaceWeightValues(const WeightChart& chart,
                                                 const std::array<TextSize, 12>& values,
                                                 std::vector<WeightLabelBox> standing,
                                                 const WeightValueRule& rule) {
    const double half = chart.columnWidth / 2.0;
    const std::vector<double> lines = Lines(chart);
    std::vector<WeightLabelBox>& placed = standing;
    std::array<WeightLabelBox, 12> boxes{};
    // The bars, their limit marks (and the initial value's), the ticks and the markers of every
    // column, which no value may cover; other figures it keeps a space away from.
    std::vector<WeightLabelBox> shapes;
    for (const WeightMarker& m : chart.markers) {
        const double top = std::min(m.yMax, m.yMin);
        shapes.push_back({m.centre - rule.barHalf, top, 2 * rule.barHalf, std::abs(m.yMax - m.yMin), 1});
        for (const double y : {m.yMax, m.yMin})
            shapes.push_back({m.centre - MarkReach, y - MarkHalf, 2 * MarkReach, 2 * MarkHalf, 1});
        if (m.showInitial)
            shapes.push_back({m.centre - MarkReach, m.yInitial - MarkHalf, 2 * MarkReach, 2 * MarkHalf, 1});
        shapes.push_back({m.centre - 1, chart.frameBottom - TickHeight, 2, TickHeight, 1});
    }
    // The markers: a value keeps its space from the others' and stands right beside its own.
    std::vector<WeightLabelBox> diamonds;
    for (const WeightMarker& m : chart.markers)
        diamonds.push_back({m.centre - chart.markerHalf, m.yValue - chart.markerHalf, 2 * chart.markerHalf,
                            2 * chart.markerHalf, 1});
    const double innerLeft = chart.frameLeft + WeightFrameClearance;
    const double innerRight = chart.frameRight - WeightFrameClearance;
    const double innerTop = chart.frameTop + WeightFrameClearance;
    // Above the ticks on the frame's bottom line.
    const double innerBottom = chart.frameBottom - TickHeight - Gap;

    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const WeightMarker& marker = chart.markers[i];
        const double c = marker.centre;
        const TextSize size = values[i];
        const bool first = c - half <= chart.frameLeft;
        const bool last = c + half >= chart.frameRight;
        // The sides, in the order they are tried: right of the marker inside the frame; for the
        // last column beyond the frame's line where the picture or the paper leaves room there;
        // left of the marker (it reads as the neighbour's figure: only where the right is taken).
        // Where the size is not one, a side's figure is set smaller to the room beside its marker,
        // up to the next column's bar.
        const auto sized = [&](WeightValueSide side, double room) {
            if (!rule.oneSize && size.width > room && room > 0)
                side.scale = room / size.width;
            return side;
        };
        WeightValueSide right{false, c + rule.indent, 1, innerLeft, innerRight};
        right =
            sized(right, (last ? innerRight : std::min(innerRight, c + 2 * half - rule.barHalf - Clearance)) -
                             right.edge);
        WeightValueSide left{true, c - rule.indent, 1, innerLeft, innerRight};
        left =
            sized(left, left.edge - (first ? innerLeft
                                           : std::max(innerLeft, c - 2 * half + rule.barHalf + Clearance)));
        std::vector<WeightValueSide> sides;
        const bool preferLeft = !rule.oneSize && right.scale < 0.8 && left.scale > right.scale;
        // Above or below the marker, centred on it, where neither side keeps it nearest its own
        // marker (a marker held on the frame's edge, with the value's room beside it taken).
        const double across = 2 * (2 * half - MarkReach - Clearance);
        WeightValueSide aboveMarker{false, c, 1, innerLeft, innerRight, -1};
        aboveMarker = sized(aboveMarker, across);
        aboveMarker.minLeft = std::max(innerLeft, c - across / 2);
        aboveMarker.maxRight = last ? innerRight : std::min(innerRight, c + across / 2);
        WeightValueSide belowMarker = aboveMarker;
        belowMarker.over = 1;
        if (last && rule.beyondFrame > 0) {
            WeightValueSide beyond{false, chart.frameRight + rule.beyondClearance, 1, chart.frameRight,
                                   chart.frameRight + rule.beyondFrame - rule.beyondClearance};
            beyond = sized(beyond, rule.beyondFrame - 2 * rule.beyondClearance);
            // Inside the frame only at the size the other columns give it.
            if (right.fits(size) && right.scale >= std::min(1.0, beyond.scale))
                sides.push_back(right);
            sides.push_back(beyond);
            sides.push_back(left);
        } else if (preferLeft) {
            sides = {left, right};
        } else {
            sides = {right, left};
        }
        // Only for a marker held on the frame's edge beyond its bar: a marker on its bar has the
        // bar above and below it.
        const bool onTheEdge = !marker.inRange && (marker.yValue <= chart.frameTop + 0.5 ||
                                                   marker.yValue >= chart.frameBottom - 0.5);
        if (onTheEdge) {
            sides.push_back(aboveMarker);
            sides.push_back(belowMarker);
        }

        // What every place must keep to: its own marker the nearest (so that it is never read as
        // a neighbour's value) and no line across it; each given up only where nothing is left.
        bool ownNearest = true;
        bool offTheLines = true;
        // How much nearer its own marker than any other, as a share of its height: first clearly
        // (half a line, right of the marker or centred over it, at the value's whole size), else
        // on any side by a little more than a figure's side bearing, so that its ink is nearest
        // too.
        double nearerBy = 0.5;
        const auto nearestItsMarker = [&](const WeightLabelBox& candidate) {
            const double own = WeightBoxDistance(candidate, diamonds[i]);
            const double margin = candidate.height * nearerBy;
            for (std::size_t k = 0; k < diamonds.size(); ++k)
                if (k != i && WeightBoxDistance(candidate, diamonds[k]) <= own + margin)
                    return false;
            return true;
        };
        // The box at `top` on `side`: inside its bounds and crossing no line.
        const auto onFreeGround = [&](const WeightValueSide& side,
                                      double top) -> std::optional<WeightLabelBox> {
            WeightLabelBox candidate = side.box(size);
            candidate.top = top;
            if (!side.fits(size) || candidate.top < innerTop - 0.5 || candidate.bottom() > innerBottom + 0.5)
                return std::nullopt;
            const bool inside = candidate.right() <= chart.frameRight;
            if (inside && offTheLines)
                for (double line : lines)
                    if (candidate.top - Gap / 2 < line && line < candidate.bottom() + Gap / 2)
                        return std::nullopt;
            if (ownNearest && !nearestItsMarker(candidate))
                return std::nullopt;
            return candidate;
        };
        // Figures keep a space between them and from the bars, so that two never read as one.
        // (A twip less, for the rounding of the places computed at that distance.)
        const auto spaced = [&](const WeightLabelBox& candidate) {
            const WeightLabelBox text = Grown(candidate, TextGap - 1, Clearance - 1);
            const WeightLabelBox shape = Grown(candidate, Clearance - 1, Clearance - 1);
            const auto near = [&](const WeightLabelBox& other) { return Overlap(shape, other); };
            for (std::size_t k = 0; k < diamonds.size(); ++k)
                if (k == i ? Overlap(candidate, diamonds[k]) : near(diamonds[k]))
                    return false;
            return std::none_of(placed.begin(), placed.end(),
                                [&](const WeightLabelBox& other) { return Overlap(text, other); }) &&
                   std::none_of(shapes.begin(), shapes.end(), near);
        };
        // Where no height near the marker keeps every space: at least nothing covered.
        // Figures side by side keep at least the gap of a line between them, so that their inks
        // (drawn in whole pixels) never meet.
        const auto uncovered = [&](const WeightLabelBox& candidate) {
            const auto covers = [&](const WeightLabelBox& other) { return Overlap(candidate, other); };
            const WeightLabelBox apart = Grown(candidate, Gap, 0);
            // A bar's cap is a line as wide as the window's pen: a figure keeps a line's gap from
            // it on every side, so that it never runs into a cap, its own or a neighbour's.
            const WeightLabelBox offShapes = Grown(candidate, Gap, Gap);
            return std::none_of(placed.begin(), placed.end(),
                                [&](const WeightLabelBox& other) { return Overlap(apart, other); }) &&
                   std::none_of(shapes.begin(), shapes.end(),
                                [&](const WeightLabelBox& shape) { return Overlap(offShapes, shape); }) &&
                   std::none_of(diamonds.begin(), diamonds.end(), covers);
        };
        // The height nearest to the marker's on `side` that `clear` accepts, within `reach` of it.
        const auto nearest = [&](const WeightValueSide& side, const auto& clear,
                                 double reach) -> std::optional<WeightLabelBox> {
            const double height = side.box(size).height;
            const double wanted = side.over < 0   ? marker.yValue - chart.markerHalf - Gap - height
                                  : side.over > 0 ? marker.yValue + chart.markerHalf + Gap
                                                  : marker.yValue - height / 2;
            std::vector<double> tops{wanted, innerTop, innerBottom - height};
            for (double line : lines) {
                tops.push_back(line - Gap - height);
                tops.push_back(line + Gap);
            }
            for (const std::vector<WeightLabelBox>* boxesOf : {&placed, &shapes, &diamonds}) {
                for (const WeightLabelBox& other : *boxesOf) {
                    tops.push_back(other.top - Clearance - height);
                    tops.push_back(other.bottom() + Clearance);
                    tops.push_back(other.top - height);
                    tops.push_back(other.bottom());
                }
            }
            std::optional<WeightLabelBox> best;
            for (double top : tops) {
                if (std::abs(top - wanted) > reach * height + 0.5)
                    continue;
                const std::optional<WeightLabelBox> free = onFreeGround(side, top);
                if (free && clear(*free) && (!best || std::abs(top - wanted) < std::abs(best->top - wanted)))
                    best = free;
            }
            return best;
        };
        // Beside the marker, level with it within a line, keeping every space: on each side at its
        // size, then (on paper) a step smaller at a time down to what still reads well; where no
        // such place is free, at least covering nothing; else the nearest free height.
        const auto search = [&](double reach) -> std::optional<WeightLabelBox> {
            for (const bool keepSpaces : {true, false})
                for (const WeightValueSide& side : sides)
                    for (double shrink = 1; shrink > 0.65; shrink -= 0.1) {
                        // Clearly its own: right of the marker or centred over it, whole.
                        if (nearerBy > 0.2 && (side.leftOfMarker || side.scale < 1))
                            break;
                        if (shrink < 1 &&
                            (rule.oneSize || nearerBy > 0.2 || side.scale * shrink < SmallestScale))
                            break;
                        WeightValueSide smaller = side;
                        smaller.scale *= shrink;
                        const std::optional<WeightLabelBox> found =
                            keepSpaces ? nearest(smaller, spaced, reach) : nearest(smaller, uncovered, reach);
                        if (found)
                            return found;
                    }
            return std::nullopt;
        };
        std::optional<WeightLabelBox> found = search(rule.reach);
        if (!found) {
            nearerBy = 0.125;
            found = search(rule.reach);
        }
        if (!found && rule.reach < WeightValueAnywhere)
            found = search(WeightValueAnywhere);
        // Where every place by its marker meets a line: by its marker over the line.
        if (!found) {
            offTheLines = false;
            found = search(WeightValueAnywhere);
        }
        // Markers crowded closer than a figure's size: clear of the lines, as near as may be.
        if (!found) {
            offTheLines = true;
            ownNearest = false;
            found = search(rule.reach);
            if (!found)
                found = search(WeightValueAnywhere);
        }
        WeightLabelBox box = found.value_or([&] {
            WeightLabelBox fallback = sides.front().box(size);
            fallback.top =
                std::clamp(marker.yValue - fallback.height / 2, innerTop, innerBottom - fallback.height);
            return fallback;
        }());
        boxes[i] = box;
        placed.push_back(box);
    }
    return boxes;
}

} // namespace nv
