/*
 * Drives the dialogs that open and save company data and simulation files, and the window that
 * shows the log of the reverse simulation, on real files. A fixture fills a temporary folder,
 * points the settings at it and puts recorders in the place of message boxes and the folder
 * chooser. A test therefore queues its answer first, then presses a button, then reads what was
 * asked and what changed in the dialog, the settings and the folder. Column widths and the log lie
 * outside the fixture: a test stores the widths it needs before making its dialog, and the log
 * tests write the log themselves and remove it afterwards.
 */
#include "frame/dialogs/file_dialogs.h"
#include "frame/dialogs/file_open_dialog.h"
#include "frame/dialogs/file_save_dialog.h"
#include "frame/dialogs/history_viewer.h"
#include "frame/grid/column_widths.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "platform/app_info.h"
#include "platform/text_codec.h"
#include "settings/app_settings.h"
#include "simulation/engine/simulation_log.h"
#include "support/drawn_text.h"
#include "support/fifo_watchdog.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/tdf_builder.h"
#include "support/tool_picture_references.h"
#include "support/tsf_builder.h"
#include "support/whole_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace nv;
using namespace nv::test;
using namespace Qt::StringLiterals;

namespace {

// Replaces whatever the file held, since WriteOnly truncates it. The bytes are on disk when this
// returns, because the QFile closes as it goes out of scope. A failed ASSERT leaves only this
// helper: the test is marked failed but its next line still runs.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The bytes of a company file with a name and a closing date, all else left as the empty fill
// gives it. The date is written in the Japanese era; the dialog shows it as 2006/03/31, Heisei 18
// being 1988 + 18.
QByteArray company(const QString& name) {
    tdf::Builder b(tdf::Builder::Fill::Empty);
    b.set(u"KihonInfo.CompanyName[0]"_s, tdf::Value::jstr(name));
    b.set(u"PeriodDates.EndDate[0]"_s, tdf::Value::jstr(u"平成18年03月31日"_s));
    return tdf::BuildCompanyFile(b, tdf::FileShape{});
}

// The same for a simulation result file, which gets a name but no closing date.
QByteArray simulation(const QString& name) {
    tdf::Builder b(tdf::Builder::Fill::Empty);
    b.set(u"KihonInfo.CompanyName[0]"_s, tdf::Value::jstr(name));
    return tsf::BuildSimulationFile(b, tsf::TsfShape{});
}

// Answers for the folder chooser without showing one: it returns the path set beforehand and keeps
// the title and start folder it was called with. An empty answer stands for a cancelled choice.
class FolderAnswer final : public FolderBrowser {
public:
    QString answer;
    QString title;
    QString start;
    QString browse(QWidget*, const QString& t, const QString& s) override {
        title = t;
        start = s;
        return answer;
    }
};

// A data folder of two companies, a simulation file, a company markup name and a foreign file.
class FileDialogs : public ::testing::Test {
protected:
    // Five files go into the folder, but four are listed: the contents of z.tdf are not
    // recognised. The data path gets a trailing slash, which the dialogs must cope with, and
    // OpenDlg starts true so that a test can see it being cleared.
    void SetUp() override {
        guiApp();
        folder = dir.path();
        writeFile(folder + u"/b.tdf"_s, company(u"ビー建設"_s));
        writeFile(folder + u"/a.tdf"_s, company(u"<b>エー</b>工業"_s));
        writeFile(folder + u"/c.tsf"_s, simulation(u"シー組"_s));
        writeFile(folder + u"/z.tdf"_s, "foreign bytes");
        writeFile(folder + u"/y.tdf"_s, company(u"壊れ"_s).left(60)); // passes the probe only
        settings.AppOptions.DataPath = folder + u'/';
        settings.AppOptions.OpenDlg = true;
    }

    QTemporaryDir dir;
    QString folder;
    AppSettings settings;
    RecordingMessageService messages;
    // Declared after the recorder it points to, so it is destroyed first and the recorder outlives
    // its installation. The same order holds for the folder browser and its scope below.
    ScopedMessageService scope{&messages};
    FolderAnswer browser;
    ScopedFolderBrowser browserScope{&browser};
};

// File names in the order the list holds them, so a comparison checks the sorting as well as the
// contents.
QStringList listedNames(const FileListDialog& dialog) {
    QStringList names;
    for (const DataFileEntry& entry : dialog.list().entries())
        names << entry.fileName;
    return names;
}

} // namespace

