/*
 * Checks how SaveRireki moves the simulation log into a history file, using real files and
 * comparing their bytes. The rireki argument goes both ways: it names the history so far and,
 * after a successful save, holds the new target, so passing the same variable again links one save
 * to the next. When it names a recognised history, that history is continued, in place or as a
 * copy at the new target; otherwise a new one is begun. A save that writes the log also removes
 * it, while a failed save leaves it.
 */
#include "files/simulation_file.h"
#include "frame/session/simulation_history.h"
#include "platform/app_info.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The log sits at a fixed path in the work folder, not in the temporary one, so TearDown has to
// remove it. The temporary folder is new for each test, because gtest builds a new fixture each
// time.
class SimulationHistory : public ::testing::Test {
protected:
    void TearDown() override { QFile::remove(logPath()); }

    static QString logPath() { return GetWorkPath() + SimulationLogFileName(); }
    static void writeLog(const QByteArray& bytes) { writeFile(logPath(), bytes); }
    // The QFile closes when the helper returns, so the bytes are on disk before SaveRireki looks
    // for them.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A file that cannot be opened reads as empty.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // A fixed time makes the stamp predictable: the hour is written without a leading zero,
    // minutes and seconds with two digits, giving 9:05:07.
    const QDateTime when{QDate(2026, 4, 1), QTime(9, 5, 7)};
    const QString equals = QString(60, u'=');
};

} // namespace

TEST_F(SimulationHistory, FirstSaveWritesTheWholeHeaderAndTheLogInShiftJisWithCrLf) {
    // The log's lines arrive unchanged; whatever ended them, CR LF ends them in the history.
    writeLog(EncodeCp932(u"完成工事高 +1000\r\n自己資本 +200\nP 812"_s));
    const QString history = path(u"履歴.txt"_s);
    // The target already exists but is no history, and rireki is empty, so its contents must be
    // replaced by the full header.
    writeFile(history, "an older file that is not a history");
    QString rireki;
    ASSERT_TRUE(SaveRireki(history, u"/data/会社.tdf"_s, rireki, when));
    EXPECT_EQ(rireki, history);

    const QString expected = u"Taliso2006\r\nQK52\r\n"_s + equals + u"\r\nミルカーノ\r\n"_s +
                             u"　　　　シミュレーション履歴\r\n"_s +
                             u"　　　　　　　　　　　作成日：2026/04/01 9:05:07\r\n"_s +
                             u"　　　　　　　　　ファイル名：/data/会社.tdf\r\n"_s + equals + u"\r\n"_s +
                             u"完成工事高 +1000\r\n自己資本 +200\r\nP 812\r\n"_s;
    EXPECT_EQ(read(history), EncodeCp932(expected));
    EXPECT_FALSE(QFileInfo::exists(logPath()));
}

TEST_F(SimulationHistory, LaterSavesAppendABlockToTheSameOrACopiedHistory) {
    const QString first = path(u"a.txt"_s);
    QString rireki;
    writeLog("case 1\r\n");
    ASSERT_TRUE(SaveRireki(first, u"/d/x.tdf"_s, rireki, when));
    const QByteArray afterFirst = read(first);

    // Same file: one block starting with the separator is appended.
    writeLog("case 2\r\n");
    // rireki still names this same file from the first save, so nothing is copied and the product
    // lines at the top are not repeated.
    ASSERT_TRUE(SaveRireki(first, u"/d/x.tsf"_s, rireki, when));
    const QByteArray block =
        EncodeCp932(equals + u"\r\n　　　　シミュレーション履歴\r\n"_s +
                    u"　　　　　　　　　　　作成日：2026/04/01 9:05:07\r\n"_s +
                    u"　　　　　　　　　ファイル名：/d/x.tsf\r\n"_s + equals + u"\r\ncase 2\r\n"_s);
    EXPECT_EQ(read(first), afterFirst + block);

    // Another file: the earlier history is copied there first and stays as it was.
    const QByteArray before = read(first);
    const QString second = path(u"b.txt"_s);
    writeLog("case 3\r\n");
    ASSERT_TRUE(SaveRireki(second, u"/d/x.tsf"_s, rireki, when));
    EXPECT_EQ(read(first), before);
    EXPECT_TRUE(read(second).startsWith(before));
    EXPECT_TRUE(read(second).endsWith("case 3\r\n"));
    EXPECT_EQ(rireki, second);
}

TEST_F(SimulationHistory, WhatCountsAsAnEarlierHistory) {
    struct Case {
        const char* name;
        QByteArray earlier; // empty: no such file
        bool continues;
    };
    // The first two lines decide, and letter case counts. An empty entry means the file is never
    // created, which must lead to a new history just like an unrecognised one.
    const Case cases[] = {
        {"a history", "Taliso2006\r\nQK52\r\nrest\r\n", true},
        {"family word in lower case", "taliso2006\r\nQK52\r\n", false},
        {"other product", "Taliso2006\r\nQK51\r\n", false},
        {"missing file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString rireki = path(u"earlier.txt"_s);
        QFile::remove(rireki);
        if (!c.earlier.isEmpty())
            writeFile(rireki, c.earlier);
        const QString history = path(u"new.txt"_s);
        // The target holds old text in each round, so both outcomes, copying the earlier history
        // and starting afresh, are shown to replace it.
        writeFile(history, "old contents");
        writeLog("case\r\n");
        ASSERT_TRUE(SaveRireki(history, u"/d/x.tdf"_s, rireki, when));
        const QByteArray written = read(history);
        if (c.continues)
            EXPECT_TRUE(written.startsWith(c.earlier + EncodeCp932(equals)));
        else
            EXPECT_TRUE(written.startsWith("Taliso2006\r\nQK52\r\n"));
        EXPECT_FALSE(written.contains("old contents"));
        EXPECT_TRUE(IsRirekiFile(history));
    }
}

TEST_F(SimulationHistory, WithoutALogNothingIsAppendedButTheHistoryStillMoves) {
    // With no log there is no block to write, so no time is passed. The save still succeeds,
    // clears an unrecognised target and moves rireki to it.
    QFile::remove(logPath());
    const QString stale = path(u"stale.txt"_s);
    writeFile(stale, "not a history");
    QString rireki;
    ASSERT_TRUE(SaveRireki(stale, u"/d/x.tdf"_s, rireki));
    EXPECT_FALSE(QFileInfo::exists(stale)); // a new history begins there, without a header
    EXPECT_EQ(rireki, stale);

    const QString earlier = path(u"earlier.txt"_s);
    writeFile(earlier, "Taliso2006\r\nQK52\r\nblock\r\n");
    rireki = earlier;
    const QString copy = path(u"copy.txt"_s);
    ASSERT_TRUE(SaveRireki(copy, u"/d/x.tdf"_s, rireki));
    // An exact copy: without a log, not even a separator is added after the earlier history.
    EXPECT_EQ(read(copy), read(earlier));
}

TEST_F(SimulationHistory, HistoryThatCannotBeWrittenKeepsTheLog) {
    writeLog("case\r\n");
    QString rireki;
    // The parent folder does not exist, so the file cannot be created. The log must survive this,
    // since its entries have not been stored anywhere else.
    const QString unwritable = path(u"missing-folder/h.txt"_s);
    EXPECT_FALSE(SaveRireki(unwritable, u"/d/x.tdf"_s, rireki, when));
    EXPECT_TRUE(QFileInfo::exists(logPath()));
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}
