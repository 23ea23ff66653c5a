/*
 * Tests the editing of rank tables, first through RankEditor alone and at the end through the
 * window opened from the tools menu. The fixture empties the rank folder and the stored settings
 * and fills trades 0 and 5; the editors work on its tables and options directly, so a test reads
 * there what was stored. An editor is built, load() fills its grid, edits go into the grid, and
 * changing trade, OK or saving checks them before they are stored. Messages go to a recorder that
 * the tests read. The pop-up test runs a whole sample program with its own recorder instead.
 */
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/rank/rank_editor.h"
#include "frame/rank/rank_editor_window.h"
#include "frame/rank/rank_files.h"
#include "platform/app_info.h"
#include "rank_file_bytes.h"
#include "settings/settings_store.h"
#include "support/recording_message_service.h"
#include "support/sample_main_window.h"
#include "support/unwritable_settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// gtest builds a new fixture for each test, so tables and options start fresh. The scope is
// declared after the messages it points to and is therefore destroyed before them.
class RankEditorTest : public ::testing::Test {
protected:
    // Files and settings outlive a test, unlike the members. Without this, a RnkFile name or a
    // rank file left by one test would show up in the caption of the next.
    void SetUp() override {
        QDir(RankFolderPath()).removeRecursively();
        QFile::remove(SettingsKey(AppTitle()).fileName());
        // A row holds symbol, upper bound and lower bound. Each upper bound is one below the lower
        // bound above it (800 gives 799); 0 stands for no bound at the top of the first rank and
        // the bottom of the last.
        tables.RankTable[0] = {{u"A"_s, 0, 800}, {u"B"_s, 799, 0}};
        // The count is kept beside the rows and has to be set with them.
        tables.RankCount[0] = 2;
        tables.RankTable[5] = {{u"S"_s, 0, 1000}, {u"T"_s, 999, 500}, {u"U"_s, 499, 0}};
        tables.RankCount[5] = 3;
    }
    static QString rnkFile() { return GetRegString(AppTitle(), SettingsSection::Options, u"RnkFile"); }

    RankTables tables;
    AppOptionsData options;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
};

TEST_F(RankEditorTest, ListsTheTwentyEightTradesWithoutTheirCodes) {
    const QStringList names = RankEditor::tradeNames();
    // Stops here when the count is wrong, since front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(names.size(), 28);
    EXPECT_TRUE(names.front().startsWith(u"土"_s)) << names.front().toStdString();
    EXPECT_TRUE(names.back().startsWith(u"清"_s)) << names.back().toStdString();
    for (const QString& name : names)
        EXPECT_FALSE(name.front().isDigit()) << name.toStdString();
}

TEST_F(RankEditorTest, LoadShowsTradeZeroAndTheLastFileWhileItExists) {
    // SetUp emptied the folder, so this stored name has no file behind it. The editor drops it and
    // the caption carries no name.
    SetRegString(AppTitle(), SettingsSection::Options, u"RnkFile", u"gone.rkd"_s);
    options.RankView = true;
    RankEditor editor(tables, options);
    editor.load();
    EXPECT_EQ(editor.currentTrade(), 0);
    EXPECT_EQ(editor.grid().rowCount(), 2);
    // The grid counts rows and columns from 1, the tables count rows from 0.
    EXPECT_EQ(editor.grid().cell(1, 1), u"A"_s);
    EXPECT_TRUE(editor.rankView);
    EXPECT_EQ(editor.LoadFileTitle(), u""_s);
    EXPECT_EQ(editor.caption(), u"官公庁別格付入力画面"_s);

    // A file without any ranks is enough here, as only its presence decides whether the name is
    // taken up.
    ASSERT_TRUE(test::writeRankFile(RankFolderPath() + u"here.rkd"_s, {}));
    SetRegString(AppTitle(), SettingsSection::Options, u"RnkFile", u"here.rkd"_s);
    RankEditor second(tables, options);
    second.load();
    EXPECT_EQ(second.caption(), u"官公庁別格付入力画面 － here.rkd"_s);
}

