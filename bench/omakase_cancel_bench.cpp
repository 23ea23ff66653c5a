// How soon a code of the full-automatic run ends once its calculation window's Cancel is taken:
// the sample company's depreciation code made to walk 1,631 million combinations (none of which
// can be kept), cancelled once it walks, timed from the cancel to the run's end.  The window's
// test checks only the order of events; the time is measured here.

#include "automatic/core/omakase_async_run.h"
#include "model/hyoten_loader.h"
#include "model/review_model.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

using namespace nv;

void BM_OmakaseCancelTakesEffect(benchmark::State& state) {
    test::installIsolatedEnvironment();
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    messages.setDefaultAnswer(Answer::OK);
    ReviewModel model;
    SimulationState simulation;
    const QString folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    model.tables.UseTables2006 = Tables2006;
    if (!LoadHyotenTables(model.tables, folder) ||
        !test::OpenPreparedCompany(QStringLiteral(NV_SOURCE_DIR "/data/sample/sample-company.tdf"), model)) {
        state.SkipWithError("the sample company or the scoring tables could not be read");
        return;
    }
    AppSettings settings;
    LoadSettings(settings);
    AppOptionsData options = settings.AppOptions;
    options.Tani = 10;
    auto& w = model.work.WorkSummary;
    w[siSyokyakuJisshi] = Decimal(1'600'000);
    w[siKeihiRomu] = Decimal(500'000);
    w[siHankanhi] = Decimal(10'000);
    w[siSonotaEigyogaiHiyo] = Decimal(500'000);
    w[siTokubetsuSonshitsu] = Decimal(590'000);
    w[siKoteiShisan] = Decimal(-1'000'000'000);
    OmakaseDriverSettings driver;
    driver.parallelCodes = 1;
    driver.writeFiles = false;
    for (auto _ : state) {
        OmakaseAsyncRun run(model, simulation, {QStringLiteral("g0001")}, options, driver);
        run.start();
        QElapsedTimer waited;
        waited.start();
        while (run.progressOf(0).walk.searched == 0 && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QElapsedTimer sinceCancel;
        sinceCancel.start();
        run.cancelCode(0);
        while (!run.isFinished() && sinceCancel.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.SetIterationTime(static_cast<double>(sinceCancel.nsecsElapsed()) / 1e9);
        if (!run.isFinished() || run.takeRuns().at(0).ran) {
            state.SkipWithError("the cancelled code did not end without a result");
            break;
        }
    }
}
BENCHMARK(BM_OmakaseCancelTakesEffect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
