#pragma once

// The headless driver of the full-automatic simulation: runs a list of sub-simulation codes on
// the engines (no windows), each on its own copy of the simulation state, several codes at a
// time on the cores, and hands back per code what its result window, its report and the row
// application need: the result grid, the rank of the unchanged data, and the code's own cases.
// The open data is only read.  The reverse calculation runs its codes through RunSubSimCode.
//
// The messages a code's run gives (a walk that keeps no case) are held while the codes run on
// other threads and shown afterwards in list order through the message service, so that the
// user sees them as if the codes had run one after another.

#include "automatic/core/omakase_result_grid.h"
#include "automatic/core/sub_simulation_run.h"
#include "model/review_model.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/odometer.h"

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

struct OmakaseDriverSettings {
    // Codes run at the same time; 0: one per core.  The results do not depend on it.
    int parallelCodes = 0;
    // The trades (official codes, priority order, at most five) of a completed-amount code.
    std::vector<std::int16_t> kojidakaTrades;
    // Result files: written into `folder` (the work folder when empty) when `writeFiles`; a code
    // whose file exists already is not run again (its grid is read back).
    bool writeFiles = true;
    QString folder;
    const CancelToken* cancel = nullptr;
    // Called on the calling thread after each code has finished (codes done, codes in all).
    std::function<void(int done, int total)> progress;
};

// The state without any family's cases (the settings and flags only): the cheap start of a code,
// whose run makes room for its own cases.
SimulationState LeanSimulationState(const SimulationState& state);

// Runs one code on its own copy of `state` (best a lean one) (unattended: OmakaseRunning, the code's variant,
// automatic limits).  Thread safe for different copies of the state; the model is only read.
OmakaseCodeRun RunSubSimCode(const ReviewModel& model, const SimulationState& state, const QString& code,
                             const AppOptionsData& options, const std::vector<std::int16_t>& kojidakaTrades,
                             const CancelToken* cancel = nullptr, int scoringThreads = 1);

// Runs every code, in list order of the results.
std::vector<OmakaseCodeRun> RunOmakaseCodes(const ReviewModel& model, const SimulationState& state,
                                            const std::vector<QString>& codes, const AppOptionsData& options,
                                            const OmakaseDriverSettings& settings = {});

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
