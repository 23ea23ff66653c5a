#include "simulation/engine/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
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

// A part of a run that throws ends the call with that error only after every part is over (the
// job lives on the caller's stack), and the kept threads serve the next run as before.
TEST(WorkerPoolTest, AThrowingPartEndsTheCallAfterEveryPartAndTheThreadsServeOn) {
    const std::thread::id caller = std::this_thread::get_id();
    for (const bool callerThrows : {false, true}) {
        std::atomic<bool> thrown{false};
        std::atomic<int> finished{0};
        const auto part = [&] {
            const bool onCaller = std::this_thread::get_id() == caller;
            if (onCaller == callerThrows && !thrown.exchange(true)) {
                ++finished;
                throw std::runtime_error("part failed");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++finished;
        };
        EXPECT_THROW(RunOnWorkers(3, part), std::runtime_error) << callerThrows;
        EXPECT_EQ(finished.load(), 4) << "every part was over when the call returned";
        std::atomic<int> runs{0};
        RunOnWorkers(3, [&] { ++runs; });
        EXPECT_EQ(runs.load(), 4);
    }
}

} // namespace
