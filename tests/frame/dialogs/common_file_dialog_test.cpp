#include "frame/dialogs/common_file_dialog.h"
#include "support/file_dialog_columns.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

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

// A name with a double quote, typed into a save dialog, is one name (Qt would read it as a list of
// quoted names and save "uote.txt" for q"uote.txt): it is chosen as it stands, gets the suffix
// when it has none, and is asked about like any other name when a file of that name is there.
TEST(CommonFileDialogs, ANameWithADoubleQuoteIsSavedAsItStands) {
    test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = folder.filePath(u"q\"uote.txt"_s);
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier history");
    }
    struct Case {
        const char* name;
        QString typed;
        std::optional<Answer> answer; // to the question whether to replace the file there
        QString chosen;
    };
    const Case cases[] = {
        {"a new name without its suffix", u"new\"name"_s, std::nullopt, folder.filePath(u"new\"name.txt"_s)},
        {"a file that is there, kept", u"q\"uote.txt"_s, Answer::No, QString()},
        {"a file that is there, replaced", u"q\"uote.txt"_s, Answer::Yes, existing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        if (c.answer)
            messages.queueAnswer(*c.answer);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "no common dialog";
                return;
            }
            auto* field = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            if (field == nullptr) {
                ADD_FAILURE() << "no name box";
                dialog->reject();
                return;
            }
            field->setFocus();
            field->setText(c.typed);
            QTest::keyClick(field, Qt::Key_Return);
            if (dialog->isVisible())
                dialog->reject(); // it stayed for another name: the user gives up
        });
        const QString chosen = ChooseFileToSave(nullptr, u"履歴の保存"_s, folder.filePath(u"履歴.txt"_s),
                                                u"テキストファイル(*.txt)"_s, u"txt"_s);
        EXPECT_EQ(chosen.toStdString(), c.chosen.toStdString());
        if (c.answer) {
            ASSERT_EQ(messages.count(), 1u);
            EXPECT_EQ(messages.last().text.toStdString(),
                      "q\"uote.txt は既に存在します。\r\n上書きしますか?");
        } else {
            EXPECT_EQ(messages.count(), 0u);
        }
    }
}

// A name longer than the folder takes (255 bytes), typed into a save dialog such as 「PDF に保存」's,
// leaves 保存 usable, and 保存 (Enter) refuses it with a message that shows the name typed and says
// why; Qt's dialog greyed 保存 without a word for a name of 256 characters and took one of 256
// bytes in fewer characters, whose save then failed.  A name of 255 bytes is chosen.
TEST(CommonFileDialogs, ANameTooLongForTheFolderIsRefusedWithItsCause) {
    test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        QString typed;
        bool taken;
    };
    const Case cases[] = {
        {"256 letters", QString(252, u'n') + u".pdf"_s, false},
        {"256 bytes in 88 characters", QString(84, u'経') + u".pdf"_s, false},
        {"255 letters", QString(251, u'n') + u".pdf"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        bool saveUsable = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "no common dialog";
                return;
            }
            auto* field = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            auto* buttons = dialog->findChild<QDialogButtonBox*>(u"buttonBox"_s);
            QPushButton* save = buttons != nullptr ? buttons->button(QDialogButtonBox::Save) : nullptr;
            if (field == nullptr || save == nullptr) {
                ADD_FAILURE() << "no name box or no save button";
                dialog->reject();
                return;
            }
            field->setFocus();
            field->setText(c.typed);
            saveUsable = save->isEnabled();
            QTest::keyClick(field, Qt::Key_Return);
            if (dialog->isVisible())
                dialog->reject(); // it stayed for another name: the user gives up
        });
        const QString chosen = ChooseFileToSave(nullptr, u"PDF に保存"_s, folder.filePath(u"報告.pdf"_s),
                                                u"PDF ファイル (*.pdf)"_s, {});
        EXPECT_TRUE(saveUsable) << "保存 greyed";
        if (c.taken) {
            EXPECT_EQ(chosen, folder.filePath(c.typed));
            EXPECT_EQ(messages.count(), 0u);
            continue;
        }
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_EQ(messages.count(), 1u) << "refused without a word";
        if (messages.count() == 0)
            continue;
        EXPECT_EQ(
            messages.last().text.toStdString(),
            (u"'"_s + c.typed +
             u"' は、ファイル名が長すぎるため保存できません。\nファイル名は全角文字で 85 文字、半角文字で 255 文字までです。"_s)
                .toStdString());
        EXPECT_EQ(messages.last().title, u"PDF に保存"_s);
    }
}
