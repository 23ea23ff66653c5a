/*
 * Carries one listed case from a ranked list into the kept data. GyakusanSelectAndKeep gathers the
 * P of the rows, GyakusanSelect reduces them to one row, and KeepListedCase turns that row into
 * its case number and hands the family's keep to the caller's CaseApplier, so the model and state
 * are reached through `apply` alone. The list's fillP has to have run for the wanted trade first,
 * as rows without a P are only filled in from their neighbours.
 */
#include "simulation/models/case_selection.h"

#include "simulation/trade/trade_common.h"

#include <vector>

namespace nv {

bool KeepListedCase(const SimCaseList& list, int row, const SimChoice& choice, const CaseApplier& apply) {
    if (row < 0 || row >= list.rowCount() || !list.family().core.keep)
        return false;
    const std::int64_t c = list.caseOfRow(row);
    const SimFamilyCore& core = list.family().core;
    // `core` and `choice` are captured by reference, so `apply` has to run the function before it
    // returns.
    apply([&core, c, &choice](ReviewModel& model, SimulationState& s) { core.keep(model, s, c, choice); });
    return true;
}

GyakusanPick GyakusanSelect(std::span<const std::optional<int>> rowP, int targetP, int nowP) {
    // A P that cannot be read counts as the row before it (the first row as 0); the pick itself is
    // the one the trade simulations' reverse mode makes.
    std::vector<std::int32_t> p(rowP.size());
    std::int32_t previous = 0;
    for (std::size_t r = 0; r < rowP.size(); ++r) {
        if (rowP[r])
            previous = *rowP[r];
        // P values of none, 520, none, 480 reach the picker as 0, 520, 520, 480.
        p[r] = previous;
    }
    const TargetPick found = PickRowForTargetP(p, targetP, nowP);
    GyakusanPick pick;
    pick.row = static_cast<int>(found.row);
    pick.found = found.found;
    pick.findP = found.p;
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
