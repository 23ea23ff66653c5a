// The rules edition of the simulation menu by keys, as the manual tells it: Tab (or Shift+Tab) to
// the edition wanted, then Space.  Tab stops on each of the two editions whichever is chosen;
// before, Tab reached only the chosen one, so with 平成15年 chosen 平成18年 could not be reached, and
// the Shift+Tab meant for it went round to 売却固定資産選択, whose Space opened that simulation.

#include "frame/main/main_window.h"
#include "frame/main/simulation_menu.h"
#include "simulation_windows/every_child_window.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int KeysWaitMs = 5000;

class SimulationMenuKeys : public test::EveryChildWindow {
protected:
    // Presses `key` until the focus is on `target`, at most once round the menu; false when it
    // never comes there or leaves the menu on the way.
    bool pressUntil(Qt::Key key, Qt::KeyboardModifiers modifiers, const QWidget* target, QWidget* menu) {
        for (int press = 0; press < 40; ++press) {
            if (QApplication::focusWidget() == target)
                return true;
            QWidget* focus = QApplication::focusWidget();
            if (focus == nullptr || !menu->isAncestorOf(focus)) {
                ADD_FAILURE() << "the focus left the menu";
                return false;
            }
            QTest::keyClick(focus, key, modifiers);
        }
        return QApplication::focusWidget() == target;
    }
};

TEST_F(SimulationMenuKeys, TabAndShiftTabReachEitherEditionAndSpaceChoosesIt) {
    main->showSimulationMenu();
    SimulationMenu* menu = main->simulationMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QWidget* focus = QApplication::focusWidget();
            return main->isEnabled() && focus != nullptr && menu->isAncestorOf(focus);
        },
        KeysWaitMs));
    QRadioButton* edition2006 = menu->editionButton(1);
    QRadioButton* edition2003 = menu->editionButton(0);
    const auto chosen = [&] {
        return u"in force %1, 平成18年 %2, 平成15年 %3"_s.arg(session.useTables2006())
            .arg(edition2006->isChecked())
            .arg(edition2003->isChecked())
            .toStdString();
    };

    // 平成15年 chosen by Tab and Space.
    ASSERT_TRUE(pressUntil(Qt::Key_Tab, Qt::NoModifier, edition2003, menu));
    QTest::keyClick(edition2003, Qt::Key_Space);
    EXPECT_EQ(chosen(), "in force 0, 平成18年 0, 平成15年 1");

    // From there Shift+Tab comes to 平成18年 at once, not round to the last simulation button.
    QTest::keyClick(edition2003, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), edition2006);
    EXPECT_EQ(main->activeChild(), menu) << "a simulation opened";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(chosen(), "in force 1, 平成18年 1, 平成15年 0");

    // Back to 平成15年, then forward with Tab from the first simulation button: Tab reaches 平成18年
    // too, while 平成15年 is chosen.
    edition2003->click();
    EXPECT_EQ(chosen(), "in force 0, 平成18年 0, 平成15年 1");
    menu->firstSimulationButton()->setFocus();
    ASSERT_TRUE(pressUntil(Qt::Key_Tab, Qt::NoModifier, edition2006, menu)) << "Tab never reached 平成18年";
    // Space on the chosen edition keeps it; on the other it switches.
    QTest::keyClick(edition2006, Qt::Key_Space);
    EXPECT_EQ(chosen(), "in force 1, 平成18年 1, 平成15年 0");
    QTest::keyClick(edition2006, Qt::Key_Space);
    EXPECT_EQ(chosen(), "in force 1, 平成18年 1, 平成15年 0");
    EXPECT_EQ(main->activeChild(), menu);
}

} // namespace
