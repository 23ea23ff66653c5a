// Speed of a whole debt-forgiveness run: five debts of 41 values each (41^5, about 1.2 x 10^8
// combinations), the walk stopped at the cap of 10,000 kept cases, every kept case taxed and
// scored, then ranked.  The mid-size company pays every tax, so each case runs a full tax
// calculation.  Asked for: under 0.2 s a run.

#include "bench_company.h"
#include "model/review_model.h"
#include "model/tax_calc.h"
#include "simulation/core/simulation_state.h"
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace nv;

struct DebtCompany {
    bench::MidSizeCompany c;
    std::unique_ptr<ReviewModel> model = std::make_unique<ReviewModel>();
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();

    DebtCompany() {
        *model->data = *c.data;
        model->work = *c.work;
        model->tables = *c.tables;
        model->options = c.options;
        for (SummaryItem debt : SaimuBaseItems)
            model->work.WorkSummary[debt] = Decimal(40000);
        model->work.WorkSummary[siShihonkin] = Decimal(150000);
        ZeigakuSheetData& sheet = model->ZeigakuSheet;
        bench::SetEveryBranchTaxSheet(sheet);
        CalcZeigaku(sheet, model->taxRates, model->work);

        SaimuSimSetData& set = state->SaimuSimSet;
        SetSaimuSimBase(set, model->work);
        for (std::size_t i = 0; i < SaimuItems; ++i)
            set.Lower[i] = Tagged(Decimal(0));
        set.Tani = Tagged(Decimal(1000));
        const StartResult start = StartSaimuSimulation(set);
        state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
    }
};

void BM_SaimuRun(benchmark::State& state) {
    DebtCompany d;
    if (!d.c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    RunSettings settings;
    settings.automaticMode = true; // no cap message and no question
    settings.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const RunVerdict verdict = RunSaimuSimulation(*d.model, *d.state, settings);
        if (verdict != RunVerdict::Shown || d.state->SaimuSimSet.Count != 10000) {
            state.SkipWithError("the run did not keep 10,000 cases");
            return;
        }
    }
    state.counters["cases"] = static_cast<double>(d.state->SaimuSimSet.Count);
}
// 0: one scoring thread per core (at most 8); 1: one core.
BENCHMARK(BM_SaimuRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
