// Speed of the full-automatic simulation "all" (every code of the catalogue) on the sample
// company: the driver on the engines, several codes at a time, with the options a fresh
// installation of the program loads (its step fineness and automatic limits), so that the codes
// keep the cases a user sees.  The end to end figure, from the command to the painted result
// window, is BM_OmakaseEndToEnd in the window benchmarks.

#include "automatic/core/omakase_driver.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "model/hyoten_loader.h"
#include "model/review_model.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

using namespace nv;

struct SampleOmakase {
    ReviewModel model;
    SimulationState state;
    AppOptionsData options;
    std::vector<std::int16_t> trades;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    bool ready = false;

    SampleOmakase() {
        // The settings of a fresh installation, never the user's own.
        test::installIsolatedEnvironment();
        messages.setDefaultAnswer(Answer::OK);
        const QString folder =
            QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
        model.tables.UseTables2006 = Tables2006;
        ready =
            LoadHyotenTables(model.tables, folder) &&
            test::OpenPreparedCompany(QStringLiteral(NV_SOURCE_DIR "/data/sample/sample-company.tdf"), model);
        AppSettings settings;
        LoadSettings(settings); // as the program loads them
        options = settings.AppOptions;
        // The trade chooser's choice: every applied trade, at most five.
        trades = AppliedTradeCodes(*model.data);
        if (trades.size() > 5)
            trades.resize(5);
    }
};

// The case rows of every code of "all" on the sample with the options of a fresh installation
// (the rows of the unchanged data alone would be 28).
constexpr std::int64_t OmakaseAllKeptRows = 14423;

std::int64_t KeptRows(const std::vector<OmakaseCodeRun>& runs) {
    std::int64_t rows = 0;
    for (const OmakaseCodeRun& run : runs)
        if (run.grid)
            rows += run.grid->rows - run.grid->fixedRows;
    return rows;
}

void BM_OmakaseAllEngines(benchmark::State& state) {
    static SampleOmakase sample;
    if (!sample.ready) {
        state.SkipWithError("the sample company or the scoring tables could not be read");
        return;
    }
    OmakaseDriverSettings settings;
    settings.parallelCodes = static_cast<int>(state.range(0));
    settings.kojidakaTrades = sample.trades;
    settings.writeFiles = false;
    const std::vector<QString> codes = OmakaseCodes(OmakaseTargetAll);
    std::int64_t kept = 0;
    for (auto _ : state) {
        std::vector<OmakaseCodeRun> runs =
            RunOmakaseCodes(sample.model, sample.state, codes, sample.options, settings);
        kept = KeptRows(runs);
        benchmark::DoNotOptimize(runs);
    }
    state.counters["kept"] = static_cast<double>(kept);
    if (kept != OmakaseAllKeptRows)
        state.SkipWithError("the codes did not keep the cases of the program's options");
}
BENCHMARK(BM_OmakaseAllEngines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One code at a time on one core, to see where the time goes.
void BM_OmakaseCode(benchmark::State& state) {
    static SampleOmakase sample;
    if (!sample.ready) {
        state.SkipWithError("the sample company or the scoring tables could not be read");
        return;
    }
    const std::vector<QString> codes = OmakaseCodes(OmakaseTargetAll);
    const QString code = codes.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(code.toStdString());
    std::int64_t kept = 0;
    for (auto _ : state) {
        OmakaseCodeRun run = RunSubSimCode(sample.model, sample.state, code, sample.options, sample.trades);
        kept = KeptRows({run});
        benchmark::DoNotOptimize(run);
    }
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_OmakaseCode)->DenseRange(0, 27)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
