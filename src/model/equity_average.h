#pragma once

// How the switch of the equity's average (EquityAverage) is read: only 2 means the average of two
// periods' equity; 1, and any other value (0 in a file that never set it), the equity at the review
// date.  Every score, heading, tick and printed mark reads the switch through this one rule.

#include "model/review_records.h"

namespace nv {

inline bool IsTwoPeriodEquityAverage(int equityAverage) {
    return equityAverage == 2;
}

inline bool IsTwoPeriodEquityAverage(const ShinsaBaseData& base) {
    return IsTwoPeriodEquityAverage(base.EquityAverage);
}

} // namespace nv
