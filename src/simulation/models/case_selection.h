#pragma once

// Choosing and keeping one listed case of a result, without the window: the keep that "適用"
// performs (the family's log entry, full apply, tax sheet and flags, made through the Session's
// apply), and the reverse calculation's pick of the case nearest a target P followed by that same
// keep without a question.  The result window and the reverse run both use these.

#include "simulation/models/case_list.h"

#include <functional>
#include <optional>
#include <span>

namespace nv {

// How a change reaches the user's data: the Session's applyCase (tests may apply in place).
using CaseApplier = std::function<void(const std::function<void(ReviewModel&, SimulationState&)>&)>;

// Keeps listed row `row` of `list` (0-based among the case rows): the family's keep through
// `apply`.  False, and nothing changed, when the row holds no case.
bool KeepListedCase(const SimCaseList& list, int row, const SimChoice& choice, const CaseApplier& apply);

// The outcome of the reverse calculation's pick over the case rows.
struct GyakusanPick {
    int row = -1;       // the chosen row (0-based among the case rows), -1 without case rows
    bool found = false; // IsFindP: the target was reached
    int findP = 0;      // FindP: the P of the chosen row, 0 without case rows
};

// The pick over the P of the case rows in rank order (a P that cannot be read counts as the row
// before it): the first row whose P equals `targetP`; else, lowering P (targetP < nowP), the
// highest P not above the target, and raising P the lowest P not below it; when no row reaches
// the target, the row that comes nearest from the other side, with `found` false.
GyakusanPick GyakusanSelect(std::span<const std::optional<int>> rowP, int targetP, int nowP);

// Sel_Optimum in reverse mode: the pick over the list's P column, then the chosen case kept
// without a question (the family's keep writes to the reverse calculation's log while
// GyakusanRunning is set).  Nothing is kept without case rows.
GyakusanPick GyakusanSelectAndKeep(const SimCaseList& list, const SimChoice& choice, int targetP, int nowP,
                                   const CaseApplier& apply);

} // namespace nv
