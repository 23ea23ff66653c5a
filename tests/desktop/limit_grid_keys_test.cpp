// Tab into the limit grid of every simulation input window, under a window manager (openbox on a
// virtual screen), with the keys the user presses: the grid is entered on its first entry, the
// cursor shows on a cell that takes figures, and digits typed go into that cell.  The grids used to
// be entered on their top-left heading, where typed digits went nowhere.

#include "desktop/desktop_program.h"
#include "desktop/window_manager_state.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "simulation/core/simulation_records.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <string>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int LimitGridKeysWaitMs = 20000;

class LimitGridKeys : public test::DesktopProgramTest {
protected:
    static void press(const QKeySequence& keys) {
        ASSERT_TRUE(test::PressAsTheUser(keys, LimitGridKeysWaitMs)) << "no window takes the keys";
    }
    SimulationWindows* simulations() const { return main->findChild<SimulationWindows*>(); }
    SimInputWindow* open(std::int32_t kind) {
        main->router().dispatch(u"IDM_SIMULATION%1"_s.arg(kind + 1));
        SimInputWindow* input = simulations()->inputWindow();
        if (input != nullptr)
            (void)QTest::qWaitFor(
                [&] {
                    return main->activeChild() == input && input->isAncestorOf(QApplication::focusWidget());
                },
                LimitGridKeysWaitMs);
        return input;
    }
};

struct LimitGridKeysCase {
    std::string name;
    std::int32_t kind;
    // What the user does before the grid is on the page (pages turned, trades chosen).
    std::function<void(SimInputWindow*)> toThePage;
};

} // namespace

TEST_F(LimitGridKeys, TabEntersEveryLimitGridOnItsFirstEntry) {
    const auto turn = [](int pages) {
        return [pages](SimInputWindow* input) {
            for (int page = 0; page < pages; ++page)
                input->toolBar()->findChild<QAction*>(u"next"_s)->trigger();
        };
    };
    const std::vector<LimitGridKeysCase> cases = {
        {"balance sheet", SimKinds::Taisyaku, turn(0)},
        {"profit and loss", SimKinds::Soneki, turn(0)},
        {"appropriation", SimKinds::Rieki, turn(0)},
        {"depreciation: the shares", SimKinds::Syokyaku, turn(0)},
        {"debt forgiveness", SimKinds::Saimu, turn(0)},
        {"asset sale: the assets", SimKinds::Kotei, turn(0)},
        {"asset sale selection", SimKinds::KoteiSel, turn(0)},
        {"completed amount: the limits", SimKinds::Kojidaka,
         [](SimInputWindow* input) {
             auto* pages = input->findChild<KojidakaPages*>();
             QListWidget* applied = pages->tradeLists()->appliedList();
             applied->item(0)->setSelected(true);
             pages->tradeLists()->chooseSelected();
             for (int page = 0; page < 2; ++page)
                 input->toolBar()->findChild<QAction*>(u"next"_s)->trigger();
         }},
    };
    for (const LimitGridKeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimInputWindow* input = open(c.kind);
        ASSERT_NE(input, nullptr);
        c.toThePage(input);
        QApplication::processEvents();
        // Limits take figures once there is a step: typed into its box first.
        if (auto* step = input->findChild<QLineEdit*>(u"txtNumTani"_s);
            step != nullptr && step->isVisible()) {
            QTest::mouseClick(step, Qt::LeftButton);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return QApplication::focusWidget() == step; }, LimitGridKeysWaitMs));
            for (const Qt::Key digit : {Qt::Key_1, Qt::Key_0, Qt::Key_0, Qt::Key_0})
                press(QKeySequence(digit));
        }
        // A window that opens with the keys in its grid: Shift+Tab leaves it (back over the cells
        // before the cursor, none when it stands on the first entry).
        for (int tab = 0; tab < 40 && qobject_cast<GridView*>(QApplication::focusWidget()) != nullptr; ++tab)
            press(QKeySequence(Qt::SHIFT | Qt::Key_Backtab));
        // Tab as often as it takes to come into a grid from another control.
        GridView* grid = nullptr;
        bool fromOutside = false;
        for (int tab = 0; tab < 40 && grid == nullptr; ++tab) {
            const QWidget* before = QApplication::focusWidget();
            fromOutside = qobject_cast<const GridView*>(before) == nullptr;
            press(QKeySequence(Qt::Key_Tab));
            if (fromOutside)
                grid = qobject_cast<GridView*>(QApplication::focusWidget());
        }
        ASSERT_NE(grid, nullptr) << "Tab never came into a grid";
        SCOPED_TRACE(grid->objectName().toStdString());
        const QModelIndex at = grid->currentIndex();
        ASSERT_TRUE(at.isValid()) << "no cursor shows";
        EXPECT_GE(at.row(), grid->gridModel()->headingRowCount()) << "the cursor stands on a heading";
        const Qt::ItemFlags flags = grid->model()->flags(at);
        if (flags & Qt::ItemIsUserCheckable) {
            // A tick box (an asset to sell) takes Space.
            const QVariant before = at.data(Qt::CheckStateRole);
            press(QKeySequence(Qt::Key_Space));
            EXPECT_NE(at.data(Qt::CheckStateRole), before) << "Space ticked nothing";
            press(QKeySequence(Qt::Key_Space));
        } else {
            ASSERT_TRUE(flags & Qt::ItemIsEditable)
                << "the cursor stands on a cell that takes nothing: " << at.row() << "," << at.column();
            press(QKeySequence(Qt::Key_1));
            press(QKeySequence(Qt::Key_2));
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr) << "the digits opened no entry";
            EXPECT_TRUE(grid->isAncestorOf(editor));
            EXPECT_EQ(editor->text(), u"12"_s);
            press(QKeySequence(Qt::Key_Escape));
        }
        simulations()->closeAll();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return simulations()->inputWindow() == nullptr; }, LimitGridKeysWaitMs));
    }
}
