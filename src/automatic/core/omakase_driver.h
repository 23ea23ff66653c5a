#pragma once

// The headless driver of the full-automatic simulation: runs a list of sub-simulation codes on
// the engines (no windows), each on its own lean copy of the simulation settings, several codes at
// a time on the engine's worker threads, and hands back per code what its result window, its
// report and the row application need: the result grid, the rank of the unchanged data, and the
// code's own cases.  The open data is only read.  The reverse calculation runs its codes through
// RunSubSimCode.
//
// The messages a code's run gives (a walk that keeps no case) are held while the codes run on
// other threads and handed over per code (codeEnded) or, without that hook, shown afterwards in
// list order through the message service, so that the user sees them as if the codes had run one
// after another.  Messages of any other thread go through as they always do.

#include "automatic/core/omakase_result_grid.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "automatic/core/sub_simulation_run.h"
#include "model/review_model.h"
#include "platform/message_service.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/odometer.h"
#include "simulation/models/sim_family.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace nv {

// What became of one code.
struct OmakaseCodeRun {
    QString code;
    bool ran = false; // ran to its end: the grid is there (and its file, when files are written)
    // The rank of the unchanged data among its cases, 0 when none is unchanged; nullopt when the
    // code did not run (skipped or cancelled), so that no earlier run's rank stands in for it.
    std::optional<std::int32_t> rank;
    std::optional<OmakaseResultGrid> grid;
    // The simulation state after the code's run: its family's limits and cases (the completed-
    // amount, depreciation and debt-forgiveness rows are applied from here; the P column of any
    // trade is worked out from here).  Null when the code did not run.
    std::shared_ptr<const SimulationState> state;
};

// How far the walk of one code has come: the engine's counts and the code's combinations.
struct OmakaseCodeProgress {
    EnumerationProgress walk;
    std::int64_t combinations = 0;
};

struct OmakaseDriverSettings {
    // Codes run at the same time; 0: one per core.  The results do not depend on it.
    int parallelCodes = 0;
    // The trades (official codes, priority order, at most five) of a completed-amount code.
    std::vector<std::int16_t> kojidakaTrades;
    // Result files: written into `folder` (the work folder when empty) when `writeFiles`.  Every
    // code runs: a file found at a code's name before its run is removed, never read back as if
    // it were this run's result.
    bool writeFiles = true;
    QString folder;
    // Stops every code: the codes not begun do not run, the running ones end as cancelled.
    const CancelToken* cancel = nullptr;
    // The cancel of one code (by list index), its calculation window's Cancel: that code ends
    // without a result and the next one still runs.  Null, or a null token: none.
    std::function<const CancelToken*(std::size_t index)> codeCancel;
    // Called on a code's thread while it walks (about every 30 ms).
    std::function<void(std::size_t index, const OmakaseCodeProgress&)> codeProgress;
    // Called on a code's thread when it has ended (ran, skipped or cancelled), with the
    // messages it gave, in their order; then they are the caller's to show.  Without it they are
    // shown after the last code, in list order.
    std::function<void(std::size_t index, std::vector<MessageRequest> messages)> codeEnded;
};

// The single simulation's family of a financial code's type (its run, cancel question and case
// list); an empty family for the completed-amount codes, which run through their own module.
SimFamily SubSimFamilyModule(SubSimFamily family);

// Whether the calculation window of the code's family asks before it cancels.
bool SubSimCancelAsks(const QString& code);

// The state without any family's cases (the settings and flags only): the cheap start of a code,
// whose run makes room for its own cases.
SimulationState LeanSimulationState(const SimulationSettings& settings);

// Runs one code on its own copy of `state` (best a lean one) (unattended: OmakaseRunning, the code's variant,
// automatic limits).  Thread safe for different copies of the state; the model is only read.
// `progress` hears the walk with the code's combinations.
OmakaseCodeRun RunSubSimCode(const ReviewModel& model, const SimulationState& state, const QString& code,
                             const AppOptionsData& options, const std::vector<std::int16_t>& kojidakaTrades,
                             const CancelToken* cancel = nullptr, int scoringThreads = 1,
                             const std::function<void(const OmakaseCodeProgress&)>& progress = {});

// Runs every code, in list order of the results.  Blocks until every code has ended; the codes
// run on the engine's worker threads, so it may itself be called from a worker of Qt's pool.
std::vector<OmakaseCodeRun> RunOmakaseCodes(const ReviewModel& model, const SimulationState& state,
                                            const std::vector<QString>& codes, const AppOptionsData& options,
                                            const OmakaseDriverSettings& settings = {});

// The settings records a run leaves in the program: each family's record as the last of its codes
// in `runs` (list order) left it, the automatic limits, count and rank included, with that code's
// cases.  Families without a code that ran keep theirs.
void KeepOmakaseRecords(SimulationState& state, const std::vector<OmakaseCodeRun>& runs);

// The P columns of a run's t, s, g and d codes, worked out once per (code, trade) and kept.
class OmakasePCache {
public:
    // The column of `run` for trade slot `trade`; computed on first use.
    const SubSimPColumn& column(const ReviewModel& model, const OmakaseCodeRun& run, int trade);
    void clear();

private:
    std::mutex m_mutex;
    std::map<std::pair<QString, int>, SubSimPColumn> m_columns;
};

} // namespace nv
