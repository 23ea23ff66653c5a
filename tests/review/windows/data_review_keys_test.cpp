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
#include "model/trade_slots.h"
#include "platform/text_codec.h"
#include "review/pages/statement_rows.h"
#include "review/windows/data_review_window.h"
#include "simulation/engine/simulation_log.h"
#include "support/largest_figures.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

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

// An entry that is no number (a minus inside the figure, a second decimal point) is refused with a
// message; the entry stays open as typed, whether confirmed with Enter or left by a click on
// another cell, and nothing is stored, logged or marked changed.
TEST_F(DataReviewKeys, AnEntryThatIsNoNumberGetsAMessageAndStaysOpenAsTyped) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    const struct {
        int page;
        int row; // a statement row, or a row of the other items
        QString typed;
        bool leftByClick;
    } cases[] = {
        {1, 3, u"12-3"_s, false},   {1, 4, u"-"_s, true},  {2, 48, u"5-"_s, false},
        {5, 10, u"1.2.3"_s, false}, {5, 12, u"."_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        while (window->mintCurpage() != c.page)
            press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        GridView* grid = c.page == 5 ? window->otherGrid() : window->statementGrid();
        const int row = c.page == 5 ? c.row : window->statementModelRow(c.row);
        const int column = c.page == 5 ? 4 : scCurrent;
        const QString before = text(grid, row, column);
        const WorkingData held = session.work();
        const std::size_t shown = recorder.count();
        click(grid, row, column);
        type(c.typed);
        ASSERT_NE(editorOf(grid), nullptr);
        if (c.leftByClick)
            click(grid, row + 1, column);
        else
            press(QKeySequence(Qt::Key_Return));
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() > shown; }, WaitMs));
        EXPECT_EQ(recorder.last().text, u"数値を入力して下さい。"_s);
        EXPECT_EQ(recorder.count(), shown + 1) << "one message an entry";
        auto* editor = qobject_cast<QLineEdit*>(editorOf(grid));
        ASSERT_NE(editor, nullptr) << "the entry did not stay open";
        EXPECT_EQ(editor->text(), c.typed);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(row, column));
        EXPECT_TRUE(session.work().WorkSummary == held.WorkSummary);
        EXPECT_TRUE(session.work().WSaigai == held.WSaigai);
        EXPECT_FALSE(session.isDirty());
        press(QKeySequence(Qt::Key_Escape));
        EXPECT_EQ(text(grid, row, column), before);
    }
    EXPECT_TRUE(logText().isEmpty());
}

// Figures typed by keys in each unit, chosen by the strip's keys, and the totals that follow when
// 自動計算する is ticked by its key: stored, shown and logged as the user typed them, up to the
// longest entry of the row (13 places of yen, with the minus sign).
TEST_F(DataReviewKeys, FiguresTypedInEachUnitAreStoredShownAndLogged) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    GridView* grid = window->statementGrid();
    const int cash = window->statementModelRow(3);  // 現金預金, ten places in thousands
    const int notes = window->statementModelRow(4); // 受取手形
    click(grid, cash, scCurrent);
    type(u"12345678901234"_s);
    press(QKeySequence(Qt::Key_Return));
    EXPECT_EQ(text(grid, cash, scCurrent), u"1,234,567,890"_s);
    EXPECT_EQ(session.work().WorkSummary[siGenkinYokin], Decimal(1234567890));
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(notes, scCurrent))
        << "Enter moves to the next figure";

    press(QKeySequence(Qt::ALT | Qt::Key_M)); // 円入力／千円表示
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->yenMode() == 1; }, WaitMs));
    click(grid, cash, scCurrent);
    type(u"1234"_s);
    press(QKeySequence(Qt::Key_Return));
    EXPECT_EQ(text(grid, cash, scCurrent), u"1"_s);
    EXPECT_EQ(session.work().WorkSummary[siGenkinYokin], Decimal::parse(u"1.234"_s).value());

    press(QKeySequence(Qt::ALT | Qt::Key_Y)); // 円入力／円表示
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->yenMode() == 2; }, WaitMs));
    click(grid, notes, scCurrent);
    type(u"-98765432109876"_s);
    press(QKeySequence(Qt::Key_Return));
    EXPECT_EQ(text(grid, notes, scCurrent), u"-987,654,321,098"_s);
    EXPECT_EQ(session.work().WorkSummary[siUketoriTegata], Decimal::parse(u"-987654321.098"_s).value());

    // Page 2 with the totals: 完成工事高 moves every profit below it by the same amount.
    press(QKeySequence(Qt::ALT | Qt::Key_S)); // also the menu bar's シミュレーション: the window's own
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->yenMode() == 0; }, WaitMs));
    press(QKeySequence(Qt::ALT | Qt::Key_A));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->autoCalc(); }, WaitMs));
    press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    const Decimal kojidaka = session.work().WorkSummary[siKojidaka];
    click(grid, window->statementModelRow(48), scCurrent);
    type((kojidaka + Decimal(800000)).toString());
    press(QKeySequence(Qt::Key_Return));
    for (int row : {47, 48, 56, 58, 66, 70, 73, 75}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(text(grid, window->statementModelRow(row), scChange), u"800,000"_s);
    }

    const QString log = logText();
    EXPECT_EQ(log.count(u"データの確認・訂正"_s), 1) << "one header an opening";
    for (const QString& line : {u"入力／表示モード：千円入力／千円表示(&S)    自動計算：しない"_s,
                                u"ページ：1    行：3    項目名：現金預金    入力金額：1,234,567,890"_s,
                                u"入力／表示モード：円入力／千円表示(&M)    自動計算：しない"_s,
                                u"ページ：1    行：3    項目名：現金預金    入力金額：1,234"_s,
                                u"ページ：1    行：4    項目名：受取手形    入力金額：-987,654,321,098"_s,
                                u"入力／表示モード：千円入力／千円表示(&S)    自動計算：する"_s})
        EXPECT_TRUE(log.contains(line)) << line.toStdString();
}

