// A run that ends within moments over the main window (openbox on a virtual screen): afterwards the
// main window is active in Qt as the display has it, so that its shortcuts work without a click.  A
// progress window shown, hidden after the walk and shown again for the scoring within a moment left
// the display's focus on the main window while Qt counted no window active.

#include "desktop/desktop_program.h"
#include "desktop/window_manager_state.h"

#include "frame/main/main_window.h"
#include "frame/progress/simulation_progress_dialog.h"

#include <QApplication>
#include <QTest>

#include <iostream>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

using FastRunProgress = test::DesktopProgramTest;

TEST_F(FastRunProgress, LeavesTheMainWindowActiveAsTheDisplayHasIt) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return main->isActiveWindow() && test::HasDisplayFocus(main.get()); }, 10000));
    int stuck = 0;
    for (int round = 0; round < 60; ++round) {
        {
            SimulationProgressDialog progress(1000, main.get());
            (void)progress.runOnWorker(0,
                                       [](const RunSettings& s) {
                                           s.walkDone(EnumerationResult{});
                                           s.beforeScoring();
                                           return RunVerdict::Shown;
                                       },
                                       {});
            progress.hide();
        }
        if (!QTest::qWaitFor([&] { return main->isActiveWindow() && test::HasDisplayFocus(main.get()); },
                             3000)) {
            ++stuck;
            std::cerr << "round " << round << ": display focus on main " << test::HasDisplayFocus(main.get())
                      << ", Qt active " << (QApplication::activeWindow() != nullptr) << '\n';
            main->activateWindow();
            (void)QTest::qWaitFor([&] { return main->isActiveWindow(); }, 3000);
        }
    }
    // Hidden and shown again between the walk and the scoring, the progress window left 2 to 11
    // rounds of 60 so; shown once and hidden within a moment, about one round in 300 on two busy
    // cores.  A run over within the moment shows no window to race the window manager with.
    EXPECT_EQ(stuck, 0);
}

} // namespace
