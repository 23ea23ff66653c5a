#pragma once

// Debt forgiveness: five debts may each fall from their current amount down to a lower limit by
// a common step; the forgiven amount is booked as a gain (extraordinary gain, or non-operating
// income and so also ordinary profit), raising profit and tax.  Every combination is a case, at
// most 10,000.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/simulation_bases.h"
#include "simulation/financial/family_common.h"

#include <QString>
#include <QStringList>

#include <array>

namespace nv {

// The row captions of the input grid (messages) and the labels of the result columns and log.
QString SaimuRowCaption(int row);
QString SaimuDebtLabel(int row);

// The start command: each lower limit at most its current amount ("<row>の下限が現在値を上回っ
// ています。"), limits back to the current amounts when the step is not positive, and the count of
// combinations, each debt taking the values from its lower limit up to its current amount.
StartResult StartSaimuSimulation(SaimuSimSetData& set);

// The odometer of a run: each debt from its lower limit up to its current amount (the upper
// limits are not used).
std::optional<OdometerGrid> SaimuOdometer(const SaimuSimSetData& set);

// The apply of a case to the working summary from the saved figures s: the debts lowered, the
// gain G = -(sum of the changes) booked (item 55, or items 48 and 54 when `bookNonOperating` is
// 1), the profits moved by G - t, the tax change t in the unpaid taxes (a refund beyond them goes
// to other current assets) and the totals kept in balance.  Every other item is put back to s.
void ApplySaimuFigures(SummaryFigures& w, const SummaryFigures& s,
                       const std::array<Decimal, SaimuItems>& delta, const Decimal& taxDelta,
                       std::int32_t bookNonOperating);

// The case's changes as numbers.
std::array<Decimal, SaimuItems> SaimuDeltas(const SaimuSimCaseData& c);

// The score apply: the gain booked, the tax of the case (stored into its TaxDelta), the apply and
// the Y inputs, on the workspace.
void ApplySaimuForScore(ScoreWorkspace& ws, SaimuSimCaseData& c, std::int32_t bookNonOperating);

// The run: walk, messages, scoring, ranking.  Reads the limits, the step and SimComboCount of the
// state; writes SaimuSimCases, Count, CurScore and SimCancel.  The model is not changed.
RunVerdict RunSaimuSimulation(const ReviewModel& model, SimulationState& state, const RunSettings& settings);

// The lines of the log entry after its frame.
QStringList SaimuLogLines(const SaimuSimSetData& set, const SaimuSimCaseData& c);

// Keeping a case: the log entry (the reverse calculation's log while it runs), the apply on the
// working data, the income table of the tax sheet with the net profit and the tax change, the
// taxes and the Y inputs recomputed, and the data marked changed.
void KeepSaimuCase(ReviewModel& model, SimulationState& state, const SaimuSimCaseData& c);

} // namespace nv