// The roster by keys: a name composed through the input method on a free line, codes typed and
// moved along by Enter (letters dropped), the continuation mark of a line left without a name,
// and the clipboard keys: Ctrl+C copies the cells only (never the headings or the line numbers,
// even of the whole grid), Ctrl+V repeats a copied cell over a larger selection, Ctrl+X cuts.
TEST_F(DataReviewKeys, TheRosterTakesNamesCodesAndTheClipboardKeys) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    press(QKeySequence(Qt::CTRL | Qt::Key_End));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->mintCurpage() == window->pageCount(); }, WaitMs));
    GridView* grid = window->rosterGrid();
    const int line = 13;                                // the first line without a stored person
    const QString longest = QString(40, QChar(0x6E4A)); // 湊 forty times
    click(grid, line, 1);
    compose(longest);
    press(QKeySequence(Qt::Key_Return));
    EXPECT_EQ(session.work().GijyutuList[0][line - 1].LineName, longest);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(line, 10));
    type(u"12a"_s);
    press(QKeySequence(Qt::Key_Return));
    EXPECT_EQ(text(grid, line, 10), u"012"_s);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(line, 11));
    EXPECT_TRUE(text(grid, line, 2).isEmpty());
    // Without its name the line continues the person above.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(line, 1)).center());
    ASSERT_NE(editorOf(grid), nullptr);
    press(QKeySequence(QKeySequence::SelectAll));
    press(QKeySequence(Qt::Key_Backspace));
    press(QKeySequence(Qt::Key_Return));
    EXPECT_TRUE(text(grid, line, 1).isEmpty());
    EXPECT_EQ(text(grid, line, 2), u"+"_s);

    // Ctrl+C of two lines' first two codes, selected upwards by Shift and the arrows.
    click(grid, line + 1, 11);
    QTest::keyClick(grid, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
    press(QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(QApplication::clipboard()->text(), u"012\t\r\t\r"_s);
    // The whole grid takes in the stored cells, the headings and the line numbers: the copy is
    // off and its key copies nothing (neither the headings nor the line numbers travel).
    press(QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_FALSE(main->tools().action(u"IDM_COPY"_s)->isEnabled());
    press(QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(QApplication::clipboard()->text(), u"012\t\r\t\r"_s);

    // One copied code over three lines of both trades: six cells, six log entries.
    QApplication::clipboard()->setText(u"07\r"_s);
    click(grid, 15, 15);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    press(QKeySequence(Qt::CTRL | Qt::Key_V));
    for (int r = 15; r <= 17; ++r)
        for (int c = 15; c <= 16; ++c)
            EXPECT_EQ(text(grid, r, c), u"07"_s) << r << "," << c;
    EXPECT_EQ(logText().count(u"項目名：業種コード"_s), 6);
    click(grid, 15, 15);
    press(QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_TRUE(text(grid, 15, 15).isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), u"07\r"_s);
    EXPECT_TRUE(session.isDirty());
}

// A copied block of 2 x 2 pasted by Ctrl+V over a selection of 3 x 3 asks first; answered OK, the
// block goes in from the top-left and every editable cell of the selection is committed with its
// entry in the change log: nine, not only the four the block reaches.
TEST_F(DataReviewKeys, AMismatchedPasteAnsweredOKCommitsEveryCellOfTheSelection) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    press(QKeySequence(Qt::CTRL | Qt::Key_End));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->mintCurpage() == window->pageCount(); }, WaitMs));
    GridView* grid = window->rosterGrid();
    const int top = 15, left = 10; // free lines, the first three qualification codes
    QApplication::clipboard()->setText(u"1\t2\r3\t4\r"_s);
    click(grid, top, left);
    for (int step = 0; step < 2; ++step) {
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    }
    const qsizetype logged = logText().count(u"項目名："_s);
    recorder.queueAnswer(Answer::OK);
    press(QKeySequence(Qt::CTRL | Qt::Key_V));
    ASSERT_GT(recorder.count(), 0U);
    EXPECT_TRUE(recorder.last().text.contains(u"このまま貼り付けを実行しますか"_s));
    const QString expected[3][3] = {{u"001"_s, u"002"_s, {}}, {u"003"_s, u"004"_s, {}}, {{}, {}, {}}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(text(grid, top + r, left + c), expected[r][c]) << r << "," << c;
    EXPECT_EQ(logText().count(u"項目名："_s) - logged, 9);
}

