// Speed of the score engine on a mid-size company: one full recalculation, and one evaluation as
// the financial simulations run it after every trial change of the working summary (the Y inputs,
// Y and X2).  The simulations evaluate hundreds of thousands of cases per run.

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

struct MidSizeCompany {
    std::unique_ptr<CompanyData> data = std::make_unique<CompanyData>();
    std::unique_ptr<WorkingData> work = std::make_unique<WorkingData>();
    std::unique_ptr<ScoringTables> tables = std::make_unique<ScoringTables>();
    CalcOptions options;
    Scores scores;
    bool ready = false;

    MidSizeCompany() {
        // The scoring tables are generated beside the benchmark, in the program folder.
        const QString folder =
            QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
        ready = LoadHyotenTables(*tables, folder);

        // A corporation with sales of about 2.4 billion yen, every summary line filled.
        for (int i = 0; i < SummaryItemCount; ++i)
            work->WorkSummary[static_cast<std::size_t>(i)] = Decimal(1000 + 7919 * i % 50000);
        const auto set = [&](SummaryItem item, std::int64_t v) { work->WorkSummary[item] = Decimal(v); };
        set(siUriage, 2400000);
        set(siKojidaka, 2200000);
        set(siKengyoUriage, 200000);
        set(siFusaiShihonGokei, 1800000);
        set(siKoteiShisan, 600000);
        set(siZairyoGaichu, 1500000);
        for (int i = 0; i < SummaryItemCount; ++i)
            work->Summary(static_cast<std::size_t>(i), 1) = Tagged(Decimal(900 + 31 * i));
        data->ZaimuLineFlags[1].fill(0);
        data->ZaimuLineFlags[1][0] = 1;
        data->ZaimuLineFlags[1][13] = 1;

        // Ten applied trades with three years of amounts; the three-year average.
        ShinsaData& shinsa = data->ShinsaRecord[0];
        shinsa.X1Average = 2;
        shinsa.Base.EigyoYears = 32;
        shinsa.Base.StaffAverage = 2;
        shinsa.Base.EquityAverage = 2;
        shinsa.Base.Equity(0, 1) = Tagged(std::int32_t{650000});
        for (int s = 0; s < 10; ++s) {
            const auto slot = static_cast<std::size_t>(2 * s);
            shinsa.Base.AppliedTrade[slot] = -1;
            work->KojidakaAmount[slot] = Tagged(150000.0 + 20000.0 * s);
            shinsa.Kojidaka(slot, 1) = Tagged(QString::number(140000 + 21000 * s));
            shinsa.Kojidaka(slot, 2) = Tagged(QString::number(130000 + 19000 * s));
        }
        work->KojidakaAmount[SlotTotal] = Tagged(2200000.0);
        shinsa.Kojidaka(SlotTotal, 1) = Tagged(QStringLiteral("2150000"));
        shinsa.Kojidaka(SlotTotal, 2) = Tagged(QStringLiteral("2000000"));
        shinsa.Kojidaka(SlotOther, 1) = Tagged(QStringLiteral("30000"));
        shinsa.Kojidaka(SlotOther, 2) = Tagged(QStringLiteral("25000"));
        data->PeriodInfo[0].Counts(1, 2) = 118;
        work->SyokuinCount[0] = 120;
        work->WFukushi = {1, 1, 0, 1, 1, 0, 1};
        work->WSaigai = {1, 0, 2, 0};
        work->WKeiri = {1, 2, 0};
        work->WBosai = 1;

        // Sixty technical staff on three pages, some on two lines.
        const std::int16_t codes[] = {113, 114, 120, 121, 127, 129, 137, 201, 251, 1};
        work->GijyutuList.resize(3);
        work->GijyutuListPages = 3;
        for (std::size_t page = 0; page < 3; ++page) {
            for (std::size_t line = 0; line < GijyutuLinesPerPage; ++line) {
                GijyutuLineData& l = work->GijyutuList[page][line];
                l.LineQual[0] = codes[(page * 20 + line) % 10];
                l.LineTrade = {static_cast<std::uint8_t>(1 + line % 28), 0};
                if (line % 7 == 3)
                    l.LineMark = QStringLiteral("+");
            }
        }
    }

    ScoreContext context() { return ScoreContext{*data, *work, *tables, options}; }
};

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
// inputs, then Y and X2.
void BM_SimulationEvaluation(benchmark::State& state) {
    MidSizeCompany c;
    if (!c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    CalcAllScores(c.context(), c.scores);
    const ScoreContext context = c.context();
    std::int64_t step = 0;
    for (auto _ : state) {
        c.work->WorkSummary[siEigyoRieki] = Decimal(40000 + step % 1000 * 37);
        c.work->WorkSummary[siTankiKariire] = Decimal(300000 - step % 500 * 101);
        ++step;
        CalcYInputs(context, c.scores);
        CalcY(context, c.scores);
        CalcX2(context, c.scores, Decimal(), 0);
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
