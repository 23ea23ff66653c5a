#pragma once

// How the switch of the completed-amount average (X1Average) is read: only 2 means the three-year
// average; 1, and any other value (0 in a file that never set it), the two-year average.  Every
// score, heading, tick and amount reads the switch through this one rule.

#include "model/review_records.h"

namespace nv {

inline bool IsThreeYearAverage(int x1Average) {
    return x1Average == 2;
}

inline bool IsThreeYearAverage(const ShinsaData& shinsa) {
    return IsThreeYearAverage(shinsa.X1Average);
}

} // namespace nv
