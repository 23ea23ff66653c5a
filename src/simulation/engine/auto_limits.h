#pragma once

// The automatic limits: for a sub-simulation, the step and the limits of exactly the rows that
// move, so that the walk covers sensible moves.  Every statement is best effort: one that fails
// (a figure that is not a number, an option of 0) is skipped and the next runs.  Also the cost
// composition of the completed-amount simulation and the employee-count cases.

#include "model/scores.h"
#include "model/working_data.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"

#include <QString>

namespace nv {

// Keys "t0001" to "t0016" (not t0007, t0009, t0010): sets the limits and returns true; any other
// key returns false and changes nothing.  Does not set SimRunDone.
bool SetTaisyakuAutoRange(TaisyakuSimSetData& set, const QString& key, const WorkingData& work,
                          const AppOptionsData& options);
// Keys "s0001" to "s0009", "s1001" and "s1002": sets the limits and SimRunDone; any other key
// changes nothing.
void SetSonekiAutoRange(SimulationState& state, const QString& key, const WorkingData& work,
                        const AppOptionsData& options);

// Depreciation: shares the depreciation amount over the four cost rows; sets SimRunDone.
void SetSyokyakuAutoRange(SimulationState& state, const AppOptionsData& options);
// Debt forgiveness: lower limits on the grid down to 0, upper limits five times the debt; sets
// SimRunDone.
void SetSaimuAutoRange(SimulationState& state, const AppOptionsData& options);
// Completed amounts: about 70 % to 130 % of each chosen trade's amount.
void SetKojidakaAutoRange(SimulationState& state, const WorkingData& work, const AppOptionsData& options);
// Employee count: from the current count up by a fifth; sets SimRunDone.
void SetSyokuinAutoRange(SimulationState& state, const WorkingData& work);
// The cost composition of a change of the completed amount, in percent.
void SetKojidakaCostRatio(KojidakaSimSetData& set, const WorkingData& work);
// The cases of the employee-count simulation for the counts Lower .. Lower + Count - 1, scored by
// 0.1 X2 of the context's data with the count changed (the Y inputs built from that data first),
// sorted (score, then the smaller change) and ranked.  Leaves X2 as computed for the last count
// tried.
void CalcSyokuinSimCases(SimulationState& state, const ScoreContext& context, Scores& scores);

} // namespace nv
