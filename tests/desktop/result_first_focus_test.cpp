// A result window opened by the keys takes the keys on its case grid, under a window manager
// (openbox on a virtual screen): the first case is selected and previewed, and Down walks to the
// next case.  The keyboard used to land on the trade box, where Down changed the trade whose P
// the grid shows instead.

#include "desktop/desktop_program.h"
#include "desktop/window_manager_state.h"

#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/session/session.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int FirstFocusWaitMs = 20000;

class ResultFirstFocusTest : public test::DesktopProgramTest {
protected:
    // The user's key goes where the user's keys go, once a window of the program has the keyboard.
    static void pressKeys(const QKeySequence& keys) {
        ASSERT_TRUE(test::PressAsTheUser(keys, FirstFocusWaitMs)) << "no window takes the keys";
    }

    SimulationWindows* simulations() const { return main->findChild<SimulationWindows*>(); }
    OmakaseWindows* automatic() const { return main->findChild<OmakaseWindows*>(); }

    // Alt+S, then the simulation's number; its input window once it has the keys.
    SimInputWindow* openSimulation(Qt::Key number) {
        pressKeys(QKeySequence(Qt::ALT | Qt::Key_S));
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, FirstFocusWaitMs))
            return nullptr;
        pressKeys(QKeySequence(number));
        SimInputWindow* input = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                input = simulations()->inputWindow();
                return input != nullptr && main->activeChild() == input &&
                       input->isAncestorOf(QApplication::focusWidget());
            },
            FirstFocusWaitMs);
        return input;
    }

    // おまかせ of the input window in front (Alt+A); its result once it is the active child.
    QWidget* simulationResult() {
        pressKeys(QKeySequence(Qt::ALT | Qt::Key_A));
        SimResultWindow* result = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                result = simulations()->resultWindow();
                return result != nullptr && main->isEnabled() && main->activeChild() == result;
            },
            FirstFocusWaitMs);
        return result;
    }

    // Whether the keys are on `widget` (or on nothing else than it), waiting for them a generous
    // while: the window manager hands the focus over in its own time, and the window puts it on its
    // first control after it is shown.
    static bool keysOn(const std::function<bool(QWidget*)>& widget) {
        return QTest::qWaitFor(
            [&] {
                QWidget* focus = QApplication::focusWidget();
                return focus != nullptr && widget(focus);
            },
            FirstFocusWaitMs);
    }

    QWidget* balanceSheet() {
        SimInputWindow* input = openSimulation(Qt::Key_2);
        if (input == nullptr)
            return nullptr;
        // The second sub-simulation of the list, which has automatic limits: Down once the keys
        // are on the list, and おまかせ once the list shows it chosen.
        QListWidget* list = nullptr;
        const bool onList = keysOn([&](QWidget* focus) {
            list = qobject_cast<QListWidget*>(focus);
            return list != nullptr && input->isAncestorOf(list) && list->objectName().startsWith(u"lvMenu"_s);
        });
        EXPECT_TRUE(onList) << "the keys are not on the sub-simulations' list";
        if (!onList || list->count() < 2)
            return nullptr;
        const int second = list->currentRow() + 1;
        pressKeys(QKeySequence(Qt::Key_Down));
        const bool chosen = QTest::qWaitFor([&] { return list->currentRow() == second; }, FirstFocusWaitMs);
        EXPECT_TRUE(chosen) << "Down left the list on item " << list->currentRow();
        return chosen ? simulationResult() : nullptr;
    }

    QWidget* completedAmounts() {
        SimInputWindow* input = openSimulation(Qt::Key_1);
        if (input == nullptr)
            return nullptr;
        auto* pages = input->findChild<KojidakaPages*>();
        if (pages == nullptr)
            return nullptr;
        // The first applied trade by its list's key and the > button, each key given once the
        // keys are where the one before put them.
        pressKeys(QKeySequence(Qt::ALT | Qt::Key_T));
        EXPECT_TRUE(keysOn([&](QWidget* focus) { return focus == pages->tradeLists()->appliedList(); }))
            << "Alt+T did not put the keys on the applied trades";
        const auto onMove = [](QWidget* focus) { return focus->objectName() == u"cmdGyosyuSel0"_s; };
        const auto nowOnMove = [&] {
            QWidget* focus = QApplication::focusWidget();
            return focus != nullptr && onMove(focus);
        };
        for (int tab = 0; tab < 4 && !nowOnMove(); ++tab) {
            const QWidget* before = QApplication::focusWidget();
            pressKeys(QKeySequence(Qt::Key_Tab));
            (void)keysOn([&](QWidget* focus) { return focus != before; });
        }
        if (!keysOn(onMove))
            return nullptr;
        QListWidget* chosen = pages->tradeLists()->chosenList();
        const int before = chosen->count();
        pressKeys(QKeySequence(Qt::Key_Space));
        if (!QTest::qWaitFor([&] { return chosen->count() > before; }, FirstFocusWaitMs))
            return nullptr;
        return simulationResult();
    }

    QWidget* employeeCount() {
        if (openSimulation(Qt::Key_8) == nullptr)
            return nullptr;
        return simulationResult();
    }

    // Alt+S, おまかせ (A), X7 (7); in the start dialog おまかせ (Alt+A) runs the ticked codes.
    QWidget* fullAutomatic() {
        watcher->setHandler([](QWidget* dialog) {
            if (qobject_cast<OmakaseStartDialog*>(dialog) == nullptr)
                return false;
            QTest::keySequence(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog,
                               QKeySequence(Qt::ALT | Qt::Key_A));
            return true;
        });
        pressKeys(QKeySequence(Qt::ALT | Qt::Key_S));
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, FirstFocusWaitMs))
            return nullptr;
        pressKeys(QKeySequence(Qt::Key_A));
        pressKeys(QKeySequence(Qt::Key_7));
        OmakaseResultWindow* result = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                result = automatic()->resultWindow();
                return result != nullptr && main->isEnabled() && main->activeChild() == result;
            },
            FirstFocusWaitMs);
        watcher->setHandler({});
        return result;
    }

    // The result and its input window closed without applying, the data as before.
    void closeSimulation(QWidget* result) {
        watcher->queueAnswer(QMessageBox::No);
        frameOf(result)->close();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return simulations()->resultWindow() == nullptr; }, FirstFocusWaitMs));
        simulations()->closeAll();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return simulations()->inputWindow() == nullptr; }, FirstFocusWaitMs));
    }
};

