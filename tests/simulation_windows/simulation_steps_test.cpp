#include "simulation_windows/simulation_steps.h"

#include "frame/main/command_router.h"
#include "frame/session/session.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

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
class SimulationStepsTest : public testing::Test {
protected:
    SimulationStepsTest() : session(nullptr, SessionPaths{test::GeneratedTablesFolder()}), scope(&recorder) {
        session.loadSettings();
        EXPECT_TRUE(session.loadTables());
        EXPECT_EQ(session.openFile(test::SampleCompanyPath()), OpenOutcome::Opened);
        recorder.clear();
        InstallSimulationSteps(router, session);
    }
    ~SimulationStepsTest() override { recorder.setDefaultAnswer(Answer::No); }

    Session session;
    RecordingMessageService recorder;
    ScopedMessageService scope;
    NoChildren children;
    CommandRouter router{children};
};

TEST_F(SimulationStepsTest, TheDepreciationSimulationRefusesDepreciationAboveTheCosts) {
    int started = 0;
    router.registerService(Service::Simulation(4), [&](int) { ++started; });
    session.applyCase([](ReviewModel& model, SimulationState&) {
        auto& summary = model.work.WorkSummary;
        summary[62] = summary[42] + summary[46] + summary[53] + summary[56] + Decimal(1);
    });
    router.dispatch(u"IDM_SIMULATION5"_s);
    EXPECT_EQ(started, 0);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_TRUE(recorder.last().text.startsWith(u"減価償却実施額が下記の金額の合計を超えているため"_s));
    session.applyCase([](ReviewModel& model, SimulationState&) { model.work.WorkSummary[62] = Decimal(0); });
    router.dispatch(u"IDM_SIMULATION5"_s);
    EXPECT_EQ(started, 1);
}

} // namespace
} // namespace nv
