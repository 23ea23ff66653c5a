// Speed of the full-automatic simulation "all" (every code of the catalogue) on the sample
// company: the driver on the engines, several codes at a time (asked for: under 1 s).  The end to
// end figure with the result window filled is BM_OmakaseWindow in the window benchmarks.

#include "automatic/core/omakase_driver.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "model/hyoten_loader.h"
#include "model/review_model.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

using namespace nv;

struct SampleOmakase {
    ReviewModel model;
    SimulationState state = LeanSimulationState(SimulationState{});
    AppOptionsData options;
    std::vector<std::int16_t> trades;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    bool ready = false;

    SampleOmakase() {
        messages.setDefaultAnswer(Answer::OK);
        const QString folder =
            QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
        model.tables.UseTables2006 = Tables2006;
        ready =
            LoadHyotenTables(model.tables, folder) &&
            test::OpenPreparedCompany(QStringLiteral(NV_SOURCE_DIR "/data/sample/sample-company.tdf"), model);
        AppSettings settings; // the options of a fresh installation
        options = settings.AppOptions;
        // The trade chooser's choice: every applied trade, at most five.
        trades = AppliedTradeCodes(*model.data);
        if (trades.size() > 5)
            trades.resize(5);
    }
};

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
    for (auto _ : state) {
        std::vector<OmakaseCodeRun> runs =
            RunOmakaseCodes(sample.model, sample.state, codes, sample.options, settings);
        benchmark::DoNotOptimize(runs);
    }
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
    for (auto _ : state) {
        OmakaseCodeRun run = RunSubSimCode(sample.model, sample.state, code, sample.options, sample.trades);
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(BM_OmakaseCode)->DenseRange(0, 27)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