TEST_F(RankEditorTest, AnInvalidTradeIsNotLeft) {
    RankEditor editor(tables, options);
    editor.load();
    // Row 1 already has the symbol A, so the trade now fails its check and selectTrade has to
    // refuse.
    editor.grid().edit(2, RankGrid::ColumnSymbol, u"A"_s);
    EXPECT_FALSE(editor.selectTrade(5));
    EXPECT_EQ(editor.currentTrade(), 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, u"\n2行目のランク記号は重複しています。"_s);
    EXPECT_EQ(messages.last().icon, MessageIcon::Warning);

    editor.grid().edit(2, RankGrid::ColumnSymbol, u"C"_s);
    EXPECT_TRUE(editor.selectTrade(5));
    EXPECT_EQ(tables.RankTable[0][1].RankSymbol, u"C"_s) << "the trade left is stored";
    // The upper bound of trade 5's third rank, one below the 500 above it, shows that the grid was
    // refilled.
    EXPECT_EQ(editor.grid().cell(3, 4), u"499"_s);
}

TEST_F(RankEditorTest, OkStoresAndCancelRestoresEverything) {
    const RankTables before = tables;
    {
        // The inner blocks end each editor before the tables it works on are put back by hand.
        RankEditor editor(tables, options);
        editor.load();
        // Without a row given, the new one goes to the end; it is row 3 that gets the symbol C
        // below.
        editor.grid().addRows(std::nullopt);
        // Row 2 was the last rank and had no lower bound. Now that a rank follows it takes 600,
        // and row 3 gets the upper bound 599.
        editor.grid().edit(2, RankGrid::ColumnLower, u"600"_s);
        editor.grid().edit(3, RankGrid::ColumnSymbol, u"C"_s);
        editor.rankView = true;
        ASSERT_TRUE(editor.ok());
        EXPECT_EQ(tables.RankCount[0], 3);
        const std::vector<RankRow> expected{{u"A"_s, 0, 800}, {u"B"_s, 799, 600}, {u"C"_s, 599, 0}};
        EXPECT_EQ(tables.RankTable[0], expected);
        EXPECT_TRUE(options.RankView);
    }
    // OK wrote to the shared tables and options, so both go back to their start for the cancel
    // half.
    tables = before;
    options.RankView = false;
    {
        RankEditor editor(tables, options);
        editor.load();
        editor.grid().edit(1, RankGrid::ColumnSymbol, u"Z"_s);
        // Leaving trade 0 stores Z in the tables well before OK, one of the changes cancel has to
        // undo.
        ASSERT_TRUE(editor.selectTrade(5));
        ASSERT_TRUE(test::writeRankFile(RankFolderPath() + u"other.rkd"_s, {{{u"Q"_s, 0, 1}, {}}}));
        ASSERT_TRUE(
            editor.loadFromFile([](const QString&) { return std::optional<QString>(u"other.rkd"_s); }));
        // A loaded file goes into the shared tables at once, not only on OK.
        EXPECT_EQ(tables.RankTable[0][0].RankSymbol, u"Q"_s);
        editor.rankView = true;
        editor.cancel();
        EXPECT_EQ(tables, before) << "including the file loaded meanwhile";
        EXPECT_FALSE(options.RankView);
        EXPECT_EQ(rnkFile(), u"other.rkd"_s) << "the name of the file last loaded is remembered";
    }
}

TEST_F(RankEditorTest, OkThatCannotSaveItsSettingsSaysSoAndStays) {
    RankEditor editor(tables, options);
    editor.load();
    editor.rankView = true;
    {
        test::ScopedUnwritableSettings unwritable;
        // If the settings could still be written, the failing OK below would prove nothing.
        ASSERT_TRUE(unwritable.blocked());
        EXPECT_FALSE(editor.ok());
    }
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, SettingsNotSavedMessage(u"格付の表示の設定は変更されていません。"));
    // A failed save must leave the option as it was, so that the program and its stored settings
    // agree.
    EXPECT_FALSE(options.RankView);

    // The guard ended with its block, and the same editor can now finish: the failure cost it
    // neither its state nor the ticked box.
    ASSERT_TRUE(editor.ok());
    EXPECT_TRUE(options.RankView);
    EXPECT_EQ(GetRegString(AppTitle(), SettingsSection::Options, u"RankView"), u"True"_s);
}

