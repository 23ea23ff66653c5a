/*
 * Checks the rank editor through its widgets: the trade list, the grid, the row and clipboard
 * commands, the layout, and the dialogs that save and open rank files. Edits enter through the
 * grid's model or as key and mouse events, and are read back as cell texts, window title, tables
 * or clipboard. Dialogs opened by the window are answered by a runner that is in force for one
 * block, and questions by answers queued beforehand. The fixture gives the window tests an emptied
 * rank folder and a trade 0 of two ranks, while tests of a dialog alone use a temporary folder.
 */
#include "frame/grid/grid_view.h"
#include "frame/options/dialog_runner.h"
#include "frame/rank/rank_editor_window.h"
#include "frame/rank/rank_file_dialogs.h"
#include "frame/shell_utils.h"
#include "platform/app_info.h"
#include "rank_file_bytes.h"
#include "settings/settings_store.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Each window works on these tables and options directly. The scope comes after the messages it
// points to, so it is gone before they are.
class RankEditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because no widget can be built before the application object exists.
        test::guiApp();
        QDir(RankFolderPath()).removeRecursively();
        QFile::remove(SettingsKey(AppTitle()).fileName());
        tables.RankTable[0] = {{u"A"_s, 0, 800}, {u"B"_s, 799, 0}};
        tables.RankCount[0] = 2;
    }
    // Takes row and column from 1, as the user counts them, and returns the text displayed rather
    // than the stored number.
    QString shown(const RankEditorWindow& window, int row, int column) const {
        return window.gridView()->model()->index(row - 1, column - 1).data().toString();
    }

    RankTables tables;
    AppOptionsData options;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
};

TEST_F(RankEditorWindowTest, SavesAndLoadsThroughTheRankFileDialogs) {
    RankEditorWindow window(tables, options);
    EXPECT_EQ(window.windowTitle(), u"官公庁別格付入力画面"_s);
    ASSERT_EQ(window.tradeList()->count(), 28);
    QAbstractItemModel* model = window.gridView()->model();
    // Model indexes count from 0: this is the lower bound of rank 1. The upper bound of rank 2
    // follows it at once, 900 giving 899.
    model->setData(model->index(0, 1), u"900"_s);
    EXPECT_EQ(shown(window, 2, 4), u"899"_s);

    {
        // The function receives the dialog that saveFile opens, acts as the user, and its return
        // value serves as the dialog's result. The cast to a reference throws if some other dialog
        // turns up.
        ScopedDialogRunner runner([](QDialog& dialog) {
            auto& save = dynamic_cast<RankFileSaveDialog&>(dialog);
            EXPECT_EQ(save.list()->topLevelItemCount(), 0);
            // Typed without an extension; the title and the file checked below show that .rkd is
            // added.
            save.nameField()->setText(u"県"_s);
            save.saveTyped();
            return save.result();
        });
        window.saveFile();
    }
    EXPECT_EQ(window.windowTitle(), u"官公庁別格付入力画面 － 県.rkd"_s);
    ASSERT_TRUE(QFile::exists(RankFolderPath() + u"県.rkd"_s));
    ASSERT_TRUE(test::writeRankFile(RankFolderPath() + u"市.rkd"_s, {{{u"X"_s, 0, 500}, {u"Y"_s, 499, 0}}}));
    // Lies in the same folder but must not appear in the open dialog's list.
    ASSERT_TRUE(test::writeRankFile(RankFolderPath() + u"KvoQkRank.rkd"_s, {}));

    {
        ScopedDialogRunner runner([](QDialog& dialog) {
            auto& open = dynamic_cast<RankFileOpenDialog&>(dialog);
            QStringList listed;
            for (int i = 0; i < open.list()->topLevelItemCount(); ++i)
                listed << open.list()->topLevelItem(i)->text(0);
            // Sorted so that the check does not depend on the order in which the dialog lists
            // files.
            listed.sort();
            EXPECT_EQ(listed, (QStringList{u"市.rkd"_s, u"県.rkd"_s}));
            open.list()->setCurrentItem(open.list()->findItems(u"市.rkd"_s, Qt::MatchExactly).front());
            open.openSelected();
            return open.result();
        });
        window.loadFile();
    }
    EXPECT_EQ(window.windowTitle(), u"官公庁別格付入力画面 － 市.rkd"_s);
    EXPECT_EQ(shown(window, 1, 1), u"X"_s);
    EXPECT_EQ(shown(window, 2, 4), u"499"_s);

    window.reject();
    // The bound was edited to 900 and then replaced by the file's 500, yet cancelling brings back
    // the first value, not the one before the load.
    EXPECT_EQ(tables.RankTable[0][0].LowerP, 800) << "キャンセル restores the tables as they were";
    // Cancelling does not take back the remembered file name.
    EXPECT_EQ(GetRegString(AppTitle(), SettingsSection::Options, u"RnkFile"), u"市.rkd"_s);
}

