#pragma once

// Fixed-asset sale selection: every subset of up to ten candidate assets is one case; the proceeds
// of a subset repay the loans and go to cash in the order of priority the user sets (a loan at
// most up to its balance, cash takes the rest).  The cases are applied by the sale apply of the
// fixed-asset sale.  No cap (at most 1,024 cases); run only from its input window.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/financial/family_common.h"

#include <QString>
#include <QStringList>

#include <array>

namespace nv {

// The balances the selection repays: taken from the working summary when its window opens and
// held by the selection itself, apart from the repayment rows of the sale simulation (which that
// simulation's window rewrites when it opens).
struct KoteiSelBalances {
    Decimal cash;
    Decimal shortTerm;
    Decimal longTerm;
};
KoteiSelBalances KoteiSelBalancesOf(const WorkingData& work);

// The start command: the ticked assets become the candidates (in asset order; amounts never
// entered count as 0), at least one, book values at most the fixed assets; the count 2^n.
StartResult StartKoteiSelSimulation(KoteiSimSetData& set, const std::array<bool, KoteiAssets>& ticked,
                                    const Decimal& fixedAssets);

// The case of one subset: `sold[j]` for candidate j.  Sold flags by asset, the fixed assets down
// by the book values, the net gain as extraordinary gain (or loss), the proceeds used by
// RepayOrder.
KoteiSimCaseData KoteiSelCase(const KoteiSimSetData& set, const KoteiSelBalances& balances,
                              const std::array<bool, KoteiAssets>& sold);

RunVerdict RunKoteiSelSimulation(const ReviewModel& model, SimulationState& state,
                                 const KoteiSelBalances& balances, const RunSettings& settings);

QStringList KoteiSelLogLines(const KoteiSimSetData& set, const KoteiSimCaseData& c);

// Keeping a case: log entry, the sold assets taken out of the table (the other candidates stay),
// the sale apply, the income table, taxes and Y inputs, the data marked changed.
void KeepKoteiSelCase(ReviewModel& model, SimulationState& state, const KoteiSimCaseData& c);

} // namespace nv
