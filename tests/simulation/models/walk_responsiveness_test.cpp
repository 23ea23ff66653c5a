#include "simulation/financial/profit_loss/profit_loss_simulation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include <time.h>

using namespace nv;

namespace {

// The walk's own processor time: the work done between two calls, whatever else the machine runs
// (eight builds share it) and however long the thread waits for a core.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec));
    }
};

} // namespace

// The largest walk an input window accepts (just under 2^31 combinations, variant 0 keeping only
// the unchanged data) serves its window at least every 100 ms of its work and stops within 100 ms
// of work after Cancel.
TEST(WalkResponsivenessTest, TheLargestProfitLossWalkShowsProgressAndAnswersCancel) {
    using Clock = ThreadClock;
    SonekiSimSetData set;
    set.Tani = Tagged(Decimal(1));
    // 7 ^ 11 = 1,977,326,743 combinations, every change 0 or more: only the all-zero one sums to 0.
    for (std::size_t i = 0; i < SonekiItems; ++i) {
        set.Current[i] = Tagged(Decimal(1000));
        set.Lower[i] = set.Current[i];
        set.Upper[i] = Tagged(Decimal(1006));
    }
    ASSERT_TRUE(StartSonekiSimulation(set).ok);
    CancelToken cancel;
    std::vector<Clock::time_point> calls;
    Clock::time_point cancelledAt;
    const Clock::time_point started = Clock::now();
    const EnumerationResult walk = WalkSonekiCases(set, 0, &cancel, [&](const EnumerationProgress&) {
        calls.push_back(Clock::now());
        if (calls.size() == 20) {
            cancel.cancel();
            cancelledAt = Clock::now();
        }
    });
    const Clock::time_point ended = Clock::now();
    ASSERT_TRUE(walk.cancelled);
    ASSERT_GE(calls.size(), 20u);
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    EXPECT_LE(ms(calls.front() - started), 100);
    for (std::size_t i = 1; i < calls.size(); ++i)
        EXPECT_LE(ms(calls[i] - calls[i - 1]), 100) << "between progress " << i - 1 << " and " << i;
    EXPECT_LE(ms(ended - cancelledAt), 100);
    EXPECT_LT(walk.searched, 1'977'326'743);
}
