#pragma once

// How the switch of the staff counts' average (StaffAverage) is read: 1 is the count at the review
// date; 2, and any other value (0 in a file that never set it), the average of two periods.  Every
// score, heading, tick and printed mark reads the switch through this one rule.

#include "model/review_records.h"

namespace nv {

inline bool IsTwoPeriodStaffAverage(int staffAverage) {
    return staffAverage != 1;
}

inline bool IsTwoPeriodStaffAverage(const ShinsaBaseData& base) {
    return IsTwoPeriodStaffAverage(base.StaffAverage);
}

} // namespace nv
