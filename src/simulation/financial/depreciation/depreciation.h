#pragma once

// Depreciation: the period's depreciation is booked across four cost items; a case moves the
// depreciation share of each between a lower and an upper limit, changing costs, profits, fixed
// assets and the tax (through the profit and through the depreciation above the tax limit, which
// the tax adds back).  A case may not raise depreciation by more than the fixed assets; at most
// 2,000 cases.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/simulation_bases.h"
#include "simulation/financial/family_common.h"

#include <QString>
#include <QStringList>

#include <array>

namespace nv {

// Rows 0 to 3 are the cost items that hold depreciation, row 4 the period's depreciation
// (SyokyakuBaseItems).
inline constexpr std::size_t SyokyakuCostRows = 4;

// The row labels (input grid, result columns and log).
QString SyokyakuRowLabel(int row);

// The start command: each lower limit at most its upper limit ("<row>の下限が上限を上回っていま
// す。"), every limit back to the current share when the step is not positive, and the count of
// combinations over rows 0 to 3.
StartResult StartSyokyakuSimulation(SyokyakuSimSetData& set);

// The depreciation above the tax limit, in yen: 1000 x - limit (whole yen when `whole`), or 0
// when that is negative.  x in thousand yen, the limit in yen.
Decimal ExcessDepreciation(const Decimal& depreciation, const Decimal& limitYen, bool whole = true);

// The changes of a case (rows 0 to 3; the total is their sum).
std::array<Decimal, SyokyakuCostRows> SyokyakuDeltas(const SyokyakuSimCaseData& c);

// The apply of a case from the saved figures s: costs up, the profits below them down, fixed
// assets down by the whole change, the tax change t in the unpaid taxes (a refund beyond them is
// another current asset), totals in balance.  Every other item is put back to s.
void ApplySyokyakuFigures(SummaryFigures& w, const SummaryFigures& s,
                          const std::array<Decimal, SyokyakuCostRows>& delta, const Decimal& taxDelta);

// The score apply: the tax of the case with the profit change and the change of the excess
// depreciation (stored into TaxDelta; Delta(4) set to the sum), the apply and the Y inputs.
void ApplySyokyakuForScore(ScoreWorkspace& ws, SyokyakuSimCaseData& c);

RunVerdict RunSyokyakuSimulation(const ReviewModel& model, SimulationState& state,
                                 const RunSettings& settings);

// The lines of the log entry after its frame (the depreciation shares before the apply).
QStringList SyokyakuLogLines(const SyokyakuSimSetData& set, const ZeigakuSheetData& sheet,
                             const SyokyakuSimCaseData& c);

// Keeping a case: log entry, apply, the shares of the record moved to the kept split, the income
// table with the net profit, the tax change and the change of the excess depreciation, the taxes
// and the Y inputs recomputed, the data marked changed.
void KeepSyokyakuCase(ReviewModel& model, SimulationState& state, const SyokyakuSimCaseData& c);

} // namespace nv