// The roster's edit commands follow the cell the cursor stands on: on a stored (light-yellow) or
// a grey cell, or with a selection that takes one in, the 編集 menu and every edit command are
// greyed and Alt+E opens nothing; on a cell that can be typed into they are on again.  The tool
// bar's line buttons and the right click's pop-up follow the same state.
TEST_F(DataReviewKeys, TheEditCommandsFollowTheCellTheCursorStandsOn) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    QApplication::clipboard()->setText(u"1"_s);
    press(QKeySequence(Qt::CTRL | Qt::Key_End));
    ASSERT_EQ(window->mintCurpage(), 6); // the one stored page, persons on lines 1-12
    GridView* grid = window->rosterGrid();
    ASSERT_EQ(grid->currentIndex(), grid->model()->index(1, 10)) << "a stored name: the first code";
    // The entries of the 編集 menu (and of the pop-up) that follow the cell; the page deletion is
    // off on a stored page whatever the cell.
    const QStringList following = {u"IDM_CUT"_s,    u"IDM_COPY"_s,   u"IDM_PASTE"_s,  u"IDM_DELETE"_s,
                                   u"IDM_INSROW"_s, u"IDM_DELROW"_s, u"IDM_ADDPAGE"_s};
    const QStringList popupFollowing = {u"IDM_PCUT"_s, u"IDM_PCOPY"_s, u"IDM_PPASTE"_s, u"IDM_PDELETE"_s};
    const auto expectTools = [&](bool on) {
        for (const QString& id : following + popupFollowing)
            EXPECT_EQ(main->tools().action(id)->isEnabled(), on) << id.toStdString();
        EXPECT_FALSE(main->tools().action(u"IDM_DELPAGE"_s)->isEnabled());
        EXPECT_EQ(main->tools().action(u"IDM_EDIT"_s)->isEnabled(), on);
        for (const char* key : {"insrow", "delrow"})
            EXPECT_EQ(window->findChild<QAction*>(QString::fromLatin1(key))->isEnabled(), on) << key;
    };
    // Alt+E opens the menu with the entries on, or no menu at all: the arrow pressed after it
    // moves the grid's cursor (an open menu would take it).
    const auto altE = [&](bool on) {
        press(QKeySequence(Qt::ALT | Qt::Key_E));
        if (on) {
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, WaitMs));
            QMenu* menu = main->tools().menu(u"IDM_EDIT"_s);
            ASSERT_EQ(QApplication::activePopupWidget(), menu);
            for (QAction* entry : menu->actions()) {
                if (following.contains(entry->objectName())) {
                    EXPECT_TRUE(entry->isEnabled()) << entry->objectName().toStdString();
                }
            }
            QTest::keyClick(menu, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, WaitMs));
            main->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }, WaitMs));
        } else {
            // The greyed title may take the menu bar's keyboard mode, which Escape leaves.
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            press(QKeySequence(Qt::Key_Escape));
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }, WaitMs));
            const QModelIndex before = grid->currentIndex();
            press(QKeySequence(Qt::Key_Down));
            EXPECT_EQ(grid->currentIndex(), before.siblingAtRow(before.row() + 1)) << "a menu took the key";
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            press(QKeySequence(Qt::Key_Up));
        }
    };
    const struct {
        const char* what;
        QKeySequence keys;
        int row, column; // where the cursor ends
        bool on;
    } steps[] = {
        {"the first code of a stored person", {}, 1, 10, true},
        {"a stored trade code", QKeySequence(Qt::Key_Left), 1, 9, false},
        {"back on the first code", QKeySequence(Qt::Key_Right), 1, 10, true},
        {"a selection reaching into a stored code", QKeySequence(Qt::SHIFT | Qt::Key_Left), 1, 9, false},
        {"the selection dropped on a code", QKeySequence(Qt::Key_Right), 1, 10, true},
        {"a selection of the codes only", QKeySequence(Qt::SHIFT | Qt::Key_Right), 1, 11, true},
        {"a selection down into the next line's codes", QKeySequence(Qt::SHIFT | Qt::Key_Down), 2, 11, true},
        {"the line number", QKeySequence(Qt::Key_Home), 2, 0, false},
        {"a stored name", QKeySequence(Qt::Key_Right), 2, 1, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (!step.keys.isEmpty())
            press(step.keys);
        ASSERT_EQ(grid->currentIndex(), grid->model()->index(step.row, step.column));
        expectTools(step.on);
        altE(step.on);
    }
    // A grey cell (the stored columns of a line without a stored person) is neither.
    click(grid, 13, 10);
    expectTools(true);
    press(QKeySequence(Qt::Key_Left));
    ASSERT_EQ(grid->currentIndex(), grid->model()->index(13, 9));
    expectTools(false);
    press(QKeySequence(Qt::Key_Home, Qt::Key_Right));
    ASSERT_EQ(grid->currentIndex(), grid->model()->index(13, 1)) << "a free line's name";
    expectTools(true);

    // The right click's pop-up: greyed on a stored name, on for a working code.
    QMenu* popup = main->tools().menu(u"IDM_POPUP2"_s);
    ASSERT_NE(popup, nullptr);
    const struct {
        int row, column;
        bool on;
    } clicks[] = {{3, 1, false}, {3, 12, true}, {4, 5, false}, {13, 1, true}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        const QModelIndex cell = grid->model()->index(c.row, c.column);
        const QPoint at = grid->visualRect(cell).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == popup; }, WaitMs));
        EXPECT_EQ(grid->currentIndex(), cell);
        for (QAction* entry : popup->actions()) {
            const QString id = entry->objectName();
            if (popupFollowing.contains(id) || id == u"IDM_INSROW"_s || id == u"IDM_DELROW"_s) {
                EXPECT_EQ(entry->isEnabled(), c.on) << id.toStdString();
            }
        }
        QTest::keyClick(popup, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, WaitMs));
    }
}