// Long file names, the file kinds and long readings of the company stand whole in the list, even
// where the widths stored from an earlier listing are narrow: each column widens to its longest
// text, never ending one in "…".
TEST_F(FileDialogs, TheListShowsEveryNameWhole) {
    tdf::Builder b(tdf::Builder::Fill::Empty);
    b.set(u"KihonInfo.CompanyName[0]"_s, tdf::Value::jstr(u"株式会社ノルヴェスタ総合建設工業"_s));
    b.set(u"KihonInfo.CompanyKana[0]"_s,
          tdf::Value::jstr(u"カブシキガイシャノルヴェスタソウゴウケンセツコウギョウ"_s));
    b.set(u"PeriodDates.EndDate[0]"_s, tdf::Value::jstr(u"平成18年03月31日"_s));
    writeFile(folder + u"/株式会社ノルヴェスタ総合建設工業_第58期_経営事項審査用.tdf"_s,
              tdf::BuildCompanyFile(b, tdf::FileShape{}));
    // 500 twips are a third of an inch or so, about 33 pixels at 96 dpi, too narrow for the names
    // written above. They are stored before the dialog is made because it takes its widths on
    // construction.
    SaveColumnWidthsText(u"ColWidthOpen"_s, u"500,500,500,500,500,500"_s);
    FileOpenDialog dialog(settings);
    dialog.show();
    QApplication::processEvents();
    const QStringList cut = CutCells(dialog, CellTexts::All);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// At the default widths a file's name is drawn whole beside the picture of its kind, and each
// kind has its own picture: company data and simulation files tell apart at a glance.
TEST_F(FileDialogs, EachKindShowsItsPictureWithTheWholeNameBesideIt) {
    writeFile(folder + u"/sample-company.tdf"_s, company(u"サンプル建設"_s));
    // An empty text stands for no stored widths, so the defaults apply whatever was stored before.
    SaveColumnWidthsText(u"ColWidthOpen"_s, QString());
    FileOpenDialog dialog(settings);
    dialog.show();
    QApplication::processEvents();
    GridView* view = dialog.listView();
    QWidget* viewport = view->viewport();
    // The viewport is painted into a device that keeps the texts drawn, so the test reads what
    // reaches the screen rather than what the model holds. Rendering the viewport, not the whole
    // view, keeps the positions in the coordinates that visualRect uses.
    DrawnText drawn(viewport->size());
    viewport->render(&drawn);
    QStringList keys;
    for (int row = 0; row < dialog.list().count(); ++row) {
        const DataFileEntry& entry = dialog.list().entries()[static_cast<std::size_t>(row)];
        const QModelIndex name = view->model()->index(row, 0);
        // Goes from the icon the cell really carries back to its key, so a wrong picture fails
        // even when the entry names the right one.
        EXPECT_EQ(ReferenceKeyOf(name.data(Qt::DecorationRole).value<QIcon>()), entry.iconKey)
            << entry.fileName.toStdString();
        keys << entry.iconKey;
        if (entry.fileName == u"sample-company.tdf"_s) {
            // A name wrapped onto two lines would come back joined by "|", and a shortened one
            // with other text, so equality means one whole line.
            const QStringList shown = drawn.lines(view->visualRect(name));
            EXPECT_EQ(shown.join(u'|'), entry.fileName);
        }
    }
    // Without these two checks the loop would also pass on an empty list or on one with a single
    // kind.
    EXPECT_TRUE(keys.contains(u"c2006"_s));
    EXPECT_TRUE(keys.contains(u"tsf2006"_s));
}

TEST_F(FileDialogs, OpenListsTheFolderAndOpensTheSelectedFile) {
    FileOpenDialog dialog(settings);
    // The field shows the folder without the trailing slash that the setting carries.
    EXPECT_EQ(dialog.folderField()->text(), folder);
    EXPECT_EQ(listedNames(dialog), QStringList({u"a.tdf"_s, u"b.tdf"_s, u"c.tsf"_s, u"y.tdf"_s}));
    EXPECT_EQ(dialog.listView()->gridModel()->rowCount(), 4);
    // The damaged file is listed without its company, with a tip that says why.
    const GridModel& model = *dialog.listView()->gridModel();
    EXPECT_TRUE(model.cellText(3, ListColumn::Company).isEmpty());
    EXPECT_EQ(model.data(model.index(3, ListColumn::Company), Qt::ToolTipRole).toString(),
              u"このファイルの内容を読み込めません。ファイルが壊れている可能性があります。"_s);
    // An intact file has no tip at all: the model returns an invalid value, not an empty text.
    EXPECT_FALSE(model.data(model.index(0, ListColumn::Company), Qt::ToolTipRole).isValid());
    EXPECT_EQ(dialog.selectedRow(), 0);
    EXPECT_TRUE(dialog.openButton()->isEnabled());
    // The company name is shown as it is written, never as markup.
    EXPECT_EQ(dialog.infoLine(3)->text(), u"<b>エー</b>工業"_s);
    EXPECT_EQ(dialog.infoLine(3)->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.infoLine(5)->text(), u"2006/03/31"_s);
    // The dialog has not been shown, so isVisible would be false for any line. isVisibleTo asks
    // whether the line would show along with the dialog, which tells a hidden line from one that
    // merely waits.
    EXPECT_FALSE(dialog.infoLine(4)->isVisibleTo(&dialog));

    // Row 2 is c.tsf, counting from 0 in the order checked above.
    dialog.selectRow(2);
    EXPECT_EQ(dialog.infoLine(0)->text(), u"c.tsf"_s);
    EXPECT_EQ(dialog.infoLine(1)->text(), u"シミュレーション結果2006形式"_s);
    dialog.pressOpen();
    EXPECT_FALSE(dialog.Canceled);
    // The folder and the name are joined by a single slash, though the data path already ends in
    // one.
    EXPECT_EQ(dialog.SelectFile, folder + u"/c.tsf"_s);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(settings.AppOptions.OpenDlg);
    EXPECT_EQ(messages.count(), 0U);
}

TEST_F(FileDialogs, OpenWithoutSelectionWarnsAndStays) {
    FileOpenDialog dialog(settings);
    // Opening selects row 0, so the selection has to be taken away to reach the warning.
    dialog.selectRow(-1);
    dialog.pressOpen();
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"ファイルが選択されていません。開くファイルを選択してください。"_s);
    EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
    EXPECT_TRUE(dialog.Canceled);
}

