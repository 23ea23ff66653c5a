// What the user gives as a run starts, through the display as a keyboard and a mouse give it,
// never acts in the window that comes up after the run (see run_start_table.cpp): the runs whose
// result comes after a question, by a click and by a key, the run that goes without a calculation
// window, and the full-automatic run, whose button's click comes a moment after its key.

#include "desktop/input_through_the_display.h"

#include "simulation/core/simulation_records.h"

using namespace nv;

using nv::test::InputThroughTheDisplay;

namespace {

TEST_F(InputThroughTheDisplay, NothingGivenAsARunStartsActsAfterIt) {
    const auto down = [](SimInputWindow*) { press(QKeySequence(Qt::Key_Down)); };
    runStartTable({
        {"profit and loss by a click on おまかせ",
         SimKinds::Soneki,
         test::RunCommand::ClickAutomatic,
         true,
         {}},
        // The second sub-simulation of the list, which has automatic limits.
        {"balance sheet by Alt+A", SimKinds::Taisyaku, test::RunCommand::AltA, true, down},
        // Its run goes without a calculation window and serves no event until its result is up.
        {"employee count by a click on おまかせ",
         SimKinds::Syokuin,
         test::RunCommand::ClickAutomatic,
         false,
         {}},
    });
    if (HasFatalFailure())
        return;
    fullAutomaticCases();
    if (HasFatalFailure())
        return;
    reportJudged();
}

} // namespace
