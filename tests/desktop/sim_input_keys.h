#pragma once

// The simulation input windows of the program on the virtual screen, worked with the keys and the
// mouse as the user works them: opened by their menu command, a grid entered by Tab, the pages
// turned by the tools' keys or a click, page 1 filled so that "次へ" passes.

#include "desktop/desktop_program.h"
#include "desktop/window_manager_state.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/simulation_windows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>

namespace nv::test {

class SimInputKeysTest : public DesktopProgramTest {
protected:
    static constexpr int WaitMs = 20000;

    static void press(const QKeySequence& keys) {
        ASSERT_TRUE(PressAsTheUser(keys, WaitMs)) << "no window takes the keys";
    }
    // Types `text` (digits) where the keys go.
    static void typeDigits(const QString& text) {
        for (const QChar c : text)
            press(QKeySequence(Qt::Key_0 + (c.unicode() - u'0')));
    }
    // The fatal failures of the test so far: a case of a table that stops at its own failure goes
    // on to the next case.
    static int fatalFailureCount() {
        const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
        int count = 0;
        for (int i = 0; i < result->total_part_count(); ++i)
            count += result->GetTestPartResult(i).fatally_failed() ? 1 : 0;
        return count;
    }
    SimulationWindows* simulations() const { return main->findChild<SimulationWindows*>(); }

    // The input window of simulation `kind`, opened by its menu command and waited for until the
    // keys are in it; null when it did not open.
    SimInputWindow* open(std::int32_t kind) {
        main->router().dispatch(QStringLiteral("IDM_SIMULATION%1").arg(kind + 1));
        SimInputWindow* input = simulations()->inputWindow();
        if (input != nullptr)
            (void)QTest::qWaitFor(
                [&] {
                    return main->activeChild() == input && input->isAncestorOf(QApplication::focusWidget());
                },
                WaitMs);
        return input;
    }
    void closeAll() {
        simulations()->closeAll();
        ASSERT_TRUE(QTest::qWaitFor([&] { return simulations()->inputWindow() == nullptr; }, WaitMs));
    }

    // Tab until the keys come into a grid from another control (Shift+Tab first leaves a grid the
    // window opened with the keys in); the grid, or null when Tab never came into one.
    static GridView* tabIntoGrid() {
        for (int tab = 0; tab < 40 && qobject_cast<GridView*>(QApplication::focusWidget()) != nullptr; ++tab)
            press(QKeySequence(Qt::SHIFT | Qt::Key_Backtab));
        for (int tab = 0; tab < 40; ++tab) {
            const bool fromOutside = qobject_cast<const GridView*>(QApplication::focusWidget()) == nullptr;
            press(QKeySequence(Qt::Key_Tab));
            if (auto* grid = qobject_cast<GridView*>(QApplication::focusWidget());
                grid != nullptr && fromOutside)
                return grid;
        }
        return nullptr;
    }

    // The tool `key` ("next", "back") of an input window's tool bar.
    static QAction* tool(QWidget* input, const char* key) {
        return input->findChild<QToolBar*>()->findChild<QAction*>(QString::fromLatin1(key));
    }
    // A click on the tool's button.
    static void clickTool(QWidget* input, const char* key) {
        QWidget* button = input->findChild<QToolBar*>()->widgetForAction(tool(input, key));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Waits until the input window shows the page with `caption` and the status bar's page text
    // `pageText` (its first panel); "" when it does, else what it shows.
    std::string waitForPage(const QWidget* input, const QString& caption, const QString& pageText) {
        const auto shown = [&] { return input->windowTitle() == caption && panel(1) == pageText; };
        if (QTest::qWaitFor(shown, WaitMs))
            return {};
        return (input->windowTitle() + QStringLiteral(" / ") + panel(1)).toStdString();
    }

    // Page 1 of the depreciation input filled as the user fills it: Tab into the split, the whole
    // depreciation of the period (as its row shows it) typed into the first cost item, Enter.
    static void typeWholeDepreciationSplit() {
        GridView* grid = tabIntoGrid();
        ASSERT_NE(grid, nullptr) << "Tab never came into the split";
        const GridModel* model = grid->gridModel();
        // The row of 当期減価償却実施額, its whole amount as shown.
        const int total = model->rowCount() - 1;
        ASSERT_EQ(model->cellText(total, 0), QStringLiteral("当期減価償却実施額"));
        const QString depreciation = model->cellText(total, 1).remove(QLatin1Char(','));
        ASSERT_FALSE(depreciation.isEmpty());
        typeDigits(depreciation);
        press(QKeySequence(Qt::Key_Return));
        ASSERT_EQ(model->cellText(model->headingRowCount(), 2).remove(QLatin1Char(',')), depreciation)
            << "the split was not stored";
    }

    // Page 1 of the asset sale filled as the user fills it: Tab into the asset table (on the first
    // asset's tick), Space ticks it, Enter to its price and its book value, each typed and stored
    // by Enter.
    static void tickFirstAsset() {
        GridView* grid = tabIntoGrid();
        ASSERT_NE(grid, nullptr) << "Tab never came into the asset table";
        const QModelIndex tick = grid->currentIndex();
        ASSERT_EQ(tick.data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << "not on the first asset's tick";
        press(QKeySequence(Qt::Key_Space));
        ASSERT_EQ(tick.data(Qt::CheckStateRole).toInt(), Qt::Checked) << "Space ticked nothing";
        press(QKeySequence(Qt::Key_Return));
        for (const QString& amount : {QStringLiteral("3000"), QStringLiteral("2000")}) {
            typeDigits(amount);
            press(QKeySequence(Qt::Key_Return));
        }
        const GridModel* model = grid->gridModel();
        ASSERT_EQ(model->cellText(tick.row() + 1, tick.column()), QStringLiteral("3,000"));
        ASSERT_EQ(model->cellText(tick.row() + 2, tick.column()), QStringLiteral("2,000"));
    }

    // The step typed into its box by the keys: a click into the box, the digits, Enter (which goes
    // on to the limit grid).
    static void typeStep(QWidget* input, const QString& step) {
        auto* box = input->findChild<QLineEdit*>(QStringLiteral("txtNumTani"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton);
        // The box selects the whole of its text once it has the focus: the digits replace it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::focusWidget() == box && box->selectedText() == box->text(); },
            WaitMs));
        typeDigits(step);
        press(QKeySequence(Qt::Key_Return));
    }
};

} // namespace nv::test