// Both dialogs share the settings, so the Cancel case comes first: once Browse has cleared
// OpenDlg, it could no longer be seen to survive a Cancel.
TEST_F(FileDialogs, DontShowAgainClearsTheOptionOnOpenAndBrowseOnly) {
    {
        FileOpenDialog dialog(settings);
        dialog.dontShowAgain()->setChecked(true);
        dialog.pressCancel();
        EXPECT_TRUE(dialog.Canceled);
        EXPECT_TRUE(settings.AppOptions.OpenDlg);
    }
    {
        FileOpenDialog dialog(settings);
        dialog.dontShowAgain()->setChecked(true);
        dialog.pressBrowse();
        // Browse counts as an answer, not as a cancel, but names no file: Canceled false with an
        // empty SelectFile is how a caller recognises it.
        EXPECT_FALSE(dialog.Canceled);
        EXPECT_TRUE(dialog.SelectFile.isEmpty());
        EXPECT_FALSE(settings.AppOptions.OpenDlg);
    }
}

// Deleting works on the selected row, here a.tdf, which is selected from the start. The first
// press is refused and must leave the file; the later ones are confirmed.
TEST_F(FileDialogs, DeleteAsksThenRemovesTheFileAndItsEntry) {
    FileOpenDialog dialog(settings);
    messages.queueAnswer(Answer::Cancel);
    dialog.pressDelete();
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"a.tdfを削除します。よろしいですか？"_s);
    EXPECT_EQ(messages.last().buttons, MessageButtons::OKCancel);
    // Cancel is the default button, so pressing Enter by habit does not delete the file.
    EXPECT_EQ(messages.last().defaultButton, Answer::Cancel);
    EXPECT_TRUE(QFile::exists(folder + u"/a.tdf"_s));

    // The queued answer served one question; the default answer covers the four that follow.
    messages.setDefaultAnswer(Answer::OK);
    // Four entries take four presses, leaving 3, 2, 1 and 0. No row is selected in between, so
    // each deletion has to leave another entry selected for the next press. The list and the grid
    // must shrink together.
    for (int left = 3; left >= 0; --left) {
        dialog.pressDelete();
        EXPECT_EQ(dialog.list().count(), left);
        EXPECT_EQ(dialog.listView()->gridModel()->rowCount(), left);
    }
    EXPECT_FALSE(QFile::exists(folder + u"/a.tdf"_s));
    EXPECT_FALSE(QFile::exists(folder + u"/c.tsf"_s));
    EXPECT_TRUE(QFile::exists(folder + u"/z.tdf"_s)); // never listed, never touched
    EXPECT_FALSE(dialog.openButton()->isEnabled());
    EXPECT_FALSE(dialog.deleteButton()->isEnabled());
    EXPECT_TRUE(dialog.infoLine(0)->text().isEmpty());
}

