// Speed of the per-trade simulations on the mid-size company (ten applied trades, sixty technical
// staff, every tax paid).  Asked for: the completed-amount run of the full-automatic simulation
// (k0001: five trades at about 70 % to 130 % of their amounts, the walk stopped at the cap of
// 10,000 cases) within 50 ms; the works choice with ten works (1,024 cases) within 5 ms; the
// technical-staff search and reassignment and the employee-count run within 2 ms; each on one
// core, with the same cases and order on several.

#include "bench_company.h"
#include "model/review_model.h"
#include "model/tax_calc.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/trade/gijyutu/gijyutu_search.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"
#include "simulation/trade/syokuin/syokuin_simulation.h"
#include "support/recording_message_service.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace nv;

struct TradeCompany {
    bench::MidSizeCompany c;
    std::unique_ptr<ReviewModel> model = std::make_unique<ReviewModel>();
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    // The cap's warning shows in the automatic modes too; nobody reads it here.
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};

    TradeCompany() {
        messages.setDefaultAnswer(Answer::OK);
        *model->data = *c.data;
        model->work = *c.work;
        model->tables = *c.tables;
        model->options = c.options;
        model->work.WorkSummary[siShihonkin] = Decimal(150000);
        ZeigakuSheetData& sheet = model->ZeigakuSheet;
        bench::SetEveryBranchTaxSheet(sheet);
        CalcZeigaku(sheet, model->taxRates, model->work);
    }
};

RunSettings Unattended(const benchmark::State& state) {
    RunSettings settings;
    settings.automaticMode = true; // no question
    settings.threads = static_cast<int>(state.range(0));
    return settings;
}

void BM_KojidakaRun(benchmark::State& state) {
    TradeCompany d;
    if (!d.c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    // k0001: the first five applied trades, the automatic limits of the full-automatic simulation.
    const std::vector<std::int16_t> applied = AppliedTradeCodes(*d.model->data);
    const std::vector<std::int16_t> codes(applied.begin(), applied.begin() + 5);
    AppOptionsData options;
    options.Tani = 10;
    SetKojidakaAutomatic(*d.state, codes, d.model->work, options);
    SetKojidakaCostRatio(d.state->KojidakaSimSet, d.model->work);
    const KojidakaStart start = StartKojidakaSimulation(d.state->KojidakaSimSet);
    if (!start.ok) {
        state.SkipWithError("the start was refused");
        return;
    }
    const RunSettings settings = Unattended(state);
    for (auto _ : state) {
        const RunVerdict verdict = RunKojidakaSimulation(*d.model, *d.state, settings);
        if (verdict != RunVerdict::Shown || d.state->KojidakaSimSet.Count != 10000) {
            state.SkipWithError("the run did not keep 10,000 cases");
            return;
        }
    }
    state.counters["cases"] = static_cast<double>(d.state->KojidakaSimSet.Count);
    state.counters["combinations"] = static_cast<double>(start.comboCount);
}
// 0: one scoring thread per core (at most 8); 1: one core.
BENCHMARK(BM_KojidakaRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KojiSelRun(benchmark::State& state) {
    TradeCompany d;
    if (!d.c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    KojiSelSimSetData& set = d.state->KojiSelSimSet;
    d.model->work.WorkSummary[siMiseiUkeire] = Decimal(200000);
    d.model->work.WorkSummary[siMiseiShisyutu] = Decimal(200000);
    set.Current = KojiSelCurrentValues(d.model->work);
    const std::vector<std::int16_t> applied = AppliedTradeCodes(*d.model->data);
    TakeKojiSelPriority(set, applied);
    for (std::size_t w = 0; w < KojiSelWorks; ++w) {
        const std::int64_t k = static_cast<std::int64_t>(w);
        EditKojiSelTrade(set, w, applied[w % applied.size()]);
        EditKojiSelAmount(set, w, 0, QString::number(20000 + 3000 * k));
        EditKojiSelAmount(set, w, 1, QString::number(5000 + 100 * k));
        EditKojiSelAmount(set, w, 3, QString::number(9000 + 2500 * k));
        EditKojiSelAmount(set, w, 4, QString::number(4000));
        EditKojiSelAmount(set, w, 5, QString::number(1000));
        EditKojiSelAmount(set, w, 6, QString::number(8000 + 200 * k));
    }
    if (!StartKojiSelSimulation(set).ok) {
        state.SkipWithError("the start was refused");
        return;
    }
    const RunSettings settings = Unattended(state);
    for (auto _ : state) {
        const RunVerdict verdict = RunKojiSelSimulation(*d.model, *d.state, settings);
        if (verdict != RunVerdict::Shown || set.Count != 1024) {
            state.SkipWithError("the run did not give 1,024 cases");
            return;
        }
    }
    state.counters["cases"] = static_cast<double>(set.Count);
}
BENCHMARK(BM_KojiSelRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GijyutuRun(benchmark::State& state) {
    TradeCompany d;
    if (!d.c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    // Five chosen trades (1,024 combinations tested), then the reassignment of the first row.
    const std::vector<int> applied = GijyutuAppliedTrades(*d.model->data);
    const std::vector<int> chosen(applied.begin(), applied.begin() + 5);
    for (auto _ : state) {
        const GijyutuSearchResult search = SearchGijyutu(*d.model, *d.state, chosen);
        if (d.state->GijyutuSimCombos.empty() || !ReassignGijyutu(*d.model, *d.state, search, 1)) {
            state.SkipWithError("no combination");
            return;
        }
        benchmark::DoNotOptimize(d.state->GijyutuSimValAfter);
    }
}
BENCHMARK(BM_GijyutuRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SyokuinRun(benchmark::State& state) {
    TradeCompany d;
    if (!d.c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    // The largest run the start accepts: 500 counts.
    SyokuinSimSetData& set = d.state->SyokuinSimSet;
    set.Lower = 100;
    set.Upper = 599;
    for (auto _ : state) {
        if (!StartSyokuinSimulation(*d.model, *d.state).ok || set.Count != 500) {
            state.SkipWithError("the start was refused");
            return;
        }
    }
    state.counters["cases"] = static_cast<double>(set.Count);
}
BENCHMARK(BM_SyokuinRun)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
