// Speed of a single simulation's result window with 10,000 kept cases: the debt-forgiveness result
// window of the program, opened over the sample company's run, filled (the ranked rows, the P
// column of the first applied trade worked out for every case, the columns widened to their texts,
// the first case previewed) and painted offscreen.  Asked for: under 1 s.  The run itself is
// measured by the debt-forgiveness benchmarks.

#include "bench_session.h"

#include "app/composition_root.h"
#include "frame/main/main_window.h"
#include "frame/session/session.h"
#include "model/tax_calc.h"
#include "simulation/core/simulation_state.h"
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"
#include "simulation/models/families/families.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/simulation_windows.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace nv;

void BM_SimResultGrid(benchmark::State& state) {
    bench::BenchSession program;
    Session& session = program.session;
    if (!session.loadTables()) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    MainWindow main(session);
    ComposeWindows(main);
    if (main.openChosenFile(QStringLiteral(NV_SOURCE_DIR "/data/sample/sample-company.tdf")) !=
        OpenOutcome::Opened) {
        state.SkipWithError("the sample company is missing");
        return;
    }
    auto* windows = main.findChild<SimulationWindows*>();
    if (windows == nullptr) {
        state.SkipWithError("no simulation windows");
        return;
    }
    // Five debts of 40,000 thousand yen forgiven in steps of 1,000: 41^5 combinations, the walk
    // stopped at the cap of 10,000 kept cases.
    bool kept = false;
    session.applyUnmarked([&kept](ReviewModel& model, SimulationState& sim) {
        for (SummaryItem debt : SaimuBaseItems)
            model.work.WorkSummary[debt] = Decimal(40000);
        CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work);
        SaimuSimSetData& set = sim.SaimuSimSet;
        SetSaimuSimBase(set, model.work);
        for (std::size_t i = 0; i < SaimuItems; ++i)
            set.Lower[i] = Tagged(Decimal(0));
        set.Tani = Tagged(Decimal(1000));
        sim.SimComboCount = static_cast<std::int32_t>(StartSaimuSimulation(set).comboCount);
        RunSettings settings;
        settings.automaticMode = true;
        kept = RunSaimuSimulation(model, sim, settings) == RunVerdict::Shown && set.Count == 10000;
    });
    if (!kept) {
        state.SkipWithError("the run did not keep 10,000 cases");
        return;
    }
    const SimFamily family = DebtForgivenessFamily();
    const std::vector<bool> flagged(SaimuItems, true);

    for (auto _ : state) {
        auto window = std::make_unique<SimResultWindow>(session, *windows, family, SimChoice{}, flagged);
        window->resize(1366, 768);
        window->fill();
        QImage shot = window->grab().toImage();
        benchmark::DoNotOptimize(shot);
        const int rows = window->cases().rowCount();
        const bool withP = window->cases().p(rows - 1).has_value();
        // Closed without an apply: the data goes back as it was, the cases stay.
        window.reset();
        if (rows != 10000 || !withP) {
            state.SkipWithError("the window does not list 10,000 cases with their P");
            return;
        }
    }
    state.counters["cases"] = 10000;
}
BENCHMARK(BM_SimResultGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
