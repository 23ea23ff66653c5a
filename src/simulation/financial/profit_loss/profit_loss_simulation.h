#pragma once

// The profit-and-loss simulation: eleven income-statement amounts move between their limits.
// Variant 0 ("利益一定") keeps only the combinations whose changes sum to 0, so the profit stays;
// variant 1 ("利益変動") keeps every combination and lets the profit and the taxes change.

#include "model/decimal.h"
#include "model/review_model.h"
#include "model/scores.h"
#include "model/tax_sheet.h"
#include "model/working_data.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/case_scoring.h"
#include "simulation/engine/family_module.h"
#include "simulation/financial/family_common.h"

#include <QString>
#include <QStringList>

#include <array>

namespace nv {

// The summary item each of the eleven rows stands for.
inline constexpr std::array<SummaryItem, SonekiItems> SonekiRowItems{
    siKojidaka,           siKengyoUriage,   siZairyoGaichu,         siKeihiRomu,
    siHankanhi,           siUketoriRisoku,  siSonotaEigyogaiSyueki, siShiharaiRisoku,
    siSonotaEigyogaiHiyo, siTokubetsuRieki, siTokubetsuSonshitsu};

using SonekiDeltas = std::array<Decimal, SonekiItems>;

// Variant 1 keeps every combination, any other variant those whose eleven changes sum to 0.
KeptRule SonekiKeptRule(int variant);

// The apply for the score: sets every summary line the score reads from the workspace's base plus
// the changes, for variant 1 with the two tax passes, and runs CalcYInputs.  Writes the case's
// TaxDelta and ProfitChanged.  The net profit, cash, payables, unpaid taxes and the total of
// liabilities and equity carry the tax change that the case lists (the second pass's), so the
// score is the one the applied data gets.
void SonekiApplyForScore(ScoreWorkspace& ws, const SonekiDeltas& d, int variant, SonekiSimCaseData& out);
// The same from a case record's own changes, and the score: CalcX2(0, 0), CalcY, CaseScore.
double SonekiScoreCase(ScoreWorkspace& ws, SonekiSimCaseData& c, int variant);

// The full apply (the preview of the result window): the working summary from `saved` plus the
// case, with the subtotals and totals in balance; cash and unpaid taxes never end below 0 (the
// shortfall becomes payables, a refund other current assets).  Runs CalcYInputs.
void SonekiApplyCase(const ScoreContext& context, Scores& scores,
                     const std::array<Decimal, SummaryItemCount>& saved, const SonekiSimCaseData& c,
                     int variant);
// Keeping a case: the full apply, then the tax sheet's income table follows the applied net
// profit and the tax is recalculated.
void SonekiKeepCase(const ScoreContext& context, Scores& scores, ZeigakuSheetData& sheet,
                    const TaxRates& rates, const std::array<Decimal, SummaryItemCount>& saved,
                    const SonekiSimCaseData& c, int variant);

// The lines of the case's log entry (after the frame): the name and step line, then one line per
// changed item.
QStringList SonekiLogLines(const SonekiSimSetData& set, const SonekiSimCaseData& c, const QString& simName);

// The label of an item in messages, result columns and the log (string 41351 + item).
QString SonekiItemLabel(int item);

// The start command: lower limits at most the upper ones ("<item>の下限が上限を上回っていま
// す。", the first by item order), every limit back to the current amount when the step is not
// positive, and the count of combinations.
StartResult StartSonekiSimulation(SonekiSimSetData& set);

// Keeping a case on the open data: the log entry (the reverse calculation's log while it runs),
// the full apply, the tax sheet's income table after the applied net profit and the tax
// recalculated, and the flags DataDirty and SimHistoryExists.
void KeepSonekiCase(ReviewModel& model, SimulationState& state, const SonekiSimCaseData& c, int variant,
                    const QString& name);

// The run on the open data, as the other families run: the base copied from the model.
RunVerdict RunSonekiSimulation(const ReviewModel& model, SimulationState& state, const RunSettings& settings);
// A whole run: walk, keep at most 2,000 cases, ask, score and sort.  Writes SonekiSimCases,
// SonekiSimSet.Count and CurScore, and SimCancel.  `base` is the run's copy of the data.
RunVerdict RunSonekiSimulation(SimulationState& state, const ScoreBase& base, const RunSettings& settings);
// The walk alone (for the progress window's counts and the benchmarks).
EnumerationResult WalkSonekiCases(const SonekiSimSetData& set, int variant,
                                  const CancelToken* cancel = nullptr, const ProgressSink& progress = {});
// The ranking: score, then (variant 1) tax change, then the sum of the absolute changes.
void SortSonekiCases(std::vector<SonekiSimCaseData>& cases, std::int64_t count, int variant);

} // namespace nv