// In 円入力／千円表示 a double click starts the entry from the stored amount in yen, truncated
// toward zero as every amount is shown: a fraction of a yen is not rounded up, on either sign.
TEST_F(DataReviewKeys, AYenEntryStartsFromTheAmountInYenTruncated) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    const struct {
        const char16_t* stored; // thousand yen
        const char16_t* started;
    } cases[] = {{u"1.2345", u"1234"}, {u"-1.2345", u"-1234"}, {u"9876543210.9876", u"9876543210987"}};
    press(QKeySequence(Qt::ALT | Qt::Key_M));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->yenMode() == 1; }, WaitMs));
    GridView* grid = window->statementGrid();
    const int cash = window->statementModelRow(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.stored).toStdString());
        const Decimal stored = Decimal::parse(QString::fromUtf16(c.stored)).value();
        session.applyCase(
            [&](ReviewModel& model, SimulationState&) { model.work.WorkSummary[siGenkinYokin] = stored; });
        const QModelIndex cell = grid->model()->index(cash, scCurrent);
        click(grid, cash, scCurrent);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        auto* editor = qobject_cast<QLineEdit*>(editorOf(grid));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromUtf16(c.started));
        press(QKeySequence(Qt::Key_Escape));
        EXPECT_EQ(session.work().WorkSummary[siGenkinYokin], stored);
    }
}

// The other items page is built for the rules in force when the window opens: under the rules from
// 2003-10-01 without the disaster-prevention rows and with the accountants' own captions, under
// those from 2006-05-01 with them; choosing the other rules in the simulation menu while the
// window is open keeps the page as it was built, captions and all.
TEST_F(DataReviewKeys, TheOtherItemsPageKeepsTheRulesItWasOpenedWith) {
    main->showSimulationMenu();
    QWidget* menu = main->simulationMenu();
    ASSERT_NE(menu, nullptr);
    const auto choose = [&](const QString& edition) {
        for (QRadioButton* option : menu->findChildren<QRadioButton*>())
            if (option->text() == edition) {
                option->click(); // as a click on the menu, whichever window is in front
                ASSERT_EQ(session.useTables2006(), edition == u"平成18年 5月 1日施行"_s ? 1 : 0);
                return;
            }
        ADD_FAILURE() << "no edition " << edition.toStdString();
    };
    const QString rules2003 = u"平成15年10月 1日施行"_s;
    const QString rules2006 = u"平成18年 5月 1日施行"_s;
    const struct {
        QString opened, switched;
        int rows;
        QString row14, row15, last;
    } cases[] = {
        {rules2003, rules2006, 17, u"建設業経理事務士等数"_s, u"　一級建設業経理事務士等数"_s,
         u"　二級建設業経理事務士の数"_s},
        {rules2006, rules2003, 19, u"公認会計士等数"_s, u"　公認会計士等の数"_s, u"　防災協定の締結の有無"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened.toStdString());
        choose(c.opened);
        DataReviewWindow* window = open();
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < 4; ++i)
            press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        ASSERT_EQ(window->mintCurpage(), 5);
        GridView* grid = window->otherGrid();
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(grid->model()->rowCount(), c.rows);
            EXPECT_EQ(text(grid, 14, 0), c.row14);
            EXPECT_EQ(text(grid, 15, 0), c.row15);
            EXPECT_EQ(text(grid, c.rows - 1, 0), c.last);
            choose(c.switched); // while the window is open
        }
        main->closeChild(window);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return main->childOfKind(ChildKind::DataReview) == nullptr; }, WaitMs));
    }
}