TEST_F(FileDialogs, DeleteKeyOnTheListPressesDelete) {
    FileOpenDialog dialog(settings);
    dialog.show();
    // Refusing the question keeps the file, so the test shows that the key asks the same question
    // as the button and that nothing goes without a yes.
    messages.queueAnswer(Answer::Cancel);
    QTest::keyClick(dialog.listView(), Qt::Key_Delete);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"a.tdfを削除します。よろしいですか？"_s);
    EXPECT_EQ(dialog.list().count(), 4);
}

TEST_F(FileDialogs, EmptyFolderDisablesOpenAndDelete) {
    QTemporaryDir empty;
    settings.AppOptions.DataPath = empty.path();
    FileOpenDialog dialog(settings);
    EXPECT_EQ(dialog.list().count(), 0);
    EXPECT_FALSE(dialog.openButton()->isEnabled());
    EXPECT_FALSE(dialog.deleteButton()->isEnabled());
    // Browse needs no listed file, so it still works where Open and Delete are disabled.
    dialog.pressBrowse();
    EXPECT_FALSE(dialog.Canceled);
}

TEST_F(FileDialogs, MissingDataFolderFallsBackAndIsRemembered) {
    settings.AppOptions.DataPath = folder + u"/gone/"_s;
    FileOpenDialog dialog(settings);
    // The dialog writes the folder it fell back to into the settings, and the field shows that
    // same path.
    EXPECT_EQ(settings.AppOptions.DataPath, dialog.folderField()->text());
    EXPECT_FALSE(settings.AppOptions.DataPath.endsWith(u'/'));
    // Compared without the trailing slash, because the missing path with only its slash trimmed
    // would otherwise pass as a new folder.
    EXPECT_NE(settings.AppOptions.DataPath, folder + u"/gone"_s);
}

// The list starts ascending by name and one flag serves all columns. The clicks here turn it to
// descending, back to ascending, then to descending again on another column, where a flag kept per
// column would have started afresh.
TEST_F(FileDialogs, HeaderClicksTurnTheOneSortDirection) {
    FileOpenDialog dialog(settings);
    dialog.sortByColumn(ListColumn::FileName);
    EXPECT_EQ(listedNames(dialog), QStringList({u"y.tdf"_s, u"c.tsf"_s, u"b.tdf"_s, u"a.tdf"_s}));
    dialog.sortByColumn(ListColumn::FileName);
    EXPECT_EQ(listedNames(dialog), QStringList({u"a.tdf"_s, u"b.tdf"_s, u"c.tsf"_s, u"y.tdf"_s}));
    // Another column turns the same direction.
    dialog.sortByColumn(ListColumn::Kind);
    EXPECT_FALSE(dialog.list().ascending());
    EXPECT_EQ(dialog.list().entries().front().fileName, u"a.tdf"_s); // 計算… before シミュ… descending
}

