// After the preview of a simulation result closes under a window manager (openbox on a virtual
// screen), the result window is again the active child in front, and the main window shows its
// tools and texts: the simulation menu behind it neither comes to the front nor decides the tools.
// The completed-amount and works-choice results came back behind the menu.

#include "desktop/desktop_program.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/main/tool_table.h"
#include "frame/print/preview_window.h"
#include "frame/session/session.h"
#include "model/working_data.h"
#include "simulation/core/simulation_records.h"
#include "simulation/models/limit_sheet.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/kojisel_pages.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <functional>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Upper bound of each wait: qWaitFor returns as soon as its condition holds, so the ten seconds
// are spent only by a case that fails.
constexpr int ReturnWaitMs = 10000;

// The three builders fill an input window up to the point where its run can start and leave the
// start to the test. They return null when the input did not open or the data has too few trades,
// which the test reports as a failed case.
class ResultPreviewReturnTest : public test::DesktopProgramTest {
protected:
    // The menu commands count from 1 and the kinds from 0, so kind 0 dispatches IDM_SIMULATION1.
    // The window is read straight after the dispatch, without a wait, and is null if none opened.
    SimInputWindow* openInput(std::int32_t kind) {
        main->router().dispatch(u"IDM_SIMULATION%1"_s.arg(kind + 1));
        return main->findChild<SimulationWindows*>()->inputWindow();
    }
    static void next(SimInputWindow* input) { input->toolBar()->findChild<QAction*>(u"next"_s)->trigger(); }
    // Rows are counted below the headings: with one heading row, data row 0 is model row 1. The
    // result is setData's own, so an entry the model refuses shows up as false.
    static bool type(GridModel* model, int dataRow, int column, const QString& text) {
        return model->setData(model->index(model->headingRowCount() + dataRow, column), text);
    }

    // The profit-and-loss run of a few cases, for comparison.
    SimInputWindow* profitAndLoss() {
        SimInputWindow* input = openInput(SimKinds::Soneki);
        if (input == nullptr)
            return nullptr;
        input->selectDefinition(1, 0);
        input->setStepText(u"1000"_s);
        // The upper limit is set from the current amount, so the range stays two steps of 1,000
        // wide whatever the data: 12,345.6 is cut to 12,345 and the limit becomes 14,345.
        const Decimal current = RecordAmount(input->sheet().current(1));
        input->editLimit(2, SimLimitSheet::UpperColumn, (current.truncated() + Decimal(2000)).toString());
        return input;
    }
    // The completed amounts of the first two applied trades, each moved by a step of 5,000 up.
    SimInputWindow* completedAmounts() {
        SimInputWindow* input = openInput(SimKinds::Kojidaka);
        if (input == nullptr)
            return nullptr;
        auto* pages = input->findChild<KojidakaPages*>();
        QListWidget* applied = pages->tradeLists()->appliedList();
        // The loop below fills two rows, one for each chosen trade, so fewer than two trades
        // cannot make this case.
        if (applied->count() < 2)
            return nullptr;
        applied->item(0)->setSelected(true);
        applied->item(1)->setSelected(true);
        pages->tradeLists()->chooseSelected();
        next(input);
        next(input);
        for (int row = 0; row < 2; ++row) {
            EXPECT_TRUE(type(pages->gridModel(), row, KojidakaColumn::Step, u"5000"_s));
            // The step is typed before the limit is moved, and the cell is made current first
            // because stepCurrentLimit is told only the direction. This index is a model row,
            // heading included, unlike the data row given to type().
            pages->grid()->setCurrentIndex(pages->gridModel()->index(1 + row, KojidakaColumn::Upper));
            pages->stepCurrentLimit(1);
        }
        return input;
    }
    // Two works of the first trade by priority.
    SimInputWindow* worksChoice() {
        SimInputWindow* input = openInput(SimKinds::KojiSel);
        if (input == nullptr)
            return nullptr;
        auto* pages = input->findChild<KojiSelPages*>();
        if (pages->priorityList()->count() == 0)
            return nullptr;
        // The name is taken from the priority list before the page turns, and typed into the grid
        // after it.
        const QString trade = pages->priorityList()->item(0)->text();
        next(input);
        const SummaryFigures& s = session->work().WorkSummary;
        const std::int64_t advances = s[siMiseiUkeire].truncated().toInt64();
        const std::int64_t wip = s[siMiseiShisyutu].truncated().toInt64();
        for (int w = 0; w < 2; ++w) {
            // Each work takes two columns: the first is typed into column 2, the second into
            // column 4.
            const int column = 2 + 2 * w;
            EXPECT_TRUE(type(pages->gridModel(), 0, column, trade));
            EXPECT_TRUE(type(pages->gridModel(), 1, column, u"20000"_s));
            // Each work gets at most half of the total, so that the two together stay within it:
            // advances of 6,000 give 3,000 each, advances of 30,000 give the cap of 5,000 each.
            // Row 7 does the same with a cap of 4,000.
            EXPECT_TRUE(type(pages->gridModel(), 2, column,
                             QString::number(std::min<std::int64_t>(advances / 2, 5000))));
            EXPECT_TRUE(type(pages->gridModel(), 4, column, u"8000"_s));
            EXPECT_TRUE(
                type(pages->gridModel(), 7, column, QString::number(std::min<std::int64_t>(wip / 2, 4000))));
        }
        return input;
    }

