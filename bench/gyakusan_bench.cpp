// Speed of the reverse calculation: its worst case, where no sub-simulation reaches the target,
// so that all 28 of the catalogue run one after another on the sample company, each picking and
// keeping its case, and the result is discarded.

#include "automatic/core/gyakusan_run.h"
#include "bench_session.h"
#include "frame/session/session.h"

#include <benchmark/benchmark.h>

namespace {

using namespace nv;

void BM_GyakusanAllEntriesMissTheTarget(benchmark::State& state) {
    bench::BenchSession program;
    Session& session = program.session;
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
