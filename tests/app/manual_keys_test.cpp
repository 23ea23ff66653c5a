// The keys that the manual's keyboard section and the README promise, pressed on the composed
// program as the user presses them: Alt and a menu's letter opens that menu, Ctrl+W and Ctrl+F4
// close the window in front, Ctrl+Tab goes to the next window, and Ctrl+Home, Ctrl+PgDown,
// Ctrl+PgUp and Ctrl+End turn the pages of the result notice.

#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "review/windows/data_review_service.h"
#include "review/windows/data_review_window.h"
#include "simulation_windows/every_child_window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int KeysWaitMs = 5000;

class ManualKeys : public test::EveryChildWindow {
protected:
    // The window is the active child with the keyboard inside it.
    bool inFront(QWidget* window) {
        return QTest::qWaitFor(
            [&] {
                const QWidget* focus = QApplication::focusWidget();
                return main->isEnabled() && main->activeChild() == window && focus != nullptr &&
                       window->isAncestorOf(focus);
            },
            KeysWaitMs);
    }
    // The keys go where the user's keys go: to an open menu, else to the widget with the focus.
    static void press(const QKeySequence& keys) {
        QWidget* target = QApplication::activePopupWidget();
        if (target == nullptr)
            target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget takes the keys";
        QTest::keySequence(target, keys);
    }
};

TEST_F(ManualKeys, AltAndAMenusLetterOpensThatMenu) {
    main->showSimulationMenu();
    ASSERT_TRUE(inFront(main->simulationMenu()));
    const std::pair<Qt::Key, const char16_t*> menus[] = {{Qt::Key_F, u"IDM_FILE"},
                                                         {Qt::Key_V, u"IDM_VIEW"},
                                                         {Qt::Key_S, u"IDM_SIMULATION"},
                                                         {Qt::Key_T, u"IDM_TOOL"},
                                                         {Qt::Key_H, u"IDM_HELP"}};
    for (const auto& [key, id] : menus) {
        SCOPED_TRACE(QString::fromUtf16(id).toStdString());
        press(QKeySequence(Qt::ALT | key));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, KeysWaitMs));
        EXPECT_EQ(QApplication::activePopupWidget(), main->tools().menu(QString::fromUtf16(id)));
        press(QKeySequence(Qt::Key_Escape));
        press(QKeySequence(Qt::Key_Escape));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, KeysWaitMs));
        ASSERT_TRUE(inFront(main->simulationMenu())) << "the keyboard did not come back to the menu";
    }
}

TEST_F(ManualKeys, CtrlWAndCtrlF4CloseTheWindowInFrontAndCtrlTabGoesToTheNext) {
    for (const QKeySequence& close :
         {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)}) {
        SCOPED_TRACE(close.toString().toStdString());
        DataReviewWindow* review = ReviewServiceOf(*main)->open();
        ASSERT_NE(review, nullptr);
        ASSERT_TRUE(inFront(review));
        const QPointer<DataReviewWindow> shown(review);
        press(close);
        // Gone, not only hidden.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, KeysWaitMs));
    }

    // Two windows besides the simulation menu: Ctrl+Tab goes from the one in front to another.
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    DataReviewWindow* review = ReviewServiceOf(*main)->open();
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(inFront(review));
    press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->activeChild() != review; }, KeysWaitMs))
        << "Ctrl+Tab left the data review in front";
    closeAll();
}

TEST_F(ManualKeys, TheNoticesPagesTurnByCtrlAndThePageKeys) {
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(inFront(notice));
    const int last = notice->pageCount();
    ASSERT_GT(last, 2);
    struct Press {
        QKeySequence keys;
        int page;
    };
    for (const Press& step : {Press{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 2},
                              Press{QKeySequence(Qt::CTRL | Qt::Key_End), last},
                              Press{QKeySequence(Qt::CTRL | Qt::Key_PageUp), last - 1},
                              Press{QKeySequence(Qt::CTRL | Qt::Key_Home), 1}}) {
        SCOPED_TRACE(step.keys.toString().toStdString());
        press(step.keys);
        EXPECT_TRUE(QTest::qWaitFor([&] { return notice->shownPage() == step.page; }, KeysWaitMs))
            << "on page " << notice->shownPage();
    }
    closeAll();
}

} // namespace
