#pragma once

// Printed pages 5 and 6 of the result notice on A4 landscape: the twelve management indicators
// between their limits (in their own units or in points of P) with the page's table, and the radar
// chart of their achievement rates with its table.  The charts take their geometry from the
// screen pages' models and the chart geometry routines; the tables copy the screen pages' grids.

#include "notice/print/notice_print_pages.h"

namespace nv {

// Page 5's height (report twips) of a height of the screen's weight chart (twips below its zero
// line, 500 to ten points): 74 mm is 0 points and 11 mm are ten points.
double WeightPrintY(double chartY);

// Page 6's factor of the outer radius for an achievement rate in percent: -50 lies on the centre,
// 150 on the outer ring.  A rate beyond the scale is held at its end, as on the window: above 150
// on the outer ring (the table beside the chart gives the true value), below -50 on the centre (a
// negative factor would put it on the opposite spoke).
inline constexpr double RadarPrintLargestRate = 150;
double RadarPrintFactor(double rate);

// Page 6's centre and outer radius, millimetres.
inline constexpr double RadarCentreXMm = 74;
inline constexpr double RadarCentreYMm = 94;
inline constexpr double RadarRadiusMm = 64;

void PrtWeightPage(PrintCanvas& c, double scale, const NoticePrintData& d);
void PrtRadarPage(PrintCanvas& c, double scale, const NoticePrintData& d);

} // namespace nv
