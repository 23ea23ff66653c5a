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

// The space a value keeps from the frame's lines (twips): their ink and air beyond it.
inline constexpr double WeightFrameClearance = 45;
// How far the near edge of a value stands from its marker's centre, and how far its middle may
// move up or down from its marker's (a share of its height) to keep clear of its neighbours.
inline constexpr double WeightValueIndent = 145;
inline constexpr double WeightValueReach = 1.0;
inline constexpr double WeightValueAnywhere = 1e9;
// A bar's limit marks reach this far to each side of its column's centre, the bar itself this far.
inline constexpr double WeightMarkReach = 100;
inline constexpr double WeightBarHalf = 30;

// How the current values may stand: the one rule of the window and the printed page.
struct WeightValueRule {
    // The room the picture or the paper leaves right of the frame (twips), where the last column's
    // value stands, wholly beyond the frame's line, when it does not fit inside.
    double beyondFrame = 0;
    // Every value at its designed size (the window); else a value wider than the room beside its
    // marker is set smaller to fit it (the printed page's narrower columns).
    bool oneSize = false;
    // How far the near edge of a value stands from its marker's centre.
    double indent = WeightValueIndent;
    // How far (in lines) a value's middle may leave its marker's to stand clear of its neighbours
    // before it is set at the nearest free height wherever that is.
    double reach = WeightValueAnywhere;
    // How far to each side of its column's centre a bar keeps a value off along its whole length:
    // as far as its limit marks reach, or only its own width (the marks, at its ends, are shapes
    // of their own).
    double barHalf = WeightMarkReach;
    // The space the last column's value keeps beyond the frame from the frame's line and from the
    // rule that ends the room (on paper the millimetre every figure keeps from a rule).
    double beyondClearance = WeightFrameClearance;
};

// Every indicator's texts: the limits first, then the values clear of every limit text (a column's
// limits may reach into its neighbour's) and of each other.
// `beyondFrame`: the room the picture leaves right of the frame (twips); with that room every
// value stands right of its own marker, never over its neighbour's column, and the last one,
// where it does not fit inside the frame, wholly beyond the frame's line.
std::array<WeightLabelPlaces, 12> PlaceWeightLabels(const WeightChart& chart,
                                                    const std::array<WeightLabelSizes, 12>& sizes,
                                                    double beyondFrame = 0);
std::array<WeightLabelPlaces, 12> PlaceWeightLabels(const WeightChart& chart,
                                                    const std::array<WeightLabelSizes, 12>& sizes,
                                                    const WeightValueRule& rule);

// The values alone, each beside its own marker (its near edge next to the marker, level with it
// within a line), clear of the frame and the lines, of every bar, mark, marker and tick and of the
// boxes of `standing` (texts already placed).
std::array<WeightLabelBox, 12> PlaceWeightValues(const WeightChart& chart,
                                                 const std::array<TextSize, 12>& values,
                                                 std::vector<WeightLabelBox> standing,
                                                 const WeightValueRule& rule = {});

// The width a column's value has beside its marker before it is set smaller (twips).
double WeightValueRoom(const WeightChart& chart);
// The room right of the frame that gives the last column's value the width the others have.
double WeightRoomBeyondFrame(const WeightChart& chart);

// The limit texts of a marker ordered as they stand: the higher mark's first.
std::pair<const PlacedText*, const PlacedText*> UpperAndLowerTexts(const WeightMarker& marker);

} // namespace nv