TEST_F(RankEditorWindowTest, AnInvalidTradeKeepsTheListOnIt) {
    RankEditorWindow window(tables, options);
    QAbstractItemModel* model = window.gridView()->model();
    // Row 2 now repeats the symbol of row 1, which makes the trade invalid.
    model->setData(model->index(1, 0), u"A"_s);
    window.tradeList()->setCurrentIndex(3);
    // The list has already moved to 3 by the time the check can refuse, so the window has to set
    // it back to the trade still shown in the grid.
    EXPECT_EQ(window.tradeList()->currentIndex(), 0);
    EXPECT_EQ(messages.last().text, u"\n2行目のランク記号は重複しています。"_s);
    model->setData(model->index(1, 0), u"B"_s);
    window.tradeList()->setCurrentIndex(3);
    EXPECT_EQ(window.editor().currentTrade(), 3);
    // The fixture gives trade 3 no ranks; the grid offers ten rows for it.
    EXPECT_EQ(model->rowCount(), 10);
}

TEST_F(RankEditorWindowTest, RowCommandsAndPasteReachTheGrid) {
    RankEditorWindow window(tables, options);
    std::vector<std::pair<QString, bool>> tools;
    // The window reports through this hook which tools to enable. The calls are collected, and the
    // last one tells the state a tool was left in.
    window.enableTool = [&tools](const QString& tool, bool enabled) { tools.emplace_back(tool, enabled); };
    window.AddRow();
    EXPECT_EQ(window.gridView()->model()->rowCount(), 3);
    EXPECT_EQ(tools.back(), std::make_pair(u"IDM_DELROW"_s, true));
    // Queued before DeleteRow, which asks its question and acts on the answer within the call.
    messages.queueAnswer(Answer::OK);
    window.gridView()->setCurrentIndex(window.gridView()->model()->index(2, 0));
    window.DeleteRow();
    EXPECT_EQ(messages.last().text, u"3行目を削除します。よろしいですか？"_s);
    EXPECT_EQ(tools.back(), std::make_pair(u"IDM_DELROW"_s, false)) << "two rows are the least";

    // Two more rows make four, so the paste into row 2 has a rank below it whose upper bound can
    // follow.
    window.AddRow();
    window.AddRow();
    // A tab parts the cells and a line break ends the row: P goes to the symbol and 700 to the
    // lower bound of row 2, which gives row 3 the upper bound 699.
    QApplication::clipboard()->setText(u"P\t700\n"_s);
    window.gridView()->setCurrentIndex(window.gridView()->model()->index(1, 0));
    EXPECT_EQ(window.fncPaste(), 0);
    EXPECT_EQ(shown(window, 2, 1), u"P"_s);
    EXPECT_EQ(shown(window, 3, 4), u"699"_s);
    EXPECT_EQ(window.fncCut(), 0);
    // Only the symbol is cut although the paste filled two cells, and the text again ends with a
    // line break.
    EXPECT_EQ(QApplication::clipboard()->text(), u"P\n"_s);
    EXPECT_EQ(shown(window, 2, 1), u""_s);
    EXPECT_EQ(tools.back(), std::make_pair(u"IDM_PPASTE"_s, true));
}