TEST_F(RankEditorTest, LoadFromFileTakesOnlyTablesItCanShow) {
    RankEditor editor(tables, options);
    editor.load();
    const QString folder = RankFolderPath();
    // The third trade gets 51 rows, one more than the fifty the grid can grow to.
    ASSERT_TRUE(test::writeRankFile(folder + u"long.rkd"_s, {{}, {}, std::vector<RankRow>(51)}));
    // This file does exist in the folder, so its refusal below does not come from a missing file.
    ASSERT_TRUE(test::writeRankFile(QString(folder).append(u"KvoQkRank.rkd"_s), {{{u"W"_s, 0, 0}}}));
    const RankTables before = tables;
    // Stands for the open dialog: it is called with the title in use and returns the chosen name,
    // or nothing when the user cancels. The name is captured by value because the returned
    // function outlives this call.
    auto choose = [](QString name) {
        return [name](const QString&) { return std::optional<QString>(name); };
    };

    EXPECT_FALSE(editor.loadFromFile(choose(u"long.rkd"_s)));
    EXPECT_EQ(messages.last().text, u"long.rkd は、格付の行数が多すぎるため読込めません。"_s);
    EXPECT_FALSE(editor.loadFromFile(choose(u"KvoQkRank.rkd"_s)));
    EXPECT_FALSE(editor.loadFromFile(choose(u"../x.rkd"_s)));
    EXPECT_FALSE(editor.loadFromFile([](const QString&) { return std::optional<QString>(); }));
    // A refused or cancelled load leaves the tables of all trades untouched, not just the one
    // shown.
    EXPECT_EQ(tables, before);
    EXPECT_EQ(editor.LoadFileTitle(), u""_s);

    ASSERT_TRUE(test::writeRankFile(folder + u"ok.rkd"_s, {{{u"X"_s, 0, 900}, {u"Y"_s, 899, 0}}}));
    // Starts as something other than the empty title expected, so the check below also proves that
    // the function was called.
    QString offered = u"unset"_s;
    EXPECT_TRUE(editor.loadFromFile([&offered](const QString& title) {
        offered = title;
        return std::optional<QString>(u"ok.rkd"_s);
    }));
    EXPECT_EQ(offered, u""_s);
    EXPECT_EQ(editor.grid().cell(1, 1), u"X"_s) << "the shown trade is refilled";
    EXPECT_EQ(editor.caption(), u"官公庁別格付入力画面 － ok.rkd"_s);
    // Trade 5 had three ranks and the file holds none for it: loading replaces all trades and does
    // not merge.
    EXPECT_EQ(tables.RankCount[5], 0);
}

TEST_F(RankEditorTest, SaveChecksFirstAndHandsTheStoredTablesToTheDialog) {
    RankEditor editor(tables, options);
    editor.load();
    editor.grid().edit(1, RankGrid::ColumnSymbol, u""_s);
    bool asked = false;
    // Stands for the save dialog and gives a name only if the tables already hold N. A true result
    // thus proves that the grid was stored before the dialog was asked.
    auto save = [&asked](const QString&, const RankTables& t) {
        asked = true;
        return t.RankTable[0][0].RankSymbol == u"N"_s ? std::optional<QString>(u"n.rkd"_s) : std::nullopt;
    };
    EXPECT_FALSE(editor.saveToFile(save));
    EXPECT_FALSE(asked);
    EXPECT_EQ(messages.last().text, u"\n1行目にランク記号を入力してください。"_s);
    editor.grid().edit(1, RankGrid::ColumnSymbol, u"N"_s);
    EXPECT_TRUE(editor.saveToFile(save));
    EXPECT_EQ(editor.LoadFileTitle(), u"n.rkd"_s);
}

