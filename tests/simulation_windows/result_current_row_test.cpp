// The unchanged data's row (現在値) of every result window with one stays in view, under the
// headings, while the user scrolls through the cases by Ctrl+End, PgDn or the wheel: a case far
// down is read against the current figures.  What the user sees is read from the screen's own
// order of widgets, whichever part of the grid draws the row.

#include "automatic/windows/omakase_result_window.h"
#include "frame/grid/grid_view.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class ResultWindowsTest : public test::EveryChildWindow {};

// The model row the user sees at `point` of the grid's viewport: the cell of whichever part of
// the grid is drawn on top there, or -1.
int CurrentRowTestRowSeenAt(GridView* grid, QPoint point) {
    const QPoint inGrid = grid->viewport()->mapTo(grid, point);
    QWidget* at = grid->childAt(inGrid);
    while (at != nullptr && qobject_cast<QAbstractItemView*>(at) == nullptr)
        at = at->parentWidget();
    auto* view = qobject_cast<QAbstractItemView*>(at);
    if (view == nullptr)
        return -1;
    return view->indexAt(view->viewport()->mapFrom(grid, inGrid)).row();
}

// The rows seen down the column of the grid's viewport at `x`, each with the pixels it shows.
std::map<int, int> CurrentRowTestRowsSeen(GridView* grid, int x) {
    std::map<int, int> seen;
    for (int y = 0; y < grid->viewport()->height(); ++y)
        if (const int row = CurrentRowTestRowSeenAt(grid, {x, y}); row >= 0)
            ++seen[row];
    return seen;
}

struct CurrentRowTestWindow {
    std::string name;
    std::function<QWidget*()> open;
};

} // namespace

TEST_F(ResultWindowsTest, TheCurrentRowStaysInViewWhileTheCasesScroll) {
    std::vector<CurrentRowTestWindow> results;
    for (const std::int32_t kind :
         {SimKinds::Soneki, SimKinds::Taisyaku, SimKinds::Rieki, SimKinds::Syokyaku, SimKinds::Kotei,
          SimKinds::KoteiSel, SimKinds::Saimu, SimKinds::Kojidaka, SimKinds::KojiSel, SimKinds::Syokuin})
        results.push_back({"result of kind " + std::to_string(kind),
                           [this, kind]() -> QWidget* { return singleResult(kind); }});
    results.push_back({"full-automatic result", [this]() -> QWidget* { return fullAutomaticResult(); }});

    for (const CurrentRowTestWindow& window : results) {
        SCOPED_TRACE(window.name);
        QWidget* result = window.open();
        ASSERT_NE(result, nullptr);
        auto* grid = result->findChild<GridView*>(u"faData"_s);
        ASSERT_NE(grid, nullptr);
        const QAbstractItemModel* model = grid->model();
        int currentRow = -1;
        for (int row = 0; row < model->rowCount() && currentRow < 0; ++row)
            if (model->index(row, 0).data().toString() == u"現在値"_s)
                currentRow = row;
        ASSERT_GE(currentRow, 0) << "no 現在値 row";
        const int rowHeight = grid->rowHeight(currentRow);

        // The window made short, as a user does beside other windows: the cases need a scroll.
        auto* frame = qobject_cast<QMdiSubWindow*>(result->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->showNormal();
        // Room for the rows above the first case and half as much again as a case takes.
        // (The window opens on its first case.)
        const int firstCase = grid->currentIndex().row();
        ASSERT_GT(firstCase, currentRow);
        int aboveTheCases = 0;
        for (int row = 0; row < firstCase; ++row)
            aboveTheCases += grid->rowHeight(row);
        const int wanted = aboveTheCases + grid->rowHeight(firstCase) * 3 / 2;
        frame->resize(frame->width(), frame->height() - (grid->viewport()->height() - wanted));
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->verticalScrollBar()->maximum() > 0; }))
            << "the cases fit without a scroll";
        QApplication::processEvents();

        const auto expectCurrentRowSeen = [&](const char* how) {
            SCOPED_TRACE(how);
            EXPECT_GT(grid->verticalScrollBar()->value(), 0) << "the cases did not scroll";
            // In the fixed column and in the middle of the scrolling columns.
            const int lastColumn = model->columnCount() - 1;
            const int cellsEnd = grid->columnViewportPosition(lastColumn) + grid->columnWidth(lastColumn);
            for (const int x :
                 {grid->columnWidth(0) / 2, std::min(grid->viewport()->width() * 2 / 3, cellsEnd - 4)}) {
                const std::map<int, int> seen = CurrentRowTestRowsSeen(grid, x);
                const auto row = seen.find(currentRow);
                ASSERT_NE(row, seen.end()) << "the 現在値 row is out of view at x " << x;
                EXPECT_GE(row->second, rowHeight - 1) << "the 現在値 row is cut at x " << x;
                EXPECT_TRUE(seen.contains(grid->currentIndex().row()))
                    << "the case the cursor is on is out of view at x " << x;
            }
        };
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        expectCurrentRowSeen("Ctrl+End");
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        ASSERT_EQ(grid->verticalScrollBar()->value(), 0);
        QTest::keyClick(grid, Qt::Key_PageDown);
        QTest::keyClick(grid, Qt::Key_PageDown);
        expectCurrentRowSeen("PgDn");
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        const QPoint middle = grid->viewport()->rect().center();
        for (int turn = 0; turn < 3; ++turn) {
            QWheelEvent wheel(middle, grid->viewport()->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &wheel);
        }
        // The wheel moves the view, not the cursor: the rows in view are read.
        {
            SCOPED_TRACE("wheel");
            EXPECT_GT(grid->verticalScrollBar()->value(), 0) << "the wheel did not scroll";
            const std::map<int, int> seen = CurrentRowTestRowsSeen(grid, grid->columnWidth(0) / 2);
            ASSERT_TRUE(seen.contains(currentRow)) << "the 現在値 row is out of view";
            EXPECT_GE(seen.at(currentRow), rowHeight - 1);
        }
        closeAll();
    }
}
