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
// The value's text begins this far right of the centre (or ends this far left of it), clear of
// the marks and the marker.
constexpr double ValueIndent = MarkReach + Clearance;
// The limits' texts end this far right of the centre, as the layout places them.
constexpr double LimitEnd = 150;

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
    return chart.columnWidth - MarkReach - Clearance - ValueIndent;
}

double WeightRoomBeyondFrame(const WeightChart& chart) {
    return WeightValueRoom(chart) + 2 * Gap;
}

std::pair<const PlacedText*, const PlacedText*> UpperAndLowerTexts(const WeightMarker& marker) {
    if (marker.yMax <= marker.yMin)
        return {&marker.maxText, &marker.minText};
    return {&marker.minText, &marker.maxText};
}

std::array<WeightLabelPlaces, 12> PlaceWeightLabels(const WeightChart& chart,
                                                    const std::array<WeightLabelSizes, 12>& sizes,
                                                    double beyondFrame) {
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
    const std::array<WeightLabelBox, 12> valueBoxes = PlaceWeightValues(chart, values, placed, beyondFrame);
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i].value = valueBoxes[i];
    return places;
}

std::array<WeightLabelBox, 12> PlaceWeightValues(const WeightChart& chart,
                                                 const std::array<TextSize, 12>& values,
                                                 std::vector<WeightLabelBox> standing, double beyondFrame) {
    const double half = chart.columnWidth / 2.0;
    const std::vector<double> lines = Lines(chart);
    std::vector<WeightLabelBox>& placed = standing;
    std::array<WeightLabelBox, 12> boxes{};
    // The bars with their marks, the ticks and the markers of every column, which no value may
    // cover; other figures it keeps a space away from.
    std::vector<WeightLabelBox> shapes;
    for (const WeightMarker& m : chart.markers) {
        const double top = std::min(m.yMax, m.yMin);
        shapes.push_back({m.centre - MarkReach, top, 2 * MarkReach, std::abs(m.yMax - m.yMin), 1});
        shapes.push_back({m.centre - 1, chart.frameBottom - TickHeight, 2, TickHeight, 1});
        shapes.push_back({m.centre - chart.markerHalf, m.yValue - chart.markerHalf, 2 * chart.markerHalf,
                          2 * chart.markerHalf, 1});
    }

    // The values: beside their marker (right of it, or left where the right leaves too little
    // room), the middle level with it, else at the nearest height where they cross no line and
    // cover nothing placed before.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const WeightMarker& marker = chart.markers[i];
        const double c = marker.centre;
        // The last column's value stands right of its marker inside the frame where it fits whole;
        // else, where the picture leaves room right of the frame, wholly beyond the frame's line
        // (never across it), set no larger than the other columns set the same text.
        const bool last = c + half >= chart.frameRight;
        WeightLabelBox right = Sized(values[i], ColumnRight(chart, c) - (c + ValueIndent));
        right.left = c + ValueIndent;
        if (last && beyondFrame > 0 && right.fontScale < 1) {
            right = Sized(values[i], std::min(WeightValueRoom(chart), beyondFrame - 2 * Gap));
            right.left = chart.frameRight + Gap;
        }
        WeightLabelBox left = Sized(values[i], (c - ValueIndent) - (c - 2 * half + MarkReach + Clearance));
        left.left = c - ValueIndent - left.width;
        // Left of the marker a value reads as the neighbour's figure: only where the picture gives
        // it no room to the right.
        WeightLabelBox box =
            (last && beyondFrame > 0) || right.fontScale >= 0.8 || right.fontScale >= left.fontScale ? right
                                                                                                     : left;
        const double wanted = marker.yValue - box.height / 2;
        std::vector<double> tops{wanted, chart.frameTop + Gap,
                                 chart.frameBottom - TickHeight - Gap - box.height};
        for (double line : lines) {
            tops.push_back(line - Gap - box.height);
            tops.push_back(line + Gap);
        }
        for (const std::vector<WeightLabelBox>* boxesOf : {&placed, &shapes}) {
            for (const WeightLabelBox& other : *boxesOf) {
                tops.push_back(other.top - Clearance - box.height);
                tops.push_back(other.bottom() + Clearance);
            }
        }
        // The box at `top`: inside the frame and crossing no line.
        const auto onFreeGround = [&](double top) -> std::optional<WeightLabelBox> {
            WeightLabelBox candidate = box;
            candidate.top = top;
            if (!FitsInFrame(candidate, chart))
                return std::nullopt;
            for (double line : lines)
                if (candidate.top - Gap / 2 < line && line < candidate.bottom() + Gap / 2)
                    return std::nullopt;
            return candidate;
        };
        const auto clear = [&](double top) {
            const std::optional<WeightLabelBox> free = onFreeGround(top);
            if (!free)
                return false;
            const WeightLabelBox& candidate = *free;
            // Figures keep a space between them and from the bars, so that two never read as one.
            // (A twip less, for the rounding of the places computed at that distance.)
            const WeightLabelBox spaced = Grown(candidate, TextGap - 1, Clearance - 1);
            const WeightLabelBox cleared = Grown(candidate, Clearance - 1, Clearance - 1);
            return std::none_of(placed.begin(), placed.end(),
                                [&](const WeightLabelBox& other) { return Overlap(spaced, other); }) &&
                   std::none_of(shapes.begin(), shapes.end(),
                                [&](const WeightLabelBox& other) { return Overlap(cleared, other); });
        };
        std::optional<double> best;
        for (double top : tops)
            if (clear(top) && (!best || std::abs(top - wanted) < std::abs(*best - wanted)))
                best = top;
        // Where no height keeps every space, the nearest that at least crosses no line and covers
        // nothing: a value over a strong line reads as struck through.
        const auto uncovered = [&](double top) {
            const std::optional<WeightLabelBox> free = onFreeGround(top);
            if (!free)
                return false;
            const WeightLabelBox& candidate = *free;
            const auto covers = [&](const WeightLabelBox& other) { return Overlap(candidate, other); };
            return std::none_of(placed.begin(), placed.end(), covers) &&
                   std::none_of(shapes.begin(), shapes.end(), covers);
        };
        if (!best)
            for (double top : tops)
                if (uncovered(top) && (!best || std::abs(top - wanted) < std::abs(*best - wanted)))
                    best = top;
        box.top = best.value_or(wanted);
        InFrame(box, chart);
        boxes[i] = box;
        placed.push_back(box);
    }
    return boxes;
}

} // namespace nv
