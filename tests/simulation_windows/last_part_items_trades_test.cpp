#include "frame/grid/grid_model.h"
#include "frame/session/session.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/trade/syokuin_limit_panel.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The composed program on the sample company, for the plain tests of this suite.
class TradesProgram final : public test::SampleSimulationWindows {
public:
    void TestBody() override {}
    // The employee-count result of the limits typed into the input window; null when none opened.
    SimResultWindow* employeeResult(const QString& lower, const QString& upper) {
        SimInputWindow* input = openInput(SimKinds::Syokuin);
        if (input == nullptr)
            return nullptr;
        auto* panel = input->findChild<SyokuinLimitPanel*>();
        panel->limitBox(0)->setText(lower);
        panel->limitBox(1)->setText(upper);
        if (!input->StartSimulation())
            return nullptr;
        return windows->resultWindow();
    }
    std::int32_t employees() const { return session.work().SyokuinCount[0]; }
};

} // namespace

// The employee-count result's row 現在値 shows the listed case that changes nothing: with limits
// that leave the current count out it holds its label alone, with limits around it the count, the
// whole score and the P of that case.
TEST(LastPartItems, TheEmployeeCountsUnchangedRowWaitsForTheListedCurrentCount) {
    const struct {
        int below; // lower limit under the current count
        int above; // upper limit over it; a negative span leaves the current count out
        bool listed;
    } cases[] = {{3, -3, false}, {3, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed);
        TradesProgram program;
        const int current = program.employees();
        SimResultWindow* result =
            program.employeeResult(QString::number(current - c.below), QString::number(current + c.above));
        ASSERT_NE(result, nullptr);
        const GridModel* grid = result->gridModel();
        EXPECT_EQ(grid->cellText(1, 0), u"現在値"_s);
        if (!c.listed) {
            EXPECT_EQ(result->messageText(), u"現在値：無し"_s);
            for (int column = 1; column < grid->columnCount(); ++column)
                EXPECT_EQ(grid->cellText(1, column), QString()) << column;
            continue;
        }
        EXPECT_NE(result->messageText(), u"現在値：無し"_s);
        EXPECT_EQ(grid->cellText(1, 1), QString::number(current));
        EXPECT_EQ(grid->cellText(1, 2), QString()) << "no change of its own";
        EXPECT_FALSE(grid->cellText(1, 3).isEmpty());
        EXPECT_FALSE(grid->cellText(1, 4).isEmpty()) << "the first applied trade's P";
    }
}
