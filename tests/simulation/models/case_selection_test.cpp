// The reverse calculation's pick of the case nearest a target P over the case rows in rank order.
#include "simulation/models/case_selection.h"

#include <gtest/gtest.h>

#include <vector>

using namespace nv;

namespace {

// One pick: the P of each case row in rank order, empty where it cannot be read, then the target
// and the present P, and last the expected result. A row of -1 means that nothing was chosen.
struct PickCase {
    const char* what;
    std::vector<std::optional<int>> p;
    int target;
    int now;
    int row;
    bool found;
    int findP;
};

} // namespace

// A target above the present P counts as raising, anything else as lowering. Raising to 700 over
// 720, 710, 690 stops at 710, the last row still at or above the target; lowering takes the first
// row at or below it.
TEST(GyakusanSelectTest, PicksTheNearestCaseOnTheSideOfTheTarget) {
    const std::optional<int> unreadable;
    const PickCase cases[] = {
        {"raising: the lowest P not below the target", {720, 710, 690}, 700, 650, 1, true, 710},
        {"raising, none reaches: the first row, missed", {690, 680}, 700, 650, 0, false, 690},
        {"raising, all reach: the last row", {760, 740, 730}, 700, 650, 2, true, 730},
        {"lowering, none reaches: the last row, missed", {640, 620, 610}, 600, 650, 2, false, 610},
        {"lowering: the highest P not above the target", {640, 610, 590, 580}, 600, 650, 2, true, 590},
        {"lowering, all at or below: the first row", {590, 580}, 600, 650, 0, true, 590},
        {"an equal P wins, the highest ranked", {705, 700, 700, 690}, 700, 650, 1, true, 700},
        {"an equal P wins when lowering too", {640, 600, 600}, 600, 650, 1, true, 600},
        {"target equal to now P scans downward", {660, 655, 640}, 650, 650, 1, true, 655},
        {"an unreadable P counts as the row before", {720, unreadable, 690}, 700, 650, 1, true, 720},
        {"one row below the target when raising", {690}, 700, 650, 0, false, 690},
        {"no case rows: nothing chosen", {}, 700, 650, -1, false, 0},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.what);
        const GyakusanPick pick = GyakusanSelect(c.p, c.target, c.now);
        EXPECT_EQ(pick.row, c.row);
        // A miss still reports a row and its P, so found is what tells it from a hit.
        EXPECT_EQ(pick.found, c.found);
        EXPECT_EQ(pick.findP, c.findP);
    }
}
