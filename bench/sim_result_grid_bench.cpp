// Speed of a debt-forgiveness result end to end: the run that keeps 10,000 cases, then the result
// grid filled with them and the P column of a trade worked out for every case, shown offscreen.
// Asked for: under 1 s.  The family description here is the least the generic result window
// needs of the debt family (the cases, their score and tax change, the score apply for P).

#include "bench_company.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "model/review_model.h"
#include "model/tax_calc.h"
#include "simulation/core/simulation_state.h"
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"
#include "simulation/models/case_list.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace nv;
using namespace Qt::StringLiterals;

QApplication& offscreenApp() {
    static int argc = 1;
    static char name[] = "nv_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

SimFamily minimalDebtFamily() {
    SimFamily f;
    f.kind = SimKinds::Saimu;
    SimCaseAccess& a = f.cases;
    const auto at = [](const SimulationState& s, std::int64_t c) -> const SaimuSimCaseData& {
        return s.SaimuSimCases[static_cast<std::size_t>(c)];
    };
    a.count = [](const SimulationState& s) { return std::int64_t{s.SaimuSimSet.Count}; };
    a.score = [at](const SimulationState& s, std::int64_t c) { return at(s, c).Score; };
    a.curScore = [](const SimulationState& s) { return s.SaimuSimSet.CurScore; };
    a.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        s.SaimuSimCases[static_cast<std::size_t>(c)].Rank = rank;
    };
    a.setCurRank = [](SimulationState& s, std::int32_t rank) { s.SaimuSimSet.CurRank = rank; };
    a.items = static_cast<int>(SaimuItems);
    a.itemLabel = [](int item) { return SaimuDebtLabel(item); };
    a.itemCurrent = [](const SimulationState& s, int item) {
        return RecordAmount(s.SaimuSimSet.Current[static_cast<std::size_t>(item)]);
    };
    a.itemDelta = [at](const SimulationState& s, std::int64_t c, int item) {
        return RecordAmount(at(s, c).Delta[static_cast<std::size_t>(item)]);
    };
    a.hasTax = [](int) { return true; };
    a.taxDelta = [at](const SimulationState& s, std::int64_t c) { return RecordAmount(at(s, c).TaxDelta); };
    a.scoreApply = [at](ScoreWorkspace& ws, const SimulationState& s, std::int64_t c, int) {
        SaimuSimCaseData copy = at(s, c);
        ApplySaimuForScore(ws, copy, s.SaimuBookNonOperating);
    };
    return f;
}

void BM_SimResultGrid(benchmark::State& state) {
    offscreenApp();
    bench::MidSizeCompany c;
    if (!c.ready) {
        state.SkipWithError("the scoring tables are missing");
        return;
    }
    auto model = std::make_unique<ReviewModel>();
    *model->data = *c.data;
    model->work = *c.work;
    model->tables = *c.tables;
    model->options = c.options;
    for (SummaryItem debt : SaimuBaseItems)
        model->work.WorkSummary[debt] = Decimal(40000);
    CalcZeigaku(model->ZeigakuSheet, model->taxRates, model->work);
    auto sim = std::make_unique<SimulationState>();
    SaimuSimSetData& set = sim->SaimuSimSet;
    SetSaimuSimBase(set, model->work);
    for (std::size_t i = 0; i < SaimuItems; ++i)
        set.Lower[i] = Tagged(Decimal(0));
    set.Tani = Tagged(Decimal(1000));
    sim->SimComboCount = static_cast<std::int32_t>(StartSaimuSimulation(set).comboCount);
    const SimFamily family = minimalDebtFamily();
    RunSettings settings;
    settings.automaticMode = true;

    for (auto _ : state) {
        if (RunSaimuSimulation(*model, *sim, settings) != RunVerdict::Shown || set.Count != 10000) {
            state.SkipWithError("the run did not keep 10,000 cases");
            return;
        }
        SimCaseList cases(family, *sim, 0, *model);
        cases.fill(false);
        cases.fillP(0);
        GridModel grid;
        std::vector<ColumnSpec> columns;
        columns.push_back(
            NumberColumn(QString(), [&](int r) { return r == 0 ? QString() : cases.rankText(r - 1); }));
        columns.push_back(NumberColumn(
            QString(), [&](int r) { return r == 0 ? cases.currentScoreText() : cases.scoreText(r - 1); }));
        columns.push_back(NumberColumn(
            QString(), [&](int r) { return r == 0 ? cases.currentPText() : cases.pText(r - 1); }));
        columns.push_back(NumberColumn(
            QString(), [&](int r) { return r == 0 ? cases.currentTaxText() : cases.taxText(r - 1); }));
        for (int k = 0; k < static_cast<int>(cases.shownItems().size()); ++k)
            columns.push_back(NumberColumn(QString(), [&, k](int r) {
                return r == 0 ? cases.currentItemText(k) : cases.itemText(r - 1, k);
            }));
        grid.setColumns(std::move(columns));
        grid.setHeadingRows(
            {QStringList{u"順位"_s, u"評点"_s, u"P点"_s, u"税額"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}});
        grid.setDataRowCount(cases.rowCount() + 1);
        GridView view;
        view.setGridModel(&grid);
        view.resize(1200, 800);
        QImage shot = view.grab().toImage();
        benchmark::DoNotOptimize(shot);
        if (!cases.p(9999)) {
            state.SkipWithError("the P column is not filled");
            return;
        }
    }
    state.counters["cases"] = 10000;
}
BENCHMARK(BM_SimResultGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
