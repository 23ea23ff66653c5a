// The limit tables of the financial simulations' input windows on a 1366 x 768 screen with a
// window manager: the input window opens maximised in the main window, and every item row of the
// profit and loss (the longest table of the three that share the window's rows of 300 twips under
// a heading of 360) stands whole in the grid, without a scroll.  With NV_SCREENSHOT_DIR set the
// screen is kept there.

#include "desktop/desktop_program.h"

#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "simulation/core/simulation_records.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/simulation_windows.h"
#include "support/cut_rows.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class LimitRowsTest : public test::DesktopProgramTest {};

TEST_F(LimitRowsTest, EveryRowOfTheProfitAndLossLimitsStandsWholeInTheMaximisedWindow) {
    auto* windows = main->findChild<SimulationWindows*>();
    ASSERT_NE(windows, nullptr);
    main->router().dispatch(u"IDM_SIMULATION%1"_s.arg(SimKinds::Soneki + 1));
    SimInputWindow* input = windows->inputWindow();
    ASSERT_NE(input, nullptr);
    QMdiSubWindow* frame = frameOf(input);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isMaximized(); }));
    auto* grid = input->findChild<GridView*>(u"faLimits"_s);
    ASSERT_NE(grid, nullptr);
    const QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), 16);
    // Laid out in the maximised window on the screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->isVisible() && grid->viewport()->height() > 0; }));
    QApplication::processEvents();

    if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR"); !folder.isEmpty()) {
        const QImage image = main->screen()->grabWindow(0).toImage();
        EXPECT_TRUE(image.save(folder + u"/profit-and-loss-limits.png"_s));
    }
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0) << "the rows need a scroll";
    EXPECT_TRUE(test::CutRows(*grid).empty());
    const QRect viewport = grid->viewport()->rect();
    for (int row = 1; row < model->rowCount(); ++row) {
        const QRect cell = grid->visualRect(model->index(row, 0));
        EXPECT_TRUE(viewport.contains(cell))
            << "row " << row << " 「" << model->index(row, 0).data().toString().toStdString() << "」 is cut";
        // Never lower than a line of their type.
        EXPECT_GE(cell.height(), grid->fontMetrics().lineSpacing()) << row;
    }
    EXPECT_EQ(model->index(15, 0).data().toString(), u"特別損失"_s);
}

} // namespace
