#include "simulation/engine/case_scoring.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "simulation/engine/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace nv {

ScoreWorkspace::ScoreWorkspace(const ScoreBase& b) : base(b), work(b.work), sheet(b.sheet) {}

void CalcCaseYInputs(ScoreWorkspace& ws) {
    ws.yInputs().calc(ws.context(), ws.scores);
}

double CaseScore(const Scores& scores) {
    // The weighted sum in double precision, as the result windows have always shown it, then
    // rounded half away from zero on its exact decimal.
    const double sum = 0.1 * scores.X2Score + 0.2 * scores.YScore;
    double score = 0;
    bestEffort([&] { score = RoundHalf(Decimal::fromDouble(sum), 1).toDouble(); });
    return score;
}

void ScoreCases(std::int64_t count, const ScoreBase& base,
                const std::function<void(ScoreWorkspace&, std::int64_t)>& scoreOne, int threads,
                const CancelToken* cancel) {
    if (count <= 0)
        return;
    if (threads <= 0)
        threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // Small runs do not pay for the threads' copies of the working data.
    constexpr std::int64_t CasesPerThread = 64;
    threads =
        static_cast<int>(std::min<std::int64_t>(threads, (count + CasesPerThread - 1) / CasesPerThread));
    threads = std::max(threads, 1);

    // Cases are handed out in small blocks from one counter: each case is scored exactly once,
    // on a workspace of its own thread, and writes only its own record.
    constexpr std::int64_t Block = 16;
    std::atomic<std::int64_t> next{0};
    const auto worker = [&] {
        ScoreWorkspace workspace(base);
        for (;;) {
            if (cancel && cancel->isCancelled())
                return;
            const std::int64_t first = next.fetch_add(Block, std::memory_order_relaxed);
            if (first >= count)
                return;
            const std::int64_t last = std::min(first + Block, count);
            for (std::int64_t c = first; c < last; ++c)
                scoreOne(workspace, c);
        }
    };
    RunOnWorkers(threads - 1, worker);
}

} // namespace nv
