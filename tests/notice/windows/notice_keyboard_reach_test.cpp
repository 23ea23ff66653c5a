// Every control of the result notice within the keyboard's reach: on each of the eight pages,
// in a window smaller than its pages, Tab from the page list walks through every control of the
// page shown (page 2's 計算式確認 and 計算科目確認 below the grids among them) and back to the list,
// and each control that takes the focus is scrolled into view.

#include "app/composed_program_test.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/help/help_window.h"
#include "frame/options/dialog_runner.h"
#include "notice/dialogs/formula_window.h"
#include "notice/dialogs/table_dialog.h"
#include "notice/dialogs/y_formula_window.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "support/keyboard_reach.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <utility>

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

// The links of the chart pages within the keyboard's reach: Tab comes to Y評点算出式 and X1 to X12
// on pages 5 and 6 and to every trade's name on pages 7 and 8, and Enter (or Space) on a link
// opens what its click opens.  Each page shows its own scroll bar: page 3 after page 1 scrolled
// to its foot stands at its own top.
TEST_F(NoticeKeyboardReachTest, TabReachesEveryLinkAndEnterFollowsIt) {
    main->resize(1024, 700);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), NoticeReachWaitMs));
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    auto* list = notice->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    QStringList opened;
    ScopedDialogRunner record([&opened](QDialog& dialog) {
        if (qobject_cast<YFormulaWindow*>(&dialog) != nullptr ||
            qobject_cast<FormulaWindow*>(&dialog) != nullptr ||
            qobject_cast<TableDialog*>(&dialog) != nullptr)
            opened << dialog.windowTitle();
        else
            opened << u"?"_s;
        return int(QDialog::Rejected);
    });
    for (int page = 5; page <= 8; ++page) {
        SCOPED_TRACE(page);
        notice->showPage(page);
        QApplication::processEvents();
        std::vector<QLabel*> links;
        for (QLabel* label : notice->findChildren<QLabel*>())
            if (label->isVisibleTo(notice) && label->text().startsWith(u"<a "_s))
                links.push_back(label);
        ASSERT_GE(links.size(), page <= 6 ? 13u : 28u);
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, NoticeReachWaitMs));
        std::set<QLabel*> followed;
        bool back = false;
        for (int step = 0; step < 300 && !back; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            back = focus == list;
            auto* link = qobject_cast<QLabel*>(focus);
            if (link == nullptr || std::find(links.begin(), links.end(), link) == links.end())
                continue;
            EXPECT_TRUE(test::ShownInItsScrollArea(link)) << link->toolTip().toStdString() << " out of view";
            // The link that holds the keyboard shows it with a frame in the selection colour.
            const QColor frame = link->palette().color(QPalette::Highlight);
            const QImage picture = link->grab().toImage();
            EXPECT_EQ(picture.pixelColor(0, picture.height() / 2), frame) << link->text().toStdString();
            opened.clear();
            QTest::keyClick(link, followed.size() % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
            EXPECT_EQ(opened.size(), 1) << link->text().toStdString() << " opened nothing";
            if (!opened.isEmpty()) {
                const QString& title = opened.front();
                EXPECT_NE(title, u"?"_s);
                if (page == 7) {
                    EXPECT_TRUE(title.startsWith(u"年間平均完成工事高評点："_s)) << title.toStdString();
                }
                if (page == 8) {
                    EXPECT_TRUE(title.startsWith(u"技術力評点："_s)) << title.toStdString();
                }
            }
            followed.insert(link);
        }
        EXPECT_TRUE(back) << "Tab never comes back to the page list";
        for (QLabel* link : links)
            EXPECT_EQ(followed.count(link), 1u) << link->text().toStdString() << " never reached";
    }

    // Page 1 scrolled to its foot, then page 3: its scroll bar is its own, at its top.
    auto* frame = qobject_cast<QMdiSubWindow*>(notice->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showNormal();
    frame->resize(760, 420);
    notice->showPage(1);
    QApplication::processEvents();
    GridView* first = notice->grid(u"p"_s);
    GridView* third = notice->grid(u"x2"_s);
    ASSERT_GT(first->verticalScrollBar()->maximum(), 0);
    first->verticalScrollBar()->setValue(first->verticalScrollBar()->maximum());
    notice->showPage(3);
    QApplication::processEvents();
    ASSERT_TRUE(third->isVisible());
    EXPECT_EQ(third->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(third->verticalScrollBar()->isVisible());
    EXPECT_FALSE(first->verticalScrollBar()->isVisible());
}

// Pages 1 and 4 name their rows in fixed columns (the trade names, the labels): the cursor never
// stands there.  A click on a name puts it on the first cell of the name's row (it once painted the
// name blue as the cursor's, where no key did anything), Left stops right of the names, and the
// keys that leave the grid by Tab and come back by Shift+Tab find the cell they left, not its first.
TEST_F(NoticeKeyboardReachTest, AFixedCellNeverShowsAsCurrentAndTabBackFindsTheCellLeft) {
    main->resize(1024, 700);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), NoticeReachWaitMs));
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    for (const auto& [page, name] : {std::pair{1, u"p"_s}, std::pair{4, u"hikaku"_s}}) {
        SCOPED_TRACE(page);
        notice->showPage(page);
        GridView* grid = notice->grid(name);
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->isVisible(); }, NoticeReachWaitMs));
        const auto* model = qobject_cast<const GridModel*>(grid->model());
        ASSERT_NE(model, nullptr);
        const int fixed = model->fixedColumnCount();
        ASSERT_GT(fixed, 0) << "the page names its rows in a fixed column";
        grid->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus(); }, NoticeReachWaitMs));
        // A cell of the body away from the first, by the keys (a click on page 4 adopts a column).
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right})
            QTest::keyClick(grid, key);
        const QModelIndex left = grid->currentIndex();
        ASSERT_TRUE(left.isValid());
        ASSERT_GE(left.column(), fixed);
        ASSERT_NE(left, grid->firstEntry()) << "the keys did not move";
        // Left as far as it goes: the cursor stays right of the fixed columns.
        for (int step = 0; step < 4; ++step)
            QTest::keyClick(grid, Qt::Key_Left);
        EXPECT_EQ(grid->currentIndex().column(), fixed) << "Left took the cursor onto a fixed column";
        for (int step = grid->currentIndex().column(); step < left.column(); ++step)
            QTest::keyClick(grid, Qt::Key_Right);
        ASSERT_EQ(grid->currentIndex(), left);
        // Tab out of the grid and Shift+Tab back: the cell left.
        const auto tabOutAndBack = [&](const QModelIndex& expected) {
            QTest::keyClick(grid, Qt::Key_Tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !grid->hasFocus(); }, NoticeReachWaitMs));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus(); }, NoticeReachWaitMs));
            EXPECT_EQ(grid->currentIndex(), expected)
                << "Tab back came to cell " << grid->currentIndex().row() << ", "
                << grid->currentIndex().column();
        };
        tabOutAndBack(left);

        // A click on the name of another row, where the user sees it: the cursor on the first cell
        // of that row right of the names.
        const QModelIndex named = model->index(left.row() + 1, 0);
        const QPoint at = grid->viewport()->mapTo(grid, grid->visualRect(named).center());
        QWidget* under = grid->childAt(at);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(grid, at));
        QApplication::processEvents();
        const QModelIndex rowsFirst = model->index(named.row(), fixed);
        EXPECT_EQ(grid->currentIndex(), rowsFirst) << "the click made cell " << grid->currentIndex().row()
                                                   << ", " << grid->currentIndex().column() << " current";
        EXPECT_FALSE(grid->selectionModel()->isSelected(named)) << "the name shows as chosen";
        tabOutAndBack(rowsFirst);
    }
}

} // namespace