// The roster's pages by the Edit menu's letters: a page added and deleted again after its question
// (Cancel keeps it), the stored page refused, and at the most pages a roster holds neither a page
// more nor lines pushed off its last page.
TEST_F(DataReviewKeys, RosterPagesByTheEditMenusLetters) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    const auto edit = [&](Qt::Key letter) {
        press(QKeySequence(Qt::ALT | Qt::Key_E));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, WaitMs));
        QTest::keyClick(QApplication::activePopupWidget(), letter);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, WaitMs));
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, WaitMs));
    };
    press(QKeySequence(Qt::CTRL | Qt::Key_End));
    ASSERT_EQ(window->mintCurpage(), 6);
    EXPECT_FALSE(main->tools().action(u"IDM_DELPAGE"_s)->isEnabled()) << "the stored page";
    edit(Qt::Key_N); // ページの追加
    EXPECT_EQ(session.work().GijyutuListPages, 2);
    EXPECT_EQ(window->mintCurpage(), 6) << "adding keeps the page shown";
    press(QKeySequence(Qt::CTRL | Qt::Key_End));
    ASSERT_EQ(window->mintCurpage(), 7);
    recorder.queueAnswer(Answer::Cancel);
    edit(Qt::Key_G); // ページの削除
    EXPECT_EQ(recorder.last().text, u"7ページ目を削除します。よろしいですか？"_s);
    EXPECT_EQ(session.work().GijyutuListPages, 2);
    recorder.queueAnswer(Answer::OK);
    edit(Qt::Key_G);
    EXPECT_EQ(session.work().GijyutuListPages, 1);
    EXPECT_EQ(window->mintCurpage(), 6);

    // A roster of the most pages, its last line holding a person.
    session.applyCase([](ReviewModel& model, SimulationState&) {
        model.work.GijyutuList.resize(999);
        model.work.GijyutuListPages = 999;
        model.work.GijyutuList[998][19].LineName = u"最後 の人"_s;
    });
    press(QKeySequence(Qt::CTRL | Qt::Key_Home)); // the window counts the pages again as it turns
    press(QKeySequence(Qt::CTRL | Qt::Key_End));
    ASSERT_EQ(window->mintCurpage(), 999 + 5);
    const std::size_t shown = recorder.count();
    edit(Qt::Key_N);
    ASSERT_EQ(recorder.count(), shown + 1);
    EXPECT_EQ(recorder.last().text, u"これ以上追加できません。"_s);
    EXPECT_EQ(session.work().GijyutuListPages, 999);
    EXPECT_FALSE(main->tools().action(u"IDM_ADDPAGE"_s)->isEnabled());
    click(window->rosterGrid(), 5, 10);
    edit(Qt::Key_I); // 行の挿入
    ASSERT_EQ(recorder.count(), shown + 2);
    EXPECT_EQ(session.work().GijyutuList[998][19].LineName, u"最後 の人"_s);
}

