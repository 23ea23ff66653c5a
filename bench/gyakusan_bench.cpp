// Speed of the reverse calculation: its worst case, where no sub-simulation reaches the target,
// so that all 28 of the catalogue run one after another on the sample company, each picking and
// keeping its case, and the result is discarded.

#include "automatic/core/gyakusan_run.h"
#include "frame/session/session.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

using namespace nv;

void BM_GyakusanAllEntriesMissTheTarget(benchmark::State& state) {
    // Settings, logs and work files in a folder of their own.
    test::installIsolatedEnvironment();
    RecordingMessageService messages;
    messages.setDefaultAnswer(Answer::OK);
    ScopedMessageService scope(&messages);

    const QString folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    Session session(nullptr, SessionPaths{folder});
    session.loadSettings();
    if (!session.loadTables() ||
        session.openFile(QStringLiteral(NV_SOURCE_DIR "/data/sample/sample-company.tdf")) !=
            OpenOutcome::Opened) {
        state.SkipWithError("the scoring tables or the sample company are missing");
        return;
    }
    session.recalculate();
    GyakusanRequest request;
    for (int slot = 0; slot < 28; ++slot)
        if (session.data().ShinsaRecord[0].Base.AppliedTrade[static_cast<std::size_t>(slot)] != 0) {
            request.tradeSlot = slot;
            break;
        }
    request.nowP = session.scores().PScore[static_cast<std::size_t>(request.tradeSlot)];
    request.targetP = GyakusanMaxTarget;
    for (int i = 0; i < GyakusanCatalogueSize; ++i)
        request.order.push_back(i);
    std::size_t applied = 0;
    for (auto _ : state) {
        GyakusanRun run(session, request);
        applied = run.run().applied.size();
        run.discard();
    }
    state.counters["entries_applied"] = static_cast<double>(applied);
}
BENCHMARK(BM_GyakusanAllEntriesMissTheTarget)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
