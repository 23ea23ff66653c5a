// Speed of the score engine on a mid-size company: one full recalculation, and one evaluation as
// the financial simulations run it after every trial change of the working summary (the Y inputs,
// Y and X2).  The simulations evaluate hundreds of thousands of cases per run.

#include "bench_company.h"
#include "model/case_y_inputs.h"
#include "model/company_data.h"
#include "model/hyoten_loader.h"
#include "model/score_engine.h"
#include "model/trade_slots.h"
#include "model/working_data.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace nv;
using bench::MidSizeCompany;

void BM_CalcAllScores(benchmark::State& state) {
    MidSizeCompany c;
    if (!c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    for (auto _ : state) {
        CalcAllScores(c.context(), c.scores);
        benchmark::DoNotOptimize(c.scores.PScore);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcAllScores);

// What a financial simulation does for each case: change the working summary, rebuild the Y
// inputs (through the run's whole-number inputs, read once per run), then X2 and Y without the
// chart positions, which only the windows draw.
void BM_SimulationEvaluation(benchmark::State& state) {
    MidSizeCompany c;
    if (!c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    CalcAllScores(c.context(), c.scores);
    const ScoreContext context = c.context();
    const CaseYInputs run(context);
    std::int64_t step = 0;
    for (auto _ : state) {
        c.work->WorkSummary[siEigyoRieki] = Decimal(40000 + step % 1000 * 37);
        c.work->WorkSummary[siTankiKariire] = Decimal(300000 - step % 500 * 101);
        ++step;
        run.calc(context, c.scores);
        CalcX2(context, c.scores, Decimal(), 0);
        CalcY(context, c.scores, YChart::NoPositions);
        benchmark::DoNotOptimize(c.scores.YScore);
        benchmark::DoNotOptimize(c.scores.X2Score);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimulationEvaluation);

// What the completed-amount simulations do for each case: try an added amount in every applied
// trade, then X1 of each, X2 and W with the added total, and P.
void BM_AmountSimulationEvaluation(benchmark::State& state) {
    MidSizeCompany c;
    if (!c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    CalcAllScores(c.context(), c.scores);
    const ScoreContext context = c.context();
    std::int64_t step = 0;
    for (auto _ : state) {
        const Decimal added(step % 1000 * 50);
        ++step;
        CalcX2(context, c.scores, added, 0);
        CalcW(context, c.scores, added);
        for (std::size_t slot = 0; slot < 20; slot += 2) {
            const std::int16_t x1 = CalcX1(context, c.scores, static_cast<int>(slot), added);
            c.scores.PScore[slot] =
                CalcP(x1, c.scores.X2Score, c.scores.YScore, c.scores.ZScore[slot], c.scores.WScore);
        }
        benchmark::DoNotOptimize(c.scores.PScore);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AmountSimulationEvaluation);

} // namespace

namespace {

// The parts of a simulation-style evaluation, to see where its time goes.
template <class Step> void runPart(benchmark::State& state, Step step) {
    MidSizeCompany c;
    if (!c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    CalcAllScores(c.context(), c.scores);
    const ScoreContext context = c.context();
    for (auto _ : state) {
        step(context, c.scores);
        benchmark::DoNotOptimize(c.scores);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PartCalcYInputs(benchmark::State& state) {
    runPart(state, [](auto& x, auto& s) { CalcYInputs(x, s); });
}
BENCHMARK(BM_PartCalcYInputs);
void BM_PartCalcY(benchmark::State& state) {
    runPart(state, [](auto& x, auto& s) { CalcY(x, s); });
}
BENCHMARK(BM_PartCalcY);
void BM_PartCalcX2(benchmark::State& state) {
    runPart(state, [](auto& x, auto& s) { CalcX2(x, s, Decimal(), 0); });
}
BENCHMARK(BM_PartCalcX2);

} // namespace