TEST_F(FileDialogs, ChangeFolderListsTheChosenFolder) {
    QTemporaryDir other;
    writeFile(other.path() + u"/x.tdf"_s, company(u"エックス"_s));
    FileOpenDialog dialog(settings);
    // An empty answer plays the cancelled choice; the chooser must still have been opened at the
    // current folder.
    browser.answer.clear();
    dialog.changeFolder();
    EXPECT_EQ(browser.title, u"データの場所（フォルダ）を選択してください"_s);
    EXPECT_EQ(browser.start, folder);
    EXPECT_EQ(dialog.list().count(), 4); // cancelled: nothing changes

    browser.answer = other.path();
    dialog.changeFolder();
    // The setting gets a trailing slash while the field shows the path without one.
    EXPECT_EQ(settings.AppOptions.DataPath, other.path() + u'/');
    EXPECT_EQ(dialog.folderField()->text(), other.path());
    EXPECT_EQ(listedNames(dialog), QStringList({u"x.tdf"_s}));
}

TEST_F(FileDialogs, ColumnWidthsAreRememberedPerDialog) {
    // Widths wider than the listed names: a stored width narrower than a name gives way to it.
    // They are stored for the columns that never wrap (file name, date, closing date): the kind
    // and the company's name give way to a screen too narrow for every column, as the test
    // screen is.
    SaveColumnWidthsText(u"ColWidthOpen", u"3000,1500,2400,2500,1100,2200"_s);
    {
        FileOpenDialog dialog(settings);
        EXPECT_DOUBLE_EQ(dialog.listView()->columnWidthTwips(0), 3000.0);
        EXPECT_DOUBLE_EQ(dialog.listView()->columnWidthTwips(2), 2400.0);
        EXPECT_DOUBLE_EQ(dialog.listView()->columnWidthTwips(5), 2200.0);
        // At 96 dpi 1234 twips would be 82.27 pixels, so reading back exactly 1234 below shows
        // that the width is kept in twips and not rounded through pixels. The block destroys the
        // dialog before the stored text is read.
        dialog.listView()->setColumnWidthTwips(5, 1234);
    }
    const QStringList stored = LoadColumnWidthsText(u"ColWidthOpen").split(u',');
    ASSERT_EQ(stored.size(), 6);
    EXPECT_EQ(stored[0], u"3000"_s);
    EXPECT_EQ(stored[5], u"1234"_s);

    // The save dialog stores under its own key: the 1234 twips left by the open dialog must not
    // turn up here, where column 5 has its default of 1500.
    SaveColumnWidthsText(u"ColWidthSave", QString());
    FileSaveDialog save(settings, QString());
    EXPECT_DOUBLE_EQ(save.listView()->columnWidthTwips(5), 1500.0); // the defaults
}