// The row commands as the user reaches them while the editor is up: a right click on the grid of
// the editor opened from the tools menu, and the pop-up's entry chosen by its letter.  A right
// click on a column outside a selected block keeps the block and opens nothing.
TEST_F(RankEditorTest, RowsAreAddedInsertedAndDeletedFromThePopUp) {
    test::SampleMainWindow program;
    MainWindow& window = *program.main;
    RecordingMessageService& asked = program.recorder;
    program.session.setRankTables(tables);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu* popup = window.tools().menu(u"IDM_POPUP1"_s);
    ASSERT_NE(popup, nullptr);

    // A failed ASSERT inside the lambda leaves only the lambda. This flag, set on its last line,
    // tells the test body that the whole sequence ran.
    bool drove = false;
    const auto drive = [&](RankEditorWindow& editor) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        GridView* view = editor.gridView();
        QAbstractItemModel* model = view->model();
        const auto rows = [model] { return model->rowCount(); };
        const auto cell = [model](int row, int column) {
            return model->index(row - 1, column - 1).data().toString();
        };
        // A right click on a cell, through the window as the display server delivers it.
        const auto rightClick = [&](int row, int column) {
            const QPoint centre = view->visualRect(model->index(row - 1, column - 1)).center();
            // The click goes to the native window, not straight to the view, hence the mapping
            // from viewport to editor coordinates.
            QTest::mouseClick(editor.windowHandle(), Qt::RightButton, {},
                              view->viewport()->mapTo(&editor, centre));
        };
        // The pop-up's entry by its letter; false when the pop-up is not open or the entry is greyed.
        const auto choose = [&](const QString& id, Qt::Key letter) {
            if (!popup->isVisible())
                return false;
            QAction* entry = window.tools().action(id);
            if (entry == nullptr || !entry->isEnabled()) {
                // Closed so that a pop-up left open cannot catch the next click.
                popup->close();
                return false;
            }
            // Through the window system, where a modal editor could block the main window's menu.
            QTest::keyClick(popup->windowHandle(), letter);
            return true;
        };
        const auto selectAll = [&] { QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier); };

        // Two rows: the pop-up adds and inserts, and deleting is greyed at the least rows.
        rightClick(1, 1);
        ASSERT_TRUE(popup->isVisible());
        EXPECT_FALSE(window.tools().action(u"IDM_DELROW"_s)->isEnabled());
        ASSERT_TRUE(choose(u"IDM_ADDROW"_s, Qt::Key_W));
        EXPECT_EQ(rows(), 3);
        rightClick(2, 1);
        ASSERT_TRUE(choose(u"IDM_INSROW"_s, Qt::Key_I));
        ASSERT_EQ(rows(), 4);
        EXPECT_EQ(cell(2, 1), u""_s) << "a blank row before the clicked one";
        EXPECT_EQ(cell(2, 4), u"799"_s) << "its upper bound follows the rank above";
        EXPECT_EQ(cell(3, 1), u"B"_s);

        // One row, asked once; Cancel keeps it, OK deletes it.
        asked.clear();
        // Answers are used up in order, one for each question: the first pass of the loop gets
        // Cancel, the second OK.
        asked.queueAnswers({Answer::Cancel, Answer::OK});
        for (int i = 0; i < 2; ++i) {
            rightClick(2, 1);
            ASSERT_TRUE(choose(u"IDM_DELROW"_s, Qt::Key_R));
        }
        ASSERT_EQ(asked.count(), 2u);
        EXPECT_EQ(asked.requests()[0].text, u"2行目を削除します。よろしいですか？"_s);
        EXPECT_EQ(rows(), 3);
        EXPECT_EQ(cell(2, 1), u"B"_s);

        // Every row: asked twice, and the first two stay.
        asked.clear();
        asked.queueAnswers({Answer::OK, Answer::OK});
        selectAll();
        rightClick(3, 2);
        ASSERT_TRUE(choose(u"IDM_DELROW"_s, Qt::Key_R));
        ASSERT_EQ(asked.count(), 2u);
        EXPECT_EQ(asked.requests()[0].text, QString::fromUtf16(RankGridText::DeleteAll));
        EXPECT_EQ(asked.requests()[1].text, QString::fromUtf16(RankGridText::KeepFirstTwo));
        EXPECT_EQ(rows(), 2);
        EXPECT_EQ(cell(1, 1), u"A"_s);

        // All rows selected double them up to fifty; then adding and inserting warn.
        for (const int expected : {4, 8, 16, 32, 50}) {
            // As many rows are added as are selected, so everything is selected anew on each pass:
            // 2 gives 4, up to 32, where doubling would give 64 and the limit stops it at 50.
            selectAll();
            rightClick(1, 1);
            ASSERT_TRUE(choose(u"IDM_ADDROW"_s, Qt::Key_W));
            EXPECT_EQ(rows(), expected);
        }
        asked.clear();
        rightClick(1, 1);
        // The entry stays enabled at fifty rows and the refusal comes as a message, unlike
        // deleting, which is greyed at two rows.
        ASSERT_TRUE(choose(u"IDM_ADDROW"_s, Qt::Key_W));
        rightClick(1, 1);
        ASSERT_TRUE(choose(u"IDM_INSROW"_s, Qt::Key_I));
        ASSERT_EQ(asked.count(), 2u);
        EXPECT_EQ(asked.requests()[0].text, QString::fromUtf16(RankGridText::CannotAdd));
        EXPECT_EQ(asked.requests()[1].text, QString::fromUtf16(RankGridText::CannotInsert));
        EXPECT_EQ(rows(), 50);

        // Whole rows chosen by their headings: the pop-up on one of those headings deletes them.
        const auto heading = [&](int row) {
            QHeaderView* headings = view->verticalHeader();
            // The middle of the heading: row counts from 1, header sections from 0.
            const QPoint at(headings->width() / 2,
                            headings->sectionViewportPosition(row - 1) + headings->sectionSize(row - 1) / 2);
            return headings->viewport()->mapTo(&editor, at);
        };
        QTest::mouseClick(editor.windowHandle(), Qt::LeftButton, {}, heading(2));
        QTest::mouseClick(editor.windowHandle(), Qt::LeftButton, Qt::ShiftModifier, heading(3));
        asked.clear();
        asked.queueAnswer(Answer::OK);
        // The rows chosen must survive this click, as the question below still names rows 2 to 3.
        QTest::mouseClick(editor.windowHandle(), Qt::RightButton, {}, heading(5));
        EXPECT_FALSE(popup->isVisible()) << "a heading outside the rows";
        QTest::mouseClick(editor.windowHandle(), Qt::RightButton, {}, heading(3));
        ASSERT_TRUE(choose(u"IDM_DELROW"_s, Qt::Key_R));
        ASSERT_EQ(asked.count(), 1u);
        EXPECT_EQ(asked.last().text, u"2行目から3行目を削除します。よろしいですか？"_s);
        EXPECT_EQ(rows(), 48);

        // A block of symbols: a click on the lower bounds beside it keeps it and opens nothing; a
        // click lower down its own column opens the pop-up.
        view->setCurrentIndex(model->index(0, 0));
        // Two steps down with Shift from row 1 select rows 1 to 3 of the symbol column.
        QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        ASSERT_EQ(view->selectionModel()->selectedIndexes().size(), 3);
        rightClick(2, 2);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(view->selectionModel()->selectedIndexes().size(), 3) << "the block stays";
        rightClick(6, 1);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(view->selectionModel()->selectedIndexes().size(), 3);
        popup->close();
        drove = true;
    };
    // Queued before the trigger below, because that call does not return while the modal editor is
    // open; the editor's own event loop runs this.
    QTimer::singleShot(0, &window, [&] {
        auto* editor = qobject_cast<RankEditorWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        drive(*editor);
        // Reached even when drive stopped early at a failed ASSERT; without it the editor would
        // stay open and the test would hang.
        editor->reject();
    });
    window.tools().action(u"IDM_SETRANK"_s)->trigger();
    EXPECT_TRUE(drove);
    EXPECT_EQ(program.session.model().ranks.RankCount[0], 2) << "Cancel puts the table back";
}

} // namespace
} // namespace nv