// Enter walks symbol, lower bound, the next rank's symbol and stays on the last lower bound; the
// Enter that stores a typed entry walks on alike, at once.  An entry left by a click elsewhere or
// by Tab is stored and the cursor stays where the click or Tab put it.
TEST_F(RankEditorWindowTest, EnterWalksTheRanksWithOrWithoutATypedEntry) {
    enum Leave { Enter, Click, Tab };
    const struct {
        int row, column; // of the grid, from 1
        QString typed;   // "" for Enter outside the editor
        Leave leave;
        int toRow, toColumn; // the cursor afterwards
        QString shown;       // the cell afterwards
    } cases[] = {
        {1, 1, u""_s, Enter, 1, 2, u"A"_s},   {1, 1, u"S"_s, Enter, 1, 2, u"S"_s},
        {1, 2, u""_s, Enter, 2, 1, u"800"_s}, {1, 2, u"900"_s, Enter, 2, 1, u"900"_s},
        {2, 1, u"C"_s, Enter, 2, 2, u"C"_s},  {2, 2, u""_s, Enter, 2, 2, u""_s},
        {2, 2, u"5"_s, Enter, 2, 2, u""_s}, // the last rank has no lower bound
        {1, 1, u"S"_s, Click, 2, 4, u"S"_s},  {1, 2, u"900"_s, Tab, 1, 3, u"900"_s},
    };
    for (const auto& c : cases) {
        // Row and column as two digits, so 12 in a failure message means row 1, column 2.
        SCOPED_TRACE(c.row * 10 + c.column);
        SCOPED_TRACE(c.typed.toStdString());
        // Each case gets its own window, and the reject at the end undoes its edits, so the next
        // case starts from the fixture's tables again.
        RankEditorWindow window(tables, options);
        window.show();
        window.activateWindow();
        // Without an active window there is no focus widget for the keys below to go to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        GridView* view = window.gridView();
        const auto clickCell = [view](int row, int column) {
            const QModelIndex cell = view->model()->index(row - 1, column - 1);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        };
        clickCell(c.row, c.column);
        ASSERT_EQ(view->currentIndex(), view->model()->index(c.row - 1, c.column - 1));
        // The first key opens the cell's editor, which takes the focus, so the focus widget is
        // asked for again with each key.
        for (const QChar key : c.typed)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        switch (c.leave) {
        case Enter:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Click:
            clickCell(c.toRow, c.toColumn);
            break;
        case Tab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            break;
        }
        // Lets events still queued by the key or click run before the cursor is read.
        QApplication::processEvents();
        EXPECT_EQ(view->currentIndex(), view->model()->index(c.toRow - 1, c.toColumn - 1));
        EXPECT_EQ(shown(window, c.row, c.column), c.shown);
        window.reject();
    }
}

// The save dialog opens with the name in use offered whole, so that a name typed at once replaces
// it; coming back to the box by the keyboard offers it whole again.
TEST(RankFileSaveDialog, EnteringTheNameBoxOffersItsWholeText) {
    test::guiApp();
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    ASSERT_TRUE(test::writeRankFile(folder + u"a.rkd"_s, {}));
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    RankTables tables;
    RankFileSaveDialog dialog(folder, u"a.rkd"_s, tables);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* name = dialog.nameField();
    ASSERT_TRUE(name->hasFocus());
    EXPECT_EQ(name->selectedText(), u"a.rkd"_s);
    // Typing replaces the selected text; had nothing been selected, the box would now hold both
    // names.
    QTest::keyClicks(name, u"new"_s);
    EXPECT_EQ(name->text(), u"new"_s);

    dialog.list()->setFocus();
    // A line edit selects its text by itself when entered by Tab, but not for this focus reason,
    // so the selection must come from the dialog.
    name->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(name->selectedText(), u"new"_s);
    dialog.reject();
}

} // namespace
} // namespace nv

