// Small behaviours of the main window and the simulation menu, offscreen on the sample company.

#include "frame/main/main_window.h"
#include "frame/main/simulation_menu.h"
#include "frame/main/tool_registry.h"
#include "support/sample_main_window.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

QMdiSubWindow* MenuFrameOf(QWidget* child) {
    return child == nullptr ? nullptr : qobject_cast<QMdiSubWindow*>(child->parentWidget());
}

} // namespace

// The simulation menu's hint stands in panel 1 while the menu is the active window, from the
// program's first start on, and goes when another window becomes active, also one without a text
// of its own (the scores beside it); it is back when the menu is active again.  At the first
// start the panel once stayed empty until another window had been active.
TEST(LastPartItems, TheMenusHintGoesWhenAnotherWindowBecomesActive) {
    test::SampleMainWindow program;
    ASSERT_TRUE(program.tablesLoaded);
    MainWindow& main = *program.main;
    main.resize(1366, 768);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // Started on the file, as the program starts.
    main.load(program.copySample());
    ASSERT_TRUE(main.isReady());
    QMdiSubWindow* menu = MenuFrameOf(main.simulationMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.workspace()->activeSubWindow() == menu; }));
    EXPECT_EQ(main.statusText(1), u"シミュレーションボタンをクリックしてください。"_s)
        << "at the first start";
    QMdiSubWindow* scores = nullptr;
    for (QMdiSubWindow* child : main.workspace()->subWindowList())
        if (child != menu)
            scores = child;
    ASSERT_NE(scores, nullptr);
    main.workspace()->setActiveSubWindow(scores);
    EXPECT_EQ(main.statusText(1), QString());
    main.workspace()->setActiveSubWindow(menu);
    EXPECT_EQ(main.statusText(1), u"シミュレーションボタンをクリックしてください。"_s);
}

// The menu window has a fixed frame without minimise and maximise buttons, at the top-left
// corner, and the rules edition it shows is the one in force; the edition chosen is not kept for
// the next start.
TEST(LastPartItems, TheMenuWindowsFrameAndEdition) {
    int chosen = -1;
    {
        test::SampleMainWindow program;
        ASSERT_TRUE(program.openSampleInMain());
        auto* menu = qobject_cast<SimulationMenu*>(program.main->simulationMenu());
        ASSERT_NE(menu, nullptr);
        QMdiSubWindow* frame = MenuFrameOf(menu);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(frame->pos(), QPoint(0, 0));
        EXPECT_TRUE(menu->editionButton(program.session.useTables2006())->isChecked());
        menu->editionButton(0)->click();
        chosen = program.session.useTables2006();
    }
    EXPECT_EQ(chosen, 0);
    test::SampleMainWindow next;
    ASSERT_TRUE(next.openSampleInMain());
    EXPECT_EQ(next.session.useTables2006(), 1) << "the 平成15年 rules outlived the program";
}