    // The enabled tools in the table's order, then the two panel texts, so that two snapshots can
    // be compared as they stand.
    QStringList toolsAndTexts() const {
        QStringList shown;
        for (const ToolSpec& tool : ToolTable())
            if (QAction* action = main->tools().action(tool.id); action != nullptr && action->isEnabled())
                shown << tool.id;
        shown << u"panel 1: "_s + panel(1) << u"panel 2: "_s + panel(2);
        return shown;
    }
};

// Hidden previews are passed over, so null means that none is on the screen.
PreviewWindow* PreviewShown() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<PreviewWindow*>(widget); preview != nullptr && preview->isVisible())
            return preview;
    return nullptr;
}

TEST_F(ResultPreviewReturnTest, TheResultIsInFrontWithItsOwnToolsAfterItsPreviewCloses) {
    const struct {
        const char* name;
        std::function<SimInputWindow*()> prepare;
    } cases[] = {
        {"profit and loss", [this] { return profitAndLoss(); }},
        {"completed amount", [this] { return completedAmounts(); }},
        {"works choice", [this] { return worksChoice(); }},
    };
    auto* windows = main->findChild<SimulationWindows*>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimInputWindow* input = c.prepare();
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(input->StartSimulation());
        SimResultWindow* result = windows->resultWindow();
        ASSERT_NE(result, nullptr);
        QString fault = settlesActiveInFront(frameOf(result));
        ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
        // Taken only once the result has settled in front, as it is the measure for the state
        // after the preview.
        const QStringList before = toolsAndTexts();
        ASSERT_TRUE(before.contains(u"IDM_PREVIEW"_s)) << before.join(u' ').toStdString();

        main->tools().action(u"IDM_PREVIEW"_s)->trigger();
        PreviewWindow* preview = PreviewShown();
        ASSERT_NE(preview, nullptr);
        // Becomes null when the preview is destroyed, so the wait below sees the window gone and
        // not merely hidden. The plain pointer must not be used after that.
        const QPointer<PreviewWindow> shown(preview);
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview, ReturnWaitMs));
        preview->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, ReturnWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->isVisible(); }, ReturnWaitMs));

        fault = settlesActiveInFront(frameOf(result));
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        // Joined into one string each, so that a failure prints both lists in full.
        EXPECT_EQ(toolsAndTexts().join(u' ').toStdString(), before.join(u' ').toStdString());
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus != nullptr && result->isAncestorOf(focus)) << "the keyboard is elsewhere";

        // Closed without applying, for the next case.
        watcher->queueAnswer(QMessageBox::No);
        frameOf(result)->close();
        // Runs the event loop for a moment, so that the close is carried through before the
        // remaining simulation windows are closed and the next case opens its own input.
        QTest::qWait(100);
        windows->closeAll();
        QTest::qWait(100);
    }
}

} // namespace
