#pragma once

// Profit appropriation: how the period's profit is appropriated.  A case may only move money
// between the dividends and bonuses (item 6) and the profit carried forward (item 8), and may
// change the dividends out of other capital surplus (item 9); the dividends together must stay
// below the distributable amount.  The tax changes through the retained-earnings tax.  At most
// 2,000 cases; run only from its input window.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/financial/family_common.h"

#include <QString>
#include <QStringList>

namespace nv {

// The label of an item in messages and the log (a single blank where the item has none).
QString RiekiItemLabel(int item);

// The positive valuation differences deducted from the distributable amount: the land
// revaluation and the securities valuation differences, each when above 0.
Decimal RiekiHyokaSagaku(const SummaryFigures& w);

// The distributable amount from the working summary, the interim dividend of the period and the
// valuation differences; never below 0.
Decimal CalcHaitouKanou(const SummaryFigures& w, const Decimal& interimDividend, const Decimal& hyokaSagaku);

// The input window's set-up: the ten current values from the working summary (whole thousands),
// every limit at its current value, the valuation differences and the distributable amount.
void SetRiekiBase(RiekiSimSetData& set, const ReviewModel& model);

// The start command: lower limits at most the upper ones, the dividends out of capital surplus
// within the other capital surplus and both dividends within the distributable amount, limits
// back to the current values when the step is not positive, the count of combinations.
StartResult StartRiekiSimulation(RiekiSimSetData& set, const SummaryFigures& w);

// The apply of a case from the saved figures s (d6, d8, d9 its changes, t its tax change): the
// appropriation lines, the profits and equity by -t, the unpaid taxes by t (a refund beyond them
// is another current asset), the totals in balance.  Every other item is put back to s.
void ApplyRiekiFigures(SummaryFigures& w, const SummaryFigures& s, const Decimal& d6, const Decimal& d8,
                       const Decimal& d9, const Decimal& t);

// The score apply: the tax with the retained income lowered by the dividend increase (stored
// into TaxDelta), the apply and the Y inputs.
void ApplyRiekiForScore(ScoreWorkspace& ws, RiekiSimCaseData& c);

RunVerdict RunRiekiSimulation(const ReviewModel& model, SimulationState& state, const RunSettings& settings);

// The lines of the log entry after its frame; `name` is the sub-simulation's name.
QStringList RiekiLogLines(const RiekiSimSetData& set, const RiekiSimCaseData& c, const QString& name);

// Keeping a case: log entry, apply, the income table with the net profit, the tax change and
// the dividend increase paid out, the taxes and Y inputs recomputed, the data marked changed.
void KeepRiekiCase(ReviewModel& model, SimulationState& state, const RiekiSimCaseData& c,
                   const QString& name);

} // namespace nv