namespace nv {
namespace {

// Headings and cells show whole at the font in use: no "ンク記" and no "≦ …".
TEST_F(RankEditorWindowTest, HeadingsAndCellsShowWhole) {
    // A symbol of three letters and bounds of four digits make the cells wide. The count stays at
    // the 2 that SetUp stored.
    tables.RankTable[0] = {{u"AAA"_s, 9999, 0}, {u"B"_s, 1000, 9998}};
    RankEditorWindow window(tables, options);
    window.show();
    // Runs the pending layout work first, so that the widths measured are those on screen.
    QApplication::processEvents();
    const QTableView* view = window.gridView();
    const QFontMetrics metrics = view->fontMetrics();
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QString heading = view->model()->headerData(column, Qt::Horizontal).toString();
        // The header has a font of its own, so headings are measured with its metrics and cells
        // with the view's.
        EXPECT_GT(view->horizontalHeader()->sectionSize(column),
                  view->horizontalHeader()->fontMetrics().horizontalAdvance(heading))
            << heading.toStdString();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QString text = view->model()->index(row, column).data().toString();
            EXPECT_LT(metrics.horizontalAdvance(text), view->columnWidth(column)) << text.toStdString();
        }
    }
    // The whole grid shows without scrolling sideways.
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
}

// The editor is a fixed dialog of its layout's size (7,590 × 5,205 twips, give or take what the
// font needs), and its grid has the layout's widths and heights at the least: row numbers 500
// twips, the columns 700, 1,200, 600 and 1,200, the heading row 400 and each row 300.
TEST_F(RankEditorWindowTest, AFixedDialogWithTheLayoutsGridAtTheLeast) {
    RankEditorWindow window(tables, options);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the user can resize it";
    // The two axes may differ in resolution, so widths are converted with one and heights with the
    // other.
    const int dpiX = window.logicalDpiX();
    const int dpiY = window.logicalDpiY();
    // A twip is 1/1440 inch: at 96 dpi the layout's size comes to 506 × 347 pixels, and the
    // tolerance leaves room for other fonts.
    EXPECT_NEAR(window.width(), TwipsToPixels(7590, dpiX), 30);
    EXPECT_NEAR(window.height(), TwipsToPixels(5205, dpiY), 40);
    const QTableView* view = window.gridView();
    const double columns[] = {700, 1200, 600, 1200};
    for (int column = 0; column < 4; ++column)
        EXPECT_GE(view->horizontalHeader()->sectionSize(column), TwipsToPixels(columns[column], dpiX))
            << column;
    EXPECT_GE(view->verticalHeader()->width(), TwipsToPixels(500, dpiX));
    EXPECT_GE(view->horizontalHeader()->height(), TwipsToPixels(400, dpiY));
    EXPECT_GE(view->verticalHeader()->sectionSize(0), TwipsToPixels(300, dpiY));
}

TEST(RankFileOpenDialog, DeleteKeyAndDoubleClickAct) {
    test::guiApp();
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    ASSERT_TRUE(test::writeRankFile(folder + u"a.rkd"_s, {}));
    ASSERT_TRUE(test::writeRankFile(folder + u"b.rkd"_s, {}));
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    RankFileOpenDialog dialog(folder, u"a.rkd"_s);
    EXPECT_EQ(dialog.windowTitle(), u"登録している格付データを開く"_s);
    dialog.list()->setCurrentItem(dialog.list()->findItems(u"b.rkd"_s, Qt::MatchExactly).front());
    // Must be queued before the key press, since the question is asked while the key is being
    // handled.
    messages.queueAnswer(Answer::OK);
    QTest::keyClick(dialog.list(), Qt::Key_Delete);
    EXPECT_EQ(messages.last().text, u"b.rkdを削除します。よろしいですか？"_s);
    ASSERT_EQ(dialog.list()->topLevelItemCount(), 1);
    // The file itself has to be gone, not just its line in the list.
    EXPECT_FALSE(QFile::exists(folder + u"b.rkd"_s));

    // The signal is raised directly, so the dialog need not be shown or an item's position worked
    // out.
    emit dialog.list()->itemDoubleClicked(dialog.list()->topLevelItem(0), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Besides the dialog's result, the logic object holds the outcome: not cancelled, and the
    // title of the file to load.
    EXPECT_FALSE(dialog.logic().Canceled);
    EXPECT_EQ(dialog.logic().LoadFileTitle, u"a.rkd"_s);
}

} // namespace
} // namespace nv