// Page 4 by keys: a trade's figure moves the total of the twenty-eight trades, a sub-trade's and
// その他's do not; a trade not applied for takes no entry; with no trade applied for only その他
// is open.
TEST_F(DataReviewKeys, CompletedAmountsPerTradeByKeys) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 3; ++i)
        press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    ASSERT_EQ(window->mintCurpage(), 4);
    GridView* grid = window->statementGrid();
    const auto total = [&] {
        return session.work().KojidakaAmount[SlotTotal].toDecimal().value_or(Decimal());
    };
    const struct {
        int row; // 90 + k
        int slot;
        bool inTotal;
    } cases[] = {{91, SlotPrestressed, false}, {121, SlotOther, false}, {90, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const Decimal before = total();
        const Decimal old =
            session.work().KojidakaAmount[static_cast<std::size_t>(c.slot)].toDecimal().value_or(Decimal());
        click(grid, window->statementModelRow(c.row), scCurrent);
        type(u"9999999999"_s);
        press(QKeySequence(Qt::Key_Return));
        EXPECT_EQ(session.work().KojidakaAmount[static_cast<std::size_t>(c.slot)].toDecimal(),
                  Decimal(std::int64_t{9999999999}));
        EXPECT_EQ(total(), c.inTotal ? before - old + Decimal(std::int64_t{9999999999}) : before);
        EXPECT_EQ(text(grid, window->statementModelRow(c.row), scCurrent), u"9,999,999,999"_s);
    }
    const int carpentry = window->statementModelRow(93); // 030 大工, not applied for
    click(grid, carpentry, scCurrent);
    type(u"5"_s);
    EXPECT_EQ(editorOf(grid), nullptr);
    EXPECT_TRUE(text(grid, carpentry, scYear2).isEmpty());

    main->closeChild(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->childOfKind(ChildKind::DataReview) == nullptr; }, WaitMs));
    session.applyCase(
        [](ReviewModel& model, SimulationState&) { model.data->ShinsaRecord[0].Base.AppliedTrade.fill(0); });
    window = open();
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 3; ++i)
        press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    grid = window->statementGrid();
    for (int row = FirstTradeRow; row < StatementRowCount; ++row) {
        const QModelIndex cell = grid->model()->index(window->statementModelRow(row), scCurrent);
        EXPECT_EQ(bool(cell.flags() & Qt::ItemIsEditable), row == 121) << row;
        EXPECT_EQ(cell.data().toString().isEmpty(), row != 121) << row;
    }
}

// The largest figures of every row, typed in yen with the totals following: every total, the
// taxes and the scores are worked out without a fault, and every amount shows in full.
TEST_F(DataReviewKeys, TheLargestFiguresWithTheTotalsFollowingStayWhole) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    press(QKeySequence(Qt::ALT | Qt::Key_A));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->autoCalc(); }, WaitMs));
    test::EnterLargestFigures(*window);
    EXPECT_TRUE(session.isDirty());
    for (int page = 1; page <= 4; ++page) {
        window->ChangePage(page == 1 ? 0 : 2);
        GridView* grid = window->statementGrid();
        QApplication::processEvents();
        for (int r = grid->gridModel()->headingRowCount(); r < grid->model()->rowCount(); ++r)
            for (int column = scYear2; column <= scChange; ++column) {
                const QModelIndex cell = grid->model()->index(r, column);
                const QString shown = cell.data().toString();
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(shown) + 4, grid->columnWidth(column))
                    << page << "," << r << "," << column << " " << shown.toStdString();
            }
    }
    EXPECT_EQ(session.model().ZeigakuSheet.NetProfit[0].toDecimal(),
              Decimal(1000) * session.work().WorkSummary[siTokiJunRieki]);
}

// A stored roster with an empty line between persons: inserting or deleting lines at the empty
// line would move the working lines of the persons below it off the rows of their stored lines,
// so both are refused there, as on a stored person's row; below the last person both go on.
TEST_F(DataReviewKeys, LinesMoveOnlyBelowTheLastStoredPerson) {
    const int gap = 6; // line 6 of the stored page, a person above and below it
    session.applyCase([&](ReviewModel& model, SimulationState&) {
        model.data->GijyutuRecord[0].Roster(0, gap - 1) = GijyutuLineStoredData{};
        model.work.GijyutuList[0][gap - 1] = GijyutuLineData{};
    });
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    press(QKeySequence(Qt::CTRL | Qt::Key_End));
    ASSERT_EQ(window->mintCurpage(), 6);
    GridView* grid = window->rosterGrid();
    const auto edit = [&](Qt::Key letter) {
        press(QKeySequence(Qt::ALT | Qt::Key_E));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, WaitMs));
        QTest::keyClick(QApplication::activePopupWidget(), letter);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, WaitMs));
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    };
    const GijyutuPage before = session.work().GijyutuList[0];
    const struct {
        Qt::Key letter;
        QString refusal;
    } commands[] = {{Qt::Key_I, u"この位置に挿入は出来ません!"_s},
                    {Qt::Key_R, u"この位置で行削除は出来ません!"_s}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.refusal.toStdString());
        click(grid, gap, 10);
        const std::size_t shown = recorder.count();
        edit(command.letter);
        ASSERT_EQ(recorder.count(), shown + 1);
        EXPECT_EQ(recorder.last().text, command.refusal);
        EXPECT_TRUE(session.work().GijyutuList[0] == before) << "a person's line moved";
    }
    click(grid, 15, 10);
    edit(Qt::Key_I);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 14, session.work().GijyutuList[0].begin()));
    edit(Qt::Key_R);
    // The last line went off the page and came back empty.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 19, session.work().GijyutuList[0].begin()));
    EXPECT_TRUE(session.work().GijyutuList[0][19].LineName.trimmed().isEmpty());
}

