#include "frame/dialogs/common_file_dialog.h"
#include "support/file_dialog_columns.h"
#include "support/gui_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace nv;
using namespace Qt::StringLiterals;

// Every common file dialog of the program opens with the sizes, kinds and dates of its folder
// whole: a folder with a text file of about 176 KiB, a data file and a subfolder, read off the
// live dialog once it has listed them.
TEST(CommonFileDialogs, OpenWithEveryColumnWhole) {
    test::guiApp();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"平成三十年度のデータ"_s));
    {
        QFile text(folder.filePath(u"決算書の写し.txt"_s));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray(180'000, 'a'));
        QFile data(folder.filePath(u"会社.tdf"_s));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(QByteArray("\x01\x00\x02\xff", 4));
    }
    struct Case {
        const char* name;
        std::function<QString()> show;
        int entries;
    };
    const Case cases[] = {
        {"a file to open",
         [&] {
             return ChooseFileToOpen(nullptr, u"ファイルを開く"_s, folder.path(), u"全てのファイル(*)"_s);
         },
         3},
        {"a file to save",
         [&] {
             return ChooseFileToSave(nullptr, u"履歴の保存"_s, folder.filePath(u"履歴.txt"_s),
                                     u"全てのファイル(*)"_s, u"txt"_s);
         },
         3},
        {"a folder", [&] { return ChooseFolder(nullptr, u"フォルダの選択"_s, folder.path()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList cut{u"never shown"_s};
        int listed = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "no common dialog";
                return;
            }
            // The folder is listed from a thread: its entries and their details arrive in turns.
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    cut = test::CutFileDialogColumns(*dialog, &listed);
                    return listed == c.entries && cut.isEmpty();
                },
                5000));
            dialog->reject();
        });
        EXPECT_TRUE(c.show().isEmpty());
        EXPECT_EQ(listed, c.entries);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u"\n"_s).toStdString();
    }
}
