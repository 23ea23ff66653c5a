// Every file dialog the user meets, opened on a full folder (names at their longest, more files than
// the list shows at once): the dialog stands wholly on the screen, and every column of its list, the
// name included, is whole and in sight.  The program's own open and save dialogs once opened 760
// pixels wide with 決算期日 out of view behind a scroll bar and フリガナ cut, five companies listed.

#include "app/composed_program_test.h"
#include "frame/dialogs/common_file_dialog.h"
#include "frame/dialogs/file_open_dialog.h"
#include "frame/dialogs/file_save_dialog.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/rank/rank_file_dialogs.h"
#include "model/rank_tables.h"
#include "settings/app_settings.h"
#include "support/file_dialog_columns.h"
#include "support/file_list_check.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;
using test::CompanyFile;
using test::CutFileList;
using test::CutNameList;
using test::LongestCompany;
using test::LongestReading;
using test::LongText;
using test::OffTheScreen;

namespace {

constexpr int ListWaitMs = 5000;
// More files than any of the lists shows at once.
constexpr int FilesInTheFolder = 40;

class FileListDialogs : public test::ComposedProgramTest {
protected:
    FileListDialogs() {
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        settings = session.settings();
        settings.AppOptions.DataPath = folder.path() + u'/';
        session.applySettings(settings);
        settings = session.settings();
        // Company data files and simulation files under long names, with the longest names and
        // readings; a text file and a subfolder, which the common dialogs list too.
        for (int n = 0; n < FilesInTheFolder; ++n) {
            const bool simulation = n % 2 == 1;
            const QString file =
                u"%1_長名建設工業_R7%2"_s.arg(n, 2, 10, QChar(u'0')).arg(simulation ? u".tsf"_s : u".tdf"_s);
            QFile out(folder.filePath(file));
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(CompanyFile(LongestCompany(n), LongestReading(n), simulation));
        }
        QFile text(folder.filePath(u"決算書の写し（令和七年度）.txt"_s));
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(180'000, 'a'));
        EXPECT_TRUE(QDir(folder.path()).mkdir(u"平成三十年度のデータ"_s));
        // The rank files under names of the longest a name may be.
        EXPECT_TRUE(QDir(rankFolder.path()).exists());
        for (int n = 0; n < FilesInTheFolder; ++n) {
            QFile rank(rankFolder.filePath(
                LongText(u"%1格付"_s.arg(n, 2, 10, QChar(u'0')), u"長名建設工業所"_s, RankFileNameMaxLength) +
                u".rkd"_s));
            EXPECT_TRUE(rank.open(QIODevice::WriteOnly));
        }
    }

    QTemporaryDir folder;
    QTemporaryDir rankFolder;
    AppSettings settings;
};

// Runs `read` on the common dialog that `open` shows, once it is up, then closes it.
void WhenCommonDialogShows(const std::function<void()>& open, const std::function<void(QFileDialog&)>& read,
                           bool& reached) {
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        watcher.stop();
        read(*dialog);
        reached = true;
        dialog->reject();
    });
    watcher.start();
    open();
}

TEST_F(FileListDialogs, EveryColumnIsWholeAndInSightWithAFullFolder) {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(rankFolder.isValid());
    struct Seen {
        QString off{u"never shown"_s};
        QStringList cut{u"never read"_s};
        int listed = 0;
    };
    // Waits for the program's own list to be whole (the dialog takes its width as it is shown).
    const auto readOwn = [](FileListDialog& dialog, Seen& seen) {
        static_cast<void>(QTest::qWaitFor(
            [&] {
                seen.off = OffTheScreen(dialog);
                seen.cut = CutFileList(dialog);
                seen.listed = dialog.list().count();
                return seen.off.isEmpty() && seen.cut.isEmpty();
            },
            ListWaitMs));
    };
    const auto readRank = [](QDialog& dialog, QTreeWidget& list, Seen& seen) {
        static_cast<void>(QTest::qWaitFor(
            [&] {
                seen.off = OffTheScreen(dialog);
                seen.cut = CutNameList(list);
                seen.listed = list.topLevelItemCount();
                return seen.off.isEmpty() && seen.cut.isEmpty();
            },
            ListWaitMs));
    };
    const auto readCommon = [](QFileDialog& dialog, Seen& seen) {
        static_cast<void>(QTest::qWaitFor(
            [&] {
                seen.off = OffTheScreen(dialog);
                seen.cut = test::CutFileDialogColumns(dialog, &seen.listed);
                return seen.listed > 0 && seen.off.isEmpty() && seen.cut.isEmpty();
            },
            ListWaitMs));
    };
    const RankTables tables{};
    struct Case {
        const char* name;
        int files; // the entries the list shows
        std::function<void(Seen&)> open;
    };
    const Case cases[] = {
        {"ファイルを開く (the program's own)", FilesInTheFolder,
         [&](Seen& seen) {
             FileOpenDialog dialog(settings, main.get());
             dialog.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
             readOwn(dialog, seen);
         }},
        {"名前を付けて保存 (the program's own)", FilesInTheFolder / 2, // the simulation files
         [&](Seen& seen) {
             FileSaveDialog dialog(settings, session.document().DataFileName, main.get());
             dialog.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
             readOwn(dialog, seen);
         }},
        {"登録している格付データを開く", FilesInTheFolder,
         [&](Seen& seen) {
             RankFileOpenDialog dialog(rankFolder.path(), QString(), main.get());
             dialog.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
             readRank(dialog, *dialog.list(), seen);
         }},
        {"格付データの登録", FilesInTheFolder,
         [&](Seen& seen) {
             RankFileSaveDialog dialog(rankFolder.path(), QString(), tables, main.get());
             dialog.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
             readRank(dialog, *dialog.list(), seen);
         }},
        {"a common dialog to open a file", FilesInTheFolder + 2,
         [&](Seen& seen) {
             bool reached = false;
             WhenCommonDialogShows(
                 [&] { ChooseFileToOpen(main.get(), u"開く"_s, folder.path(), u"すべてのファイル (*)"_s); },
                 [&](QFileDialog& dialog) { readCommon(dialog, seen); }, reached);
             EXPECT_TRUE(reached);
         }},
        {"a common dialog to save a file", FilesInTheFolder + 2,
         [&](Seen& seen) {
             bool reached = false;
             WhenCommonDialogShows(
                 [&] {
                     ChooseFileToSave(main.get(), u"保存"_s, folder.filePath(u"履歴.txt"_s),
                                      u"すべてのファイル (*)"_s, u"txt"_s);
                 },
                 [&](QFileDialog& dialog) { readCommon(dialog, seen); }, reached);
             EXPECT_TRUE(reached);
         }},
        {"a common dialog to choose a folder", 1,
         [&](Seen& seen) {
             bool reached = false;
             WhenCommonDialogShows([&] { ChooseFolder(main.get(), u"データの場所"_s, folder.path()); },
                                   [&](QFileDialog& dialog) { readCommon(dialog, seen); }, reached);
             EXPECT_TRUE(reached);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        c.open(seen);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(seen.listed, c.files) << "the folder is not listed whole";
        EXPECT_EQ(seen.off.toStdString(), "");
        EXPECT_EQ(seen.cut.join(u"\n"_s).toStdString(), "");
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, ListWaitMs))
            << "a dialog stayed";
    }
}

} // namespace
