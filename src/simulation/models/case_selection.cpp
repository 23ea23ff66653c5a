#include "simulation/models/case_selection.h"

#include <vector>

namespace nv {

bool KeepListedCase(const SimCaseList& list, int row, const SimChoice& choice, const CaseApplier& apply) {
    if (row < 0 || row >= list.rowCount() || !list.family().cases.keep)
        return false;
    const std::int64_t c = list.caseOfRow(row);
    const SimCaseAccess& a = list.family().cases;
    apply([&a, c, &choice](ReviewModel& model, SimulationState& s) { a.keep(model, s, c, choice); });
    return true;
}

GyakusanPick GyakusanSelect(std::span<const std::optional<int>> rowP, int targetP, int nowP) {
    GyakusanPick pick;
    const int n = static_cast<int>(rowP.size());
    if (n == 0)
        return pick;
    // A P that cannot be read counts as the row before it (the first row as 0).
    std::vector<int> p(static_cast<std::size_t>(n));
    int previous = 0;
    for (int r = 0; r < n; ++r) {
        if (rowP[static_cast<std::size_t>(r)])
            previous = *rowP[static_cast<std::size_t>(r)];
        p[static_cast<std::size_t>(r)] = previous;
    }
    const auto P = [&](int r) { return p[static_cast<std::size_t>(r)]; };
    const auto choose = [&](int r) {
        pick.row = r;
        pick.findP = P(r);
    };
    for (int r = 0; r < n; ++r)
        if (P(r) == targetP) {
            pick.found = true;
            choose(r);
            return pick;
        }
    if (targetP < nowP) {
        // From the last row upward: the last row of the first run at or below the target.
        for (int r = n - 1; r >= 0; --r) {
            if (P(r) <= targetP) {
                pick.found = true;
                if (r == 0)
                    choose(0);
            } else if (pick.found) {
                choose(r + 1);
                break;
            } else if (r == 0) {
                choose(n - 1);
            }
        }
    } else {
        // From the first row downward: the last row of the first run at or above the target.
        for (int r = 0; r < n; ++r) {
            if (P(r) >= targetP) {
                pick.found = true;
                if (r == n - 1)
                    choose(n - 1);
            } else if (pick.found) {
                choose(r - 1);
                break;
            } else if (r == n - 1) {
                choose(0);
            }
        }
    }
    return pick;
}

GyakusanPick GyakusanSelectAndKeep(const SimCaseList& list, const SimChoice& choice, int targetP, int nowP,
                                   const CaseApplier& apply) {
    std::vector<std::optional<int>> rowP(static_cast<std::size_t>(list.rowCount()));
    for (int r = 0; r < list.rowCount(); ++r)
        rowP[static_cast<std::size_t>(r)] = list.p(r);
    const GyakusanPick pick = GyakusanSelect(rowP, targetP, nowP);
    if (pick.row >= 0)
        KeepListedCase(list, pick.row, choice, apply);
    return pick;
}

} // namespace nv
