/*
 * Checks how rank files are listed, opened, deleted and saved, using real files in a temporary
 * folder. Each test creates its files with touch, drives RankFileOpenLogic or RankFileSaveLogic on
 * that folder, and then looks at the return value, the recorded message and what is left on disk.
 * Questions are answered from the recorder's queue, so an answer has to be queued before the call
 * that asks.
 */
#include "frame/rank/rank_files.h"
#include "rank_file_bytes.h"
#include "support/recording_message_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

class RankFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // File names are appended directly to this path, so it has to end in a slash.
    QString folder() const { return dir.path() + u'/'; }
    void touch(const QString& name, const QByteArray& bytes = "x") {
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a comparison with non-empty bytes also
    // proves that the file exists.
    QByteArray contents(const QString& name) const {
        QFile file(folder() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    RecordingMessageService messages;
    // Declared after messages, so it is destroyed first and never outlives the recorder it points
    // to.
    ScopedMessageService scope{&messages};
};

TEST_F(RankFilesTest, TheWorkingFileIsNeverListed) {
    touch(u"KvoQkRank.rkd"_s);
    EXPECT_TRUE(ListRankFiles(folder()).isEmpty());
    RankFileOpenLogic open(folder());
    EXPECT_FALSE(open.canOpen());
    EXPECT_FALSE(open.open(u"KvoQkRank.rkd"_s)) << "an unlisted name cannot be chosen";

    // The working file's name in other letter case is skipped too, and b.rkd is created before
    // a.rkd to show that the list comes back sorted.
    touch(u"kvoqkrank.RKD"_s);
    touch(u"b.rkd"_s);
    touch(u"a.rkd"_s);
    touch(u"notes.txt"_s);
    EXPECT_EQ(ListRankFiles(folder()), (QStringList{u"a.rkd"_s, u"b.rkd"_s}));
    EXPECT_TRUE(ListRankFiles(folder() + u"missing/"_s).isEmpty());
}

TEST_F(RankFilesTest, OpenTakesTheChosenName) {
    touch(u"東京都.rkd"_s);
    RankFileOpenLogic open(folder());
    // A new object counts as canceled until a listed name is opened.
    EXPECT_TRUE(open.Canceled);
    ASSERT_TRUE(open.canOpen());
    EXPECT_TRUE(open.open(u"東京都.rkd"_s));
    EXPECT_FALSE(open.Canceled);
    EXPECT_EQ(open.LoadFileTitle, u"東京都.rkd"_s);
}

TEST_F(RankFilesTest, DeleteRefusesTheFileInUseAndAsksForOthers) {
    touch(u"a.rkd"_s);
    touch(u"b.rkd"_s);
    RankFileOpenLogic open(folder());
    // This title marks the file in use: remove refuses it with an error message and asks nothing.
    open.LoadFileTitle = u"a.rkd"_s;
    EXPECT_FALSE(open.remove(u"a.rkd"_s));
    EXPECT_EQ(messages.last().text, u"a.rkdは、現在使われているため削除できません!"_s);
    EXPECT_EQ(messages.last().icon, MessageIcon::Critical);
    EXPECT_TRUE(QFile::exists(folder() + u"a.rkd"_s));

    messages.queueAnswer(Answer::Cancel);
    EXPECT_FALSE(open.remove(u"b.rkd"_s));
    EXPECT_EQ(messages.last().text, u"b.rkdを削除します。よろしいですか？"_s);
    EXPECT_TRUE(QFile::exists(folder() + u"b.rkd"_s));
    messages.queueAnswer(Answer::OK);
    EXPECT_TRUE(open.remove(u"b.rkd"_s));
    EXPECT_FALSE(QFile::exists(folder() + u"b.rkd"_s));
    EXPECT_EQ(open.names(), QStringList{u"a.rkd"_s});
}

TEST_F(RankFilesTest, SaveNamesAreCheckedAndCompleted) {
    struct Case {
        QString typed;
        QString saved; // empty: refused
        QString message;
    };
    // Names are trimmed and get .rkd unless they already end in it, in either letter case; .rkd2
    // is not that ending. Of several forbidden characters the first is reported, so "a?b:c" names
    // the question mark.
    const Case cases[] = {
        {u"  大阪府 "_s, u"大阪府.rkd"_s, {}},
        {u"KYOTO.RKD"_s, u"KYOTO.RKD"_s, {}},
        {u"nara.rkd2"_s, u"nara.rkd2.rkd"_s, {}},
        {u"   "_s, {}, u"登録名を入力してください"_s},
        {u"a/b"_s, {}, u"' / 'は登録ファイル名で使用することはできません。"_s},
        {u"..\\x"_s, {}, u"' \\ 'は登録ファイル名で使用することはできません。"_s},
        {u"a?b:c"_s, {}, u"' ? 'は登録ファイル名で使用することはできません。"_s},
        {u"kvoqkrank"_s, {}, u"kvoqkrank.rkd は、システムで使用しているため登録名に使用できません。"_s},
    };
    RankTables tables;
    tables.RankTable[3] = {{u"A"_s, 0, 700}, {u"B"_s, 699, 0}};
    tables.RankCount[3] = 2;
    // The tables left untouched are expected as ten blank rows each, 14 + 10 * 10 = 114 bytes,
    // while table 3 has its two rows, 14 + 2 * 11 = 36 bytes.
    std::vector<std::vector<RankRow>> expected(RankTableCount, std::vector<RankRow>(10));
    expected[3] = tables.RankTable[3];
    for (const Case& c : cases) {
        messages.clear();
        RankFileSaveLogic save(folder());
        const bool saved = save.save(c.typed, tables);
        EXPECT_EQ(saved, !c.saved.isEmpty()) << c.typed.toStdString();
        if (saved) {
            EXPECT_EQ(save.LoadFileTitle, c.saved);
            EXPECT_FALSE(save.Canceled);
            EXPECT_EQ(contents(c.saved), test::rankFileBytes(expected)) << "written in the documented layout";
        } else {
            EXPECT_TRUE(save.Canceled);
            ASSERT_EQ(messages.count(), 1u) << c.typed.toStdString();
            EXPECT_EQ(messages.last().text, c.message);
        }
    }
    EXPECT_FALSE(QFile::exists(folder() + u"kvoqkrank.rkd"_s));
}

TEST_F(RankFilesTest, SavingOverAFileAsksFirst) {
    touch(u"a.rkd"_s, "old");
    RankFileSaveLogic save(folder());
    EXPECT_EQ(save.initialName(), u"a.rkd"_s) << "the first listed name when none is in use";
    save.LoadFileTitle = u"b.rkd"_s;
    EXPECT_EQ(save.initialName(), u"b.rkd"_s);

    messages.queueAnswer(Answer::No);
    EXPECT_FALSE(save.save(u"a"_s, RankTables()));
    EXPECT_EQ(messages.last().text, u"a.rkd は既に存在します。\n上書きしますか?"_s);
    EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(contents(u"a.rkd"_s), QByteArray("old"));
    messages.queueAnswer(Answer::Yes);
    EXPECT_TRUE(save.save(u"a"_s, RankTables()));
    EXPECT_EQ(contents(u"a.rkd"_s), test::rankFileBytes(std::vector<std::vector<RankRow>>(
                                        RankTableCount, std::vector<RankRow>(10))));
}

} // namespace
} // namespace nv
