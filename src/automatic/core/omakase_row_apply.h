#pragma once

// Puts one row of a full-automatic result onto the working data.  The model holds the unchanged
// data when it is called (the Session's preview starts from it every time): its working summary
// and tax total are the base the changes are added to.  Balance-sheet and profit-and-loss rows
// are read back from the code's grid through its row mask, since several codes of those families
// share one list; completed-amount, depreciation and debt-forgiveness rows come from the code's
// own cases.  Every application ends with the Y inputs rebuilt, and keeps total assets equal to
// total liabilities and equity.

#include "automatic/core/omakase_driver.h"
#include "model/review_model.h"

#include <cstdint>

namespace nv {

// The amount in a grid cell as the grid reads it ("+1,234" is 1234); 0 for an empty cell or one
// that is not a number.
Decimal GridCellAmount(const OmakaseResultGrid& grid, std::int32_t row, std::int32_t col);

// The case of a grid row (rank in column 0, a leading "*" left out) as a case index from 0;
// nullopt for a fixed row, a row whose score column is empty, or a rank that is not a number.
std::optional<std::int32_t> OmakaseCaseOfRow(const OmakaseResultGrid& grid, std::int32_t row);

// The five applications; `caseIndex` counts from 0.  Best effort: a case outside the cases
// leaves the data as it is, an unreadable cell counts as 0.
void ApplyTaisyakuRow(ReviewModel& model, const OmakaseResultGrid& grid, std::int32_t caseIndex,
                      const std::vector<bool>& mask, bool rankView);
// A cost change (variant 1) books the case's own tax change `taxChange`, the one its P was
// listed with; without it, the change in the grid's tax column.
void ApplySonekiRow(ReviewModel& model, const OmakaseResultGrid& grid, std::int32_t caseIndex, int variant,
                    const std::vector<bool>& mask, bool rankView,
                    const std::optional<Decimal>& taxChange = std::nullopt);
void ApplyKojidakaRow(ReviewModel& model, const SimulationState& codeState, std::int32_t caseIndex);
void ApplySyokyakuRow(ReviewModel& model, const SimulationState& codeState, std::int32_t caseIndex);
void ApplySaimuRow(ReviewModel& model, const SimulationState& codeState, std::int32_t caseIndex);

// The application of a code's row by the code's family; false when nothing could be applied
// (no grid, no cases kept for the family).
bool ApplyOmakaseRow(ReviewModel& model, const OmakaseCodeRun& run, std::int32_t caseIndex, bool rankView);

} // namespace nv
