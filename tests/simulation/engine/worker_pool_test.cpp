#include "simulation/engine/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace nv;

namespace {

// Each run reaches the caller and every helper asked for, once, and is over when the call returns;
// runs with more, fewer and no helpers follow one another on the kept threads.
TEST(WorkerPoolTest, EveryRunReachesEachHelperOnceAndEndsBeforeTheCallReturns) {
    for (const int helpers : {3, 0, 7, 1, 7, 2}) {
        std::atomic<int> runs{0};
        std::atomic<int> busy{0};
        RunOnWorkers(helpers, [&] {
            ++busy;
            std::this_thread::yield();
            ++runs;
            --busy;
        });
        EXPECT_EQ(runs.load(), helpers + 1) << helpers;
        EXPECT_EQ(busy.load(), 0) << helpers;
    }
}

TEST(WorkerPoolTest, RunsFromSeveralCallersTakeTurns) {
    std::atomic<int> total{0};
    std::atomic<int> inside{0};
    std::atomic<int> mostInside{0};
    std::vector<std::jthread> callers;
    for (int c = 0; c < 4; ++c) {
        callers.emplace_back([&] {
            for (int r = 0; r < 50; ++r) {
                std::atomic<int> arrived{0};
                RunOnWorkers(2, [&] {
                    const int now = ++inside;
                    int most = mostInside.load();
                    while (now > most && !mostInside.compare_exchange_weak(most, now)) {
                    }
                    ++arrived;
                    ++total;
                    --inside;
                });
                EXPECT_EQ(arrived.load(), 3);
            }
        });
    }
    callers.clear(); // joins
    EXPECT_EQ(total.load(), 4 * 50 * 3);
    EXPECT_LE(mostInside.load(), 3) << "one run at a time: its caller and two helpers";
}

} // namespace
