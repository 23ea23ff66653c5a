// Every control of the result notice within the keyboard's reach: on each of the eight pages,
// in a window smaller than its pages, Tab from the page list walks through every control of the
// page shown (page 2's 計算式確認 and 計算科目確認 below the grids among them) and back to the list,
// and each control that takes the focus is scrolled into view.

#include "app/composed_program_test.h"
#include "frame/help/help_window.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "support/keyboard_reach.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int NoticeReachWaitMs = 3000;

// The manual beside the program, which turns 計算科目確認 on.
struct NoticeManualBeside {
    NoticeManualBeside() { SetHelpFolder(test::sourceDir()); }
    ~NoticeManualBeside() { SetHelpFolder({}); }
};

class NoticeKeyboardReachTest : private NoticeManualBeside, public test::ComposedProgramTest {};

TEST_F(NoticeKeyboardReachTest, TabReachesEveryControlOfEveryPageAndShowsIt) {
    main->resize(1024, 700);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), NoticeReachWaitMs));
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(notice->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showNormal();
    // Smaller than page 2 and the chart pages: they scroll.
    frame->resize(760, 420);
    auto* list = notice->findChild<QListWidget*>();
    auto* stack = notice->findChild<QStackedWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(stack, nullptr);
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        notice->showPage(page);
        QApplication::processEvents();
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, NoticeReachWaitMs));
        const std::set<QWidget*> expected = test::TabControlsOf(stack->currentWidget());
        ASSERT_FALSE(expected.empty());
        if (page == 2) {
            // The derivation buttons stand below the grids, out of view at first.
            auto* area = qobject_cast<QScrollArea*>(stack->currentWidget());
            ASSERT_NE(area, nullptr);
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "page 2 does not scroll";
            int buttons = 0;
            for (QWidget* control : expected)
                if (auto* button = qobject_cast<QAbstractButton*>(control);
                    button != nullptr &&
                    (button->toolTip() == u"計算式確認"_s || button->toolTip() == u"計算科目確認"_s))
                    ++buttons;
            EXPECT_EQ(buttons, 2);
        }
        std::set<QWidget*> reached;
        bool back = false;
        for (int step = 0; step < 200 && !back; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            ASSERT_TRUE(notice->isAncestorOf(focus)) << "Tab left the window";
            back = focus == list;
            if (expected.count(focus) != 0) {
                reached.insert(focus);
                EXPECT_TRUE(test::ShownInItsScrollArea(focus))
                    << focus->metaObject()->className() << " " << focus->toolTip().toStdString()
                    << " out of view";
            }
        }
        EXPECT_TRUE(back) << "Tab never comes back to the page list";
        for (QWidget* control : expected)
            EXPECT_EQ(reached.count(control), 1u)
                << control->metaObject()->className() << " " << control->objectName().toStdString() << " "
                << control->toolTip().toStdString() << " never reached";
    }
}

} // namespace
