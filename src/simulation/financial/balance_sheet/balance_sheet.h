#pragma once

// Balance sheet: up to twenty-one figures of the balance sheet vary on one step grid.  Variant 0
// keeps the combinations that leave the sheet in balance (the liability and equity side moves as
// the asset side); variant 1 discounts notes: a change of the discounted notes moves that amount
// between notes receivable and cash, neither of which may turn negative.  No tax changes.  At
// most 2,000 cases.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/simulation_bases.h"
#include "simulation/financial/family_common.h"

#include <QString>
#include <QStringList>

#include <array>

namespace nv {

// Rows 0 to 6 are assets, 7 to 19 liabilities and equity, 20 the discounted notes (neither side);
// their summary items are TaisyakuRowItems.

// The row labels (messages, result columns, log).
QString TaisyakuRowLabel(int row);

// The start command: lower limits at most the upper ones, limits back to the current amounts
// when the step is not positive, in variant 1 the discounting checks against the current notes
// and cash, and the count of combinations.
StartResult StartTaisyakuSimulation(TaisyakuSimSetData& set, int variant);

// The kept rule of a variant over the changes in grid units (variant 1 rewrites the changes of
// cash and notes).
KeptRule TaisyakuRule(int variant, const OdometerGrid& grid);

// The apply of a case from the saved figures s: every row's item, the subtotals and the five
// totals, and the unappropriated profit carried through the profit and loss and the
// appropriation.  Every other item is put back to s.
void ApplyTaisyakuFigures(SummaryFigures& w, const SummaryFigures& s,
                          const std::array<Decimal, TaisyakuItems>& d);

std::array<Decimal, TaisyakuItems> TaisyakuDeltas(const TaisyakuSimCaseData& c);

RunVerdict RunTaisyakuSimulation(const ReviewModel& model, SimulationState& state,
                                 const RunSettings& settings);

QStringList TaisyakuLogLines(const TaisyakuSimSetData& set, const TaisyakuSimCaseData& c,
                             const QString& name);

// Keeping a case: log entry, apply, taxes and Y inputs recomputed from the kept data (the tax
// sheet's income table is not touched), the data marked changed.
void KeepTaisyakuCase(ReviewModel& model, SimulationState& state, const TaisyakuSimCaseData& c,
                      const QString& name);

} // namespace nv