TEST_F(FileDialogs, SaveProposesTheNameAndConfirmsOverwriting) {
    // The proposal comes from the path of the current file: its folder is dropped and .tdf becomes
    // .tsf. The save list holds simulation files only, and no row starts selected, so the proposed
    // name stays until the user picks one.
    FileSaveDialog dialog(settings, folder + u"/b.tdf"_s);
    EXPECT_EQ(dialog.windowTitle(), u"シミュレーション結果ファイルを保存"_s);
    EXPECT_EQ(listedNames(dialog), QStringList({u"c.tsf"_s}));
    EXPECT_EQ(dialog.selectedRow(), -1);
    EXPECT_EQ(dialog.nameField()->text(), u"b.tsf"_s);

    dialog.selectRow(0);
    EXPECT_EQ(dialog.nameField()->text(), u"c.tsf"_s);
    // c.tsf exists, so saving asks first. After No the dialog still counts as cancelled, and
    // another name can be tried in it.
    messages.queueAnswer(Answer::No);
    dialog.pressSave();
    EXPECT_EQ(messages.count(), 1U);
    EXPECT_TRUE(dialog.Canceled);

    // A name typed without a suffix gets .tsf before it is joined to the folder.
    dialog.nameField()->setText(u"新しい名前"_s);
    dialog.pressSave();
    EXPECT_FALSE(dialog.Canceled);
    EXPECT_EQ(dialog.SelectFile, folder + u"/新しい名前.tsf"_s);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A name longer than any file name, typed into the name box, stands there whole, and 保存 refuses
// it with a message that shows that same name (with ".tsf") and why; the box once stopped at 255
// characters, and the name refused was one the user never typed.
TEST_F(FileDialogs, ATooLongNameIsRefusedAsItWasTyped) {
    FileSaveDialog dialog(settings, folder + u"/b.tdf"_s);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* name = dialog.nameField();
    name->setFocus();
    // Selects the proposed name so that the first key typed replaces it rather than adding to it.
    name->selectAll();
    // 300 letters, and 304 with the suffix, against the usual limit of 255. The two halves differ
    // so that a failure shows which end of the name was lost.
    const QString typed = QString(150, u'a') + QString(150, u'b');
    QTest::keyClicks(name, typed);
    EXPECT_EQ(name->text().size(), typed.size()) << "the box cut the name";
    EXPECT_EQ(name->text(), typed);
    // Leaves only what the save below reports to be counted.
    messages.clear();
    dialog.pressSave();
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_TRUE(messages.last().text.startsWith(u"'"_s + typed +
                                                u".tsf' は、ファイル名が長すぎるため保存できません。"_s))
        << messages.last().text.toStdString();
    EXPECT_TRUE(dialog.isVisible()) << "the dialog did not stay for another name";
    EXPECT_TRUE(dialog.Canceled);
    EXPECT_FALSE(QFileInfo::exists(folder + u'/' + typed.left(255) + u".tsf"_s));
}

TEST_F(FileDialogs, CloseBoxCountsAsCancel) {
    // The box is closed with no button pressed: the dialog counts as cancelled unless a choice was
    // accepted, and it names no file although one was proposed.
    FileSaveDialog dialog(settings, u"a.tdf"_s);
    dialog.show();
    dialog.close();
    EXPECT_TRUE(dialog.Canceled);
    EXPECT_TRUE(dialog.SelectFile.isEmpty());
}

// The free functions that show the dialogs go through a replaceable service, so a caller can be
// tested without any window. The fake returns fixed choices and changes the settings it is given,
// which proves that the caller's own settings object reaches it and not a copy.
TEST_F(FileDialogs, TheSeamAnswersForTheDialogs) {
    struct Fake final : FileDialogService {
        FileChoice chooseOpenFile(QWidget*, AppSettings& s) override {
            s.AppOptions.OpenDlg = false;
            return {u"/x.tdf"_s, false};
        }
        FileChoice chooseSaveFile(QWidget*, AppSettings&, const QString& name) override {
            return {name, false};
        }
        void showReverseHistory(QWidget*) override { ++shown; }
        int shown = 0;
    } fake;
    // Declared after the fake, so the installation ends before the fake is destroyed.
    ScopedFileDialogService installed(&fake);
    EXPECT_EQ(ShowOpenFileDialog(nullptr, settings).SelectFile, u"/x.tdf"_s);
    EXPECT_FALSE(settings.AppOptions.OpenDlg);
    EXPECT_EQ(ShowSaveFileDialog(nullptr, settings, u"/y.tsf"_s).SelectFile, u"/y.tsf"_s);
    ShowReverseHistory(nullptr);
    EXPECT_EQ(fake.shown, 1);
}

// Reading keeps the log's CRLF line ends, while the text box gives back plain LF, hence the two
// expected texts. The tags must come through as typed characters. Once the log is removed, both
// the reader and the viewer give an empty text rather than an error.
TEST(HistoryViewer, ShowsTheReverseLogAsPlainText) {
    guiApp();
    const QString path = SimLogPath(SimLogFile::Reverse);
    writeFile(path, EncodeCp932(u"完成工事高 <b>1,000</b>\r\n利益 200\r\n"_s));
    EXPECT_EQ(ReadReverseLog(path), u"完成工事高 <b>1,000</b>\r\n利益 200\r\n"_s);
    {
        HistoryViewer viewer;
        EXPECT_EQ(viewer.windowTitle(), u"逆算シミュレーションの履歴確認"_s);
        EXPECT_EQ(viewer.textBox()->toPlainText(), u"完成工事高 <b>1,000</b>\n利益 200\n"_s);
    }
    QFile::remove(path);
    HistoryViewer empty;
    EXPECT_TRUE(empty.textBox()->toPlainText().isEmpty());
    EXPECT_TRUE(ReadReverseLog(path).isEmpty());
}

// The log of a run on the sample company shows whole, its rules and amounts without scrolling
// sideways; a line longer than any screen (the longest names) keeps the window on the screen and
// is reached by scrolling.
TEST(HistoryViewer, EveryLineOfTheLogShowsWithoutScrollingOnAWindowThatStaysOnTheScreen) {
    guiApp();
    const QString path = SimLogPath(SimLogFile::Reverse);
    const QString rule(60, u'=');
    const QString sampleLog =
        u"\r\n"_s + rule + u"\r\n完成工事高\r\n"_s + rule +
        u"\r\n財務諸表への影響：現在値の割合\r\n業種：土木一式    適用完成工事高：780,000    "
        u"増減額：160,000\r\n"
        u"\r\n"_s +
        rule + u"\r\n貸借対照表\r\n"_s + rule +
        u"\r\nシミュレーション名：流動資産(その他)圧縮借入金返済シミュレーション      "
        u"単位金額：9,999,999,999,999\r\n"
        u"項目名：受取手形    適用金額：-9,999,999,999,999    増減額：-9,999,999,999,999\r\n"_s;
    // 400 full-width characters: even at 10 pixels each they would need 4,000 pixels.
    const QString longest = u"項目名："_s + QString(400, u'長');
    struct Case {
        const char* name;
        QString log;
        bool fits;
    };
    for (const Case& c : {Case{"the sample's log", sampleLog, true},
                          Case{"a line longer than the screen", sampleLog + longest + u"\r\n"_s, false}}) {
        // Each round rewrites the log before its viewer is made, as the viewer loads the text on
        // construction.
        writeFile(path, EncodeCp932(c.log));
        HistoryViewer viewer;
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer)) << c.name;
        const QRect screen = viewer.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(viewer.frameGeometry())) << c.name;
        // A scroll bar whose maximum is 0 has nowhere to go, so the text fits. The comparison
        // works both ways: the sample must not scroll, and the long line must, which rules out
        // wrapping it or cutting it off.
        EXPECT_EQ(viewer.textBox()->horizontalScrollBar()->maximum() == 0, c.fits) << c.name;
    }
    QFile::remove(path);
}

