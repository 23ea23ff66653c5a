/*
 * Checks that a simulation's menu command reaches its service only while the depreciation does not
 * exceed four cost items together, by dispatching it once above that bound and once below.
 */
#include "simulation_windows/simulation_steps.h"

#include "frame/main/command_router.h"
#include "frame/session/session.h"
#include "support/sample_session.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// No window is open: the commands' guards pass.
class NoChildren : public ChildWindows {
public:
    QObject* activeChild() const override { return nullptr; }
    QObject* childOfKind(const QString&) const override { return nullptr; }
    void closeChild(QObject*) override {}
};

// The simulation steps on a router of their own, over a Session with the sample company open.
class SimulationStepsTest : public testing::Test, protected test::SampleSession {
protected:
    SimulationStepsTest() {
        openSample({.settings = true, .recalculate = false});
        // Drops anything recorded while the sample opened, so the test's count of 1 covers its own
        // dispatch alone.
        messages.clear();
        InstallSimulationSteps(router, session);
    }
    // Runs before the SampleSession base is destroyed, so a question asked during that teardown is
    // answered No.
    ~SimulationStepsTest() override { messages.setDefaultAnswer(Answer::No); }

    // Must stay declared before the router, whose initializer takes it.
    NoChildren children;
    CommandRouter router{children};
};

TEST_F(SimulationStepsTest, TheDepreciationSimulationRefusesDepreciationAboveTheCosts) {
    int started = 0;
    // Simulation 4 belongs to command 5, as command numbers run one higher.
    router.registerService(Service::Simulation(4), [&](int) { ++started; });
    session.applyCase([](ReviewModel& model, SimulationState&) {
        auto& summary = model.work.WorkSummary;
        // Exceeds the bound by 1: costs totalling 100 give 101.
        summary[62] = summary[42] + summary[46] + summary[53] + summary[56] + Decimal(1);
    });
    router.dispatch(u"IDM_SIMULATION5"_s);
    EXPECT_EQ(started, 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(u"減価償却実施額が下記の金額の合計を超えているため"_s));
    session.applyCase([](ReviewModel& model, SimulationState&) { model.work.WorkSummary[62] = Decimal(0); });
    router.dispatch(u"IDM_SIMULATION5"_s);
    EXPECT_EQ(started, 1);
}

} // namespace
} // namespace nv
