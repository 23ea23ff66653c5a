#include "frame/automation/program_state.h"

#include "frame/progress/simulation_progress_dialog.h"
#include "support/gui_app.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>

using namespace nv;

namespace {

// A calculation holds the program from its start, before its progress window shows (a run shows
// it only once it has lasted a moment): a file handed over or a call from another program waits
// as it would with the window up, and the run's data stay as it found them.
TEST(ProgramStateTest, ACalculationHoldsTheProgramBeforeItsWindowShows) {
    test::guiApp();
    QWidget main;
    main.show();
    SimulationProgressDialog progress(100, &main);
    // Far longer than the run below on any machine.
    progress.setShowDelay(60000);
    const ProgramState before = ProgramState::read(ProgramPhase::Up, &main);
    EXPECT_FALSE(before.progressInFront()) << "a progress window with nothing under way";
    EXPECT_FALSE(before.userBusy());

    std::atomic<bool> read{false};
    bool hidden = false;
    bool busy = false;
    QWidget* front = nullptr;
    (void)progress.runOnWorker(0, [&](const RunSettings&) {
        QMetaObject::invokeMethod(
            &main,
            [&] {
                hidden = !progress.isVisible();
                const ProgramState during = ProgramState::read(ProgramPhase::Up, &main);
                busy = during.userBusy();
                front = during.frontWindow();
                read = true;
            },
            Qt::BlockingQueuedConnection);
        return RunVerdict::Shown;
    });
    ASSERT_TRUE(read);
    ASSERT_TRUE(hidden) << "the window showed before the state was read";
    EXPECT_TRUE(busy) << "the program counted as free while a calculation was under way";
    EXPECT_EQ(front, &progress);

    const ProgramState after = ProgramState::read(ProgramPhase::Up, &main);
    EXPECT_FALSE(after.userBusy()) << "the run's end left the program held";
}

} // namespace