// A log whose last append was cut off by a kill shows its whole lines only: no half line, no half
// character.  A pipe or a device in the log's place shows nothing, at once.
TEST(HistoryViewer, ALineCutOffAndAPipeOrDeviceInPlaceOfTheLogAreNotShown) {
    guiApp();
    const QString path = SimLogPath(SimLogFile::Reverse);
    // Each of the two characters takes two bytes in CP932, so the first three bytes are one whole
    // character and half of the next, with no line end after them.
    writeFile(path, EncodeCp932(u"完成工事高 1,000\r\n利益 200\r\n"_s) + EncodeCp932(u"利益"_s).left(3));
    EXPECT_EQ(ReadReverseLog(path), u"完成工事高 1,000\r\n利益 200\r\n"_s);
    // The path has to be free before a pipe can be made there, and again before the link further
    // down.
    QFile::remove(path);

    {
        // Opening a pipe that has no writer normally blocks the reader. The watchdog must not have
        // fired by the time it is stopped, which shows that the read returned by itself.
        test::FifoWatchdog pipe(path);
        ASSERT_TRUE(pipe.made());
        EXPECT_TRUE(ReadReverseLog(path).isEmpty());
        pipe.stop();
        EXPECT_FALSE(pipe.fired());
    }
    QFile::remove(path);
    // /dev/zero has no end, so a reader that went on until the end of the file would not return.
    // The link puts the device at the log's path, and the remove below takes away the link, not
    // the device.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, path));
    EXPECT_TRUE(ReadReverseLog(path).isEmpty());
    QFile::remove(path);
}