TEST_F(ResultFirstFocusTest, DownWalksTheCasesOfEveryKindOfResult) {
    const struct {
        const char* name;
        std::function<QWidget*()> open;
        bool simulation;
    } kinds[] = {
        {"balance sheet", [this] { return balanceSheet(); }, true},
        {"completed amount", [this] { return completedAmounts(); }, true},
        {"employee count", [this] { return employeeCount(); }, true},
        {"full automatic", [this] { return fullAutomatic(); }, false},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        QWidget* result = kind.open();
        ASSERT_NE(result, nullptr) << "the result window did not open";
        const QString fault = settlesActiveInFront(frameOf(result));
        ASSERT_TRUE(fault.isEmpty()) << fault.toStdString();
        auto* grid = result->findChild<GridView*>(u"faData"_s);
        ASSERT_NE(grid, nullptr);
        const auto* trades = result->findChild<QComboBox*>(u"cboGyoshu"_s);
        ASSERT_NE(trades, nullptr);
        const auto* codes = result->findChild<QListWidget*>(u"lvMenu"_s);

        // The first case is selected, and the keys are on the grid.
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->currentIndex().isValid(); }, FirstFocusWaitMs))
            << "no case is selected";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }, FirstFocusWaitMs))
            << "the keys are on "
            << (QApplication::focusWidget() != nullptr
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : std::string("nothing"));
        const int first = grid->currentIndex().row();
        ASSERT_GT(grid->model()->rowCount(), first + 1) << "one case only";
        const int trade = trades->currentIndex();
        const int code = codes != nullptr ? codes->currentRow() : -1;
        QSignalSpy previewed(session.get(), &Session::dataChanged);

        pressKeys(QKeySequence(Qt::Key_Down));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return grid->currentIndex().row() == first + 1 && !previewed.isEmpty(); },
                            FirstFocusWaitMs))
            << "row " << grid->currentIndex().row() << " after row " << first << ", " << previewed.count()
            << " previews";
        EXPECT_EQ(trades->currentIndex(), trade) << "Down changed the trade";
        if (codes != nullptr) {
            EXPECT_EQ(codes->currentRow(), code) << "Down changed the code";
        }

        if (kind.simulation)
            closeSimulation(result);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
