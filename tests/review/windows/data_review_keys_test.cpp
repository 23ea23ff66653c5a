// The data review window on the composed program, driven by the keys a user presses: the page keys
// take the keyboard to the grid of the page shown, figures and answers are typed and confirmed with
// Enter, names come through the input method, and the option keys of the strip switch the unit and
// the totals.

#include "app/composed_program_test.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/session/session.h"
#include "platform/text_codec.h"
#include "review/pages/statement_rows.h"
#include "review/windows/data_review_window.h"
#include "simulation/engine/simulation_log.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 5000;

class DataReviewKeys : public test::ComposedProgramTest {
protected:
    DataReviewKeys() {
        QFile::remove(SimLogPath(SimLogFile::Main));
        main->resize(1366, 768);
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    // The window opened by its command (the tool bar's 確認), with the keyboard inside it.
    DataReviewWindow* open() {
        main->router().dispatch(u"IDM_VIEWDATAKAKUNIN"_s);
        auto* window = qobject_cast<DataReviewWindow*>(main->childOfKind(ChildKind::DataReview));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QWidget* focus = QApplication::focusWidget();
                return window != nullptr && focus != nullptr && window->isAncestorOf(focus);
            },
            WaitMs));
        return window;
    }
    // Keys go where the user's keys go: to the widget with the focus.
    static void press(const QKeySequence& keys) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget takes the keys";
        QTest::keySequence(target, keys);
    }
    static void type(const QString& text) {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr) << "no widget takes the keys";
            QTest::keyClicks(target, QString(c));
        }
    }
    // Text as an input method composes and then commits it (names in kanji).
    static void compose(const QString& text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QInputMethodEvent preedit(text, {});
        QApplication::sendEvent(target, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
    }
    static void click(GridView* grid, int row, int column) {
        const QModelIndex cell = grid->model()->index(row, column);
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }
    static QString text(GridView* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }
    // The open editor of `grid`, or nullptr.
    static QWidget* editorOf(GridView* grid) {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && focus != grid && grid->isAncestorOf(focus) ? focus : nullptr;
    }
    static QString logText() {
        QFile file(SimLogPath(SimLogFile::Main));
        return file.open(QIODevice::ReadOnly) ? DecodeCp932(file.readAll()) : QString();
    }
};

// The page keys and the tool bar's page buttons leave the keyboard in the grid of the page shown:
// a digit typed right after the move opens that grid's editor, not one of a grid hidden under it.
// The window opens with the keyboard in the balance sheet's first figure.
TEST_F(DataReviewKeys, EveryPageMoveTakesTheKeysToTheGridOfThePage) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    const int last = window->pageCount();
    const auto gridOf = [&](int page) {
        return page <= 4 ? window->statementGrid() : page == 5 ? window->otherGrid() : window->rosterGrid();
    };
    const auto pageButton = [&](const char* key) {
        return window->findChild<QAction*>(QString::fromLatin1(key));
    };
    struct Move {
        std::function<void()> act;
        int page;
        int row, column; // where the cursor stands on the grid of the page
    };
    const int firstFigureOfPage1 = window->statementModelRow(FirstFigureRow(1));
    const std::vector<Move> moves{
        {[] {}, 1, firstFigureOfPage1, scCurrent},
        {[] { press(QKeySequence(Qt::CTRL | Qt::Key_PageDown)); }, 2, 3, scCurrent},
        {[] { press(QKeySequence(Qt::CTRL | Qt::Key_PageDown)); }, 3, 1, scCurrent},
        {[&] { pageButton("page2")->trigger(); }, 4, 1, scCurrent},
        {[] { press(QKeySequence(Qt::CTRL | Qt::Key_PageDown)); }, 5, 2, 4},
        {[] { press(QKeySequence(Qt::CTRL | Qt::Key_PageDown)); }, 6, 1, 10}, // line 1 holds a stored person
        {[] { press(QKeySequence(Qt::CTRL | Qt::Key_Home)); }, 1, firstFigureOfPage1, scCurrent},
        {[] { press(QKeySequence(Qt::CTRL | Qt::Key_End)); }, last, 1, 10},
        {[] { press(QKeySequence(Qt::CTRL | Qt::Key_PageUp)); }, 5, 2, 4},
        {[&] { pageButton("page1")->trigger(); }, 4, 1, scCurrent},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.page);
        move.act();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->mintCurpage() == move.page; }, WaitMs));
        GridView* grid = gridOf(move.page);
        ASSERT_TRUE(grid->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->currentIndex().row(), move.row);
        EXPECT_EQ(grid->currentIndex().column(), move.column);
        type(u"1"_s);
        EXPECT_NE(editorOf(grid), nullptr) << "the digit went elsewhere";
        press(QKeySequence(Qt::Key_Escape));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }, WaitMs));
    }
    EXPECT_FALSE(session.isDirty());
}

} // namespace
