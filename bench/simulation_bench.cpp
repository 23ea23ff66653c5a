// Speed of the financial simulations: the profit-and-loss score of one case (the apply with both
// tax passes, the Y inputs, X2 and Y) on one core and spread over several, and the walk of the
// profit-constant variant over seven items of 21 values each (21^7, about 1.8 x 10^9 visits).

#include "bench_company.h"
#include "model/tax_calc.h"
#include "simulation/financial/profit_loss/profit_loss_simulation.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace nv;
using bench::MidSizeCompany;

// The mid-size company with a tax sheet on which every tax branch runs, with tax additions and
// deductions.
struct TaxedCompany {
    MidSizeCompany c;
    ZeigakuSheetData sheet;
    TaxRates rates;

    TaxedCompany() {
        c.work->WorkSummary[siShihonkin] = Decimal(150000);
        c.work->WorkSummary[siTokiJunRieki] = Decimal(60000);
        bench::SetEveryBranchTaxSheet(sheet);
        sheet.TaxAddition = {Tagged(Decimal(8'000'000)), Tagged(Decimal(8'000'000)), Tagged(Decimal())};
        sheet.TaxDeduction = {Tagged(Decimal(1'000'000)), Tagged(Decimal(1'000'000)), Tagged(Decimal())};
        CalcZeigaku(sheet, rates, *c.work);
    }
    ScoreBase base() const { return ScoreBase{*c.data, *c.tables, rates, c.options, *c.work, sheet}; }
};

// Cases of the profit-changing variant spread over sales, costs and losses.
std::vector<SonekiSimCaseData> someCases(std::size_t n) {
    std::vector<SonekiSimCaseData> cases(n);
    for (std::size_t k = 0; k < n; ++k) {
        SonekiSimCaseData& c = cases[k];
        c.Delta.fill(Tagged(Decimal()));
        c.Delta[0] = Tagged(Decimal(static_cast<std::int64_t>(k % 21) * 5000 - 50000));
        c.Delta[3] = Tagged(Decimal(static_cast<std::int64_t>(k / 21 % 11) * 3000 - 15000));
        c.Delta[4] = Tagged(Decimal(static_cast<std::int64_t>(k / 231 % 7) * 2000));
        c.Delta[10] = Tagged(Decimal(static_cast<std::int64_t>(k % 5) * 20000));
    }
    return cases;
}

void BM_SonekiScoreCase(benchmark::State& state) {
    TaxedCompany t;
    if (!t.c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    const ScoreBase base = t.base();
    ScoreWorkspace ws(base);
    ws.memoTaxes = false; // both tax passes for every case
    std::vector<SonekiSimCaseData> cases = someCases(2000);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SonekiScoreCase(ws, cases[k], 1));
        k = (k + 1) % cases.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SonekiScoreCase);

// A whole profit-changing run on one core: 2,000 kept cases over sales, costs and losses, scored
// (cases of one profit change share their tax passes) and sorted.
void BM_SonekiRun(benchmark::State& state) {
    TaxedCompany t;
    if (!t.c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    const ScoreBase base = t.base();
    auto sim = std::make_unique<SimulationState>();
    SonekiSimSetData& set = sim->SonekiSimSet;
    set.Tani = Tagged(Decimal(1000));
    for (std::size_t i = 0; i < SonekiItems; ++i) {
        const Decimal cur = base.work.WorkSummary[SonekiRowItems[i]].truncated();
        set.Current[i] = set.Lower[i] = set.Upper[i] = Tagged(cur);
    }
    for (std::size_t i : {0u, 3u, 4u, 10u}) {
        set.Lower[i] = Tagged(*set.Current[i].toDecimal() - Decimal(10000));
        set.Upper[i] = Tagged(*set.Current[i].toDecimal() + Decimal(10000));
    }
    RunSettings settings;
    settings.variant = 1;
    settings.automaticMode = true;
    settings.threads = 1;
    for (auto _ : state) {
        if (RunSonekiSimulation(*sim, base, settings) != RunVerdict::Shown || set.Count != 2000) {
            state.SkipWithError("unexpected run");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_SonekiRun)->Unit(benchmark::kMillisecond);

// 2,000 cases (a full run) scored on 1, 2, 4 and 8 threads.
void BM_SonekiScoreCasesParallel(benchmark::State& state) {
    TaxedCompany t;
    if (!t.c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    const ScoreBase base = t.base();
    std::vector<SonekiSimCaseData> cases = someCases(2000);
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ScoreCases(
            static_cast<std::int64_t>(cases.size()), base,
            [&](ScoreWorkspace& ws, std::int64_t c) {
                SonekiScoreCase(ws, cases[static_cast<std::size_t>(c)], 1);
            },
            threads);
        benchmark::DoNotOptimize(cases.back().Score);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cases.size()));
}
BENCHMARK(BM_SonekiScoreCasesParallel)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The profit-constant walk: seven items of 21 values, four fixed; every value at or above its
// current one, so the one zero sum is the unchanged data.
void BM_SonekiWalk(benchmark::State& state) {
    SonekiSimSetData set;
    set.Tani = Tagged(Decimal(1000));
    for (std::size_t i = 0; i < SonekiItems; ++i) {
        const Decimal cur(static_cast<std::int64_t>(100000 + 1000 * i));
        set.Current[i] = set.Lower[i] = set.Upper[i] = Tagged(cur);
        if (i < 7)
            set.Upper[i] = Tagged(cur + Decimal(20000));
    }
    std::int64_t searched = 0;
    for (auto _ : state) {
        const EnumerationResult walk = WalkSonekiCases(set, 0);
        if (walk.kept != 1 || walk.searched != 1801088541) {
            state.SkipWithError("unexpected walk");
            return;
        }
        searched += walk.searched;
    }
    state.SetItemsProcessed(searched);
    state.counters["visits"] = benchmark::Counter(static_cast<double>(searched), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SonekiWalk)->Unit(benchmark::kMillisecond);

} // namespace