// A name is saved in the data files in code page 932: a character that has no place there (a
// surname's variant kanji outside it, a pictograph) would come back as "?", so such a name is
// refused with a message and stays open as typed; the extended characters the files do hold (髙,
// ①, ㈱, half-width kana) are taken.
TEST_F(DataReviewKeys, ANameTheFilesCannotHoldIsRefusedAndKeptAsTyped) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    press(QKeySequence(Qt::CTRL | Qt::Key_End));
    GridView* grid = window->rosterGrid();
    const struct {
        QString name;
        QString refused; // the character the message names; empty when the name is taken
    } cases[] = {
        {u"\U00020BB7田 太郎"_s, u"\U00020BB7"_s},
        {u"山田 \U0001F600"_s, u"\U0001F600"_s},
        {u"髙橋 ①㈱ｶﾅ"_s, {}},
    };
    int line = 13;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString before = session.work().GijyutuList[0][line - 1].LineName;
        const std::size_t shown = recorder.count();
        click(grid, line, 1);
        compose(c.name);
        press(QKeySequence(Qt::Key_Return));
        if (c.refused.isEmpty()) {
            EXPECT_EQ(session.work().GijyutuList[0][line - 1].LineName, c.name);
            EXPECT_EQ(recorder.count(), shown);
            ++line;
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() > shown; }, WaitMs));
        EXPECT_EQ(recorder.last().text,
                  u"「"_s + c.refused + u"」はファイルに保存できない文字です。別の文字で入力して下さい。"_s);
        auto* editor = qobject_cast<QLineEdit*>(editorOf(grid));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), c.name);
        EXPECT_EQ(session.work().GijyutuList[0][line - 1].LineName, before);
        press(QKeySequence(Qt::Key_Escape));
    }
    EXPECT_FALSE(logText().contains(u"\U00020BB7"_s));
}

// A committed figure offers 元のデータに戻す at once; 閉じる by its key ends the window in
// thousands again, and the window opened anew starts on page 1 in 千円入力／千円表示.
TEST_F(DataReviewKeys, ACommitOffersTheRevertAndAltCClosesBackToThousands) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    QAction* revert = main->tools().action(u"IDM_FILEREOPEN"_s);
    EXPECT_FALSE(revert->isEnabled());
    press(QKeySequence(Qt::ALT | Qt::Key_Y));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->yenMode() == 2; }, WaitMs));
    click(window->statementGrid(), window->statementModelRow(3), scCurrent);
    type(u"1000"_s);
    press(QKeySequence(Qt::Key_Return));
    EXPECT_EQ(session.work().WorkSummary[siGenkinYokin], Decimal(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return revert->isEnabled(); }, WaitMs));
    press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    press(QKeySequence(Qt::ALT | Qt::Key_C));
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->childOfKind(ChildKind::DataReview) == nullptr; }, WaitMs));
    EXPECT_EQ(session.data().YenMode, 0);
    window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->mintCurpage(), 1);
    EXPECT_EQ(window->yenMode(), 0);
    EXPECT_EQ(text(window->statementGrid(), window->statementModelRow(3), scCurrent), u"1"_s);

    // 元のデータに戻す from the window: the file's figures come back, wherever the window stands.
    const QPointer<DataReviewWindow> shown(window);
    press(QKeySequence(Qt::CTRL | Qt::Key_End));
    revert->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session.isDirty(); }, WaitMs));
    EXPECT_EQ(session.work().WorkSummary[siGenkinYokin], Decimal(180000));
    if (!shown.isNull()) {
        press(QKeySequence(Qt::CTRL | Qt::Key_Home));
        EXPECT_EQ(text(shown->statementGrid(), shown->statementModelRow(3), scCurrent), u"180,000"_s);
    }
}

// The other items by keys: an answer chosen by its digit from the drop-down, a count, a figure of
// staff with its decimals, and an emptied count that stores 0; each stored, shown and logged.
TEST_F(DataReviewKeys, OtherItemsTypedAreStoredShownAndLogged) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 4; ++i)
        press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    ASSERT_EQ(window->mintCurpage(), 5);
    GridView* grid = window->otherGrid();
    const struct {
        int row;
        QString typed; // after the entry is opened by a double click and emptied when empty
        QString shown, logged;
        std::function<double()> stored;
        double expected;
    } cases[] = {
        {2, u"2"_s, u"2適用除外"_s, u"2適用除外"_s, [&] { return double(session.work().WFukushi[0]); }, 2},
        {4, u"12"_s, u"12"_s, u"12"_s, [&] { return double(session.work().WFukushi[2]); }, 12},
        {10, u"1.5"_s, u"1.50"_s, u"1.50"_s, [&] { return double(session.work().WSaigai[0]); }, 1.5},
        {16, QString(), u"0"_s, u"0"_s, [&] { return double(session.work().WKeiri[1]); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        click(grid, c.row, 4);
        if (c.typed.isEmpty()) {
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->model()->index(c.row, 4)).center());
            ASSERT_NE(editorOf(grid), nullptr);
            press(QKeySequence(QKeySequence::SelectAll));
            press(QKeySequence(Qt::Key_Backspace));
        } else {
            type(c.typed);
        }
        press(QKeySequence(Qt::Key_Return));
        EXPECT_EQ(text(grid, c.row, 4), c.shown);
        EXPECT_DOUBLE_EQ(c.stored(), c.expected);
        EXPECT_TRUE(logText().contains(u"ページ：5    行：%1    項目名：%2    入力値：%3"_s.arg(c.row).arg(
            text(grid, c.row, 0), c.logged)));
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(c.row + 1, 4)) << "Enter moves on";
    }
    EXPECT_TRUE(session.isDirty());
}

