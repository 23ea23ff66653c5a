#pragma once

// Where the figures of one indicator on the weight chart (page 5) stand once their sizes are
// known: the two limits at the ends of the bar and the current value beside its marker, each kept
// inside the frame, off the zero line and the points grid lines, off the bar and the marker, and
// within the indicator's column.  The painter measures the texts and draws them where this says.

#include "notice/pages/indicator_charts.h"

#include <array>
#include <utility>
#include <vector>

namespace nv {

// A text's box in twips of the chart and the factor its font is set smaller by to fit (1: its
// size as designed).
struct WeightLabelBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double fontScale = 1;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

struct WeightLabelPlaces {
    WeightLabelBox upper; // the text of the limit whose mark stands higher
    WeightLabelBox lower;
    WeightLabelBox value;
};

// The clearance kept between a text and a line, twips.
inline constexpr double WeightLabelGap = 20;
// The space kept between a figure and another figure, or a bar with its marks and its marker:
// as far as the layout sets a limit's figure from its mark, so that two never read as one.
inline constexpr double WeightLabelClearance = 45;

// The sizes of one indicator's texts at their designed font size: the limit texts of the higher
// and the lower mark, and the current value.
struct WeightLabelSizes {
    TextSize upper;
    TextSize lower;
    TextSize value;
};

// Every indicator's texts: the limits first, then the values clear of every limit text (a column's
// limits may reach into its neighbour's) and of each other.
// `beyondFrame`: the room the picture leaves right of the frame (twips); with that room every
// value stands right of its own marker, never over its neighbour's column, and the last one,
// where it does not fit inside the frame, wholly beyond the frame's line.
std::array<WeightLabelPlaces, 12> PlaceWeightLabels(const WeightChart& chart,
                                                    const std::array<WeightLabelSizes, 12>& sizes,
                                                    double beyondFrame = 0);

// The values alone, beside their markers, clear of the lines, of every bar, marker and tick and of
// the boxes of `standing` (texts already placed).
std::array<WeightLabelBox, 12> PlaceWeightValues(const WeightChart& chart,
                                                 const std::array<TextSize, 12>& values,
                                                 std::vector<WeightLabelBox> standing,
                                                 double beyondFrame = 0);

// The width a column's value has beside its marker before it is set smaller (twips).
double WeightValueRoom(const WeightChart& chart);
// The room right of the frame that gives the last column's value the width the others have.
double WeightRoomBeyondFrame(const WeightChart& chart);

// The limit texts of a marker ordered as they stand: the higher mark's first.
std::pair<const PlacedText*, const PlacedText*> UpperAndLowerTexts(const WeightMarker& marker);

} // namespace nv
