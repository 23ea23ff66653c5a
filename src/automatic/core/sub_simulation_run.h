#pragma once

// One sub-simulation of the catalogue run unattended on the engines: the automatic limits of its
// code, the count of combinations, the family's run in automatic mode with the code's variant,
// and the result grid the full-automatic result window, its report and the row application read.
// The open data is only read: every code leaves it exactly as it was.
//
// A completed-amount code (k) runs for the trades chosen before in KojidakaSimSet (the trade
// chooser's choice); without them it does not run.

#include "automatic/core/omakase_result_grid.h"
#include "model/company_data.h"
#include "model/rank_tables.h"
#include "model/review_model.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/family_module.h"
#include "simulation/models/result_grid_look.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace nv {

// Steps up to the count: the family record set up with the code's base values and automatic
// limits (limits back to the current values when the step is not positive).  The combinations
// to walk, or nullopt when the code is not run (out of the 32-bit range, an unknown code, a
// family not run here).  Sets SimComboCount.
std::optional<std::int32_t> PrepareSubSimulation(const ReviewModel& model, SimulationState& state,
                                                 const QString& code, const AppOptionsData& options);

// The count alone over the family record as it stands (step and reset included); nullopt beyond
// the 32-bit range.
std::optional<std::int32_t> CountSubSimCombinations(SimulationState& state, const QString& code);

struct SubSimRunResult {
    bool ran = false;                      // the code ran to its end: the grid is there
    std::optional<OmakaseResultGrid> grid; // the result grid, when it ran
    std::int32_t curRank = 0;              // rank of the unchanged data among the cases, 0 none
};

// The whole run of one code without a window.  `settings` gives threads, cancel and progress;
// its variant and automatic mode are those of the code.  The message of a walk that keeps no
// case still goes through the message service.
SubSimRunResult RunSubSimulation(const ReviewModel& model, SimulationState& state, const QString& code,
                                 const AppOptionsData& options, RunSettings settings = {});

// RunSubSimulation, then the grid saved as the code's result file in `folder` (the work folder
// when empty).  True when the code ran and its file was written.
bool RunAndSaveSubSimulation(const ReviewModel& model, SimulationState& state, const QString& code,
                             const AppOptionsData& options, const RunSettings& settings = {},
                             const QString& folder = QString());

// How the grid of `code` is laid out: its family's look (the one its own result window has) for
// the cases `codeState` holds as the code's run left them.  Empty for a code no family runs.
ResultGridLook SubSimResultLook(const ReviewModel& model, const SimulationState& codeState,
                                const QString& code, const AppOptionsData& options);

// The first item column of a t, s, g or d grid: after rank, score change, P and, with RankView,
// the bidding rank.
std::int32_t SubSimItemColumn(bool rankView);

// The construction trade slots the base period applies for, in slot order: the trades whose P a
// full-automatic grid can show.
std::vector<int> AppliedTradeSlots(const CompanyData& company);

// The P column of a t, s, g or d grid for one trade: the unchanged data's P and each case's (by
// case index, nullopt where it cannot be worked out), as the result windows list them.
// `codeState` holds the code's own cases (as its run left them); it is not changed.
struct SubSimPColumn {
    int trade = -1;
    std::optional<int> current;
    std::vector<std::optional<int>> rows;
};
SubSimPColumn ComputeSubSimPColumn(const ReviewModel& model, const SimulationState& codeState,
                                   const QString& code, int trade, int threads = 0);
// Writes the column into the grid (column 2, and the bidding rank into column 3 when `ranks` is
// given); a case whose P is missing repeats the row above.
void WriteSubSimPColumn(OmakaseResultGrid& grid, const SubSimPColumn& column, const RankTables* ranks);

} // namespace nv