// A figure typed on 売上高 and left by a page turn is kept as Enter or a click keeps it: stored,
// shown when the page comes back, and logged; by every page key and every page button.  A figure
// refused keeps the page, its entry open as typed, with the refusal's message.
TEST_F(DataReviewKeys, AFigureLeftByAPageTurnIsStoredAndLogged) {
    DataReviewWindow* window = open();
    ASSERT_NE(window, nullptr);
    GridView* grid = window->statementGrid();
    int sales = 0; // the statement row of 売上高 on page 2
    for (int row = FirstRowOfPage(2); row <= LastRowOfPage(2) && sales == 0; ++row)
        if (StatementRowAt(row).summaryItem == siUriage)
            sales = row;
    ASSERT_NE(sales, 0);
    const int last = window->pageCount();
    const auto pageButton = [&](const char* key) {
        return window->findChild<QAction*>(QString::fromLatin1(key));
    };
    const struct {
        const char* name;
        std::function<void()> turn;
        int page; // the page turned to from page 2
    } turns[] = {
        {"Ctrl+PgDown", [] { press(QKeySequence(Qt::CTRL | Qt::Key_PageDown)); }, 3},
        {"Ctrl+PgUp", [] { press(QKeySequence(Qt::CTRL | Qt::Key_PageUp)); }, 1},
        {"Ctrl+Home", [] { press(QKeySequence(Qt::CTRL | Qt::Key_Home)); }, 1},
        {"Ctrl+End", [] { press(QKeySequence(Qt::CTRL | Qt::Key_End)); }, last},
        {"次へ", [&] { pageButton("page2")->trigger(); }, 3},
        {"前へ", [&] { pageButton("page1")->trigger(); }, 1},
        {"先頭へ", [&] { pageButton("page0")->trigger(); }, 1},
        {"最後へ", [&] { pageButton("page3")->trigger(); }, last},
    };
    int figure = 691;
    for (const auto& t : turns) {
        SCOPED_TRACE(t.name);
        window->ChangePage(0);
        window->ChangePage(2);
        ASSERT_EQ(window->mintCurpage(), 2);
        const int row = window->statementModelRow(sales);
        click(grid, row, scCurrent);
        const QString typed = QString::number(++figure);
        type(typed);
        ASSERT_NE(editorOf(grid), nullptr) << "the figure opened no entry";
        t.turn();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->mintCurpage() == t.page; }, WaitMs))
            << "the page did not turn";
        EXPECT_EQ(session.work().WorkSummary[siUriage], Decimal(figure)) << "the figure was dropped";
        // 売上高 is line 4 of page 2 in the log.
        EXPECT_TRUE(
            logText().contains(u"ページ：2    行：4    項目名：(1)売上高    入力金額：%1"_s.arg(typed)))
            << logText().toStdString();
        window->ChangePage(0);
        window->ChangePage(2);
        EXPECT_EQ(text(grid, window->statementModelRow(sales), scCurrent), typed);
    }
    EXPECT_TRUE(session.isDirty());

    // A figure the grid refuses stays open as typed, and the page stays.
    click(grid, window->statementModelRow(sales), scCurrent);
    type(u"6-9"_s);
    const std::size_t shown = recorder.count();
    press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() > shown; }, WaitMs));
    EXPECT_EQ(recorder.last().text, u"数値を入力して下さい。"_s);
    EXPECT_EQ(window->mintCurpage(), 2);
    auto* editor = qobject_cast<QLineEdit*>(editorOf(grid));
    ASSERT_NE(editor, nullptr) << "the refused entry did not stay open";
    EXPECT_EQ(editor->text(), u"6-9"_s);
    EXPECT_EQ(session.work().WorkSummary[siUriage], Decimal(figure));
    press(QKeySequence(Qt::Key_Escape));
}

} // namespace
