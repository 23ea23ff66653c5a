#include "model/rank_tables.h"

#include "platform/app_info.h"
#include "platform/message_service.h"
#include "support/ordinary_user.h"
#include "support/rank_bytes.h"
#include "support/recording_message_service.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

using test::RankBytes;

void setTable(RankTables& t, int index, std::vector<RankRow> rows) {
    t.RankCount[static_cast<std::size_t>(index)] = static_cast<std::int32_t>(rows.size());
    t.RankTable[static_cast<std::size_t>(index)] = std::move(rows);
}

class RankTablesTest : public ::testing::Test {
protected:
    RecordingMessageService recorder;
    ScopedMessageService scope{&recorder};
    QTemporaryDir dir;
    RankTables tables;
};

TEST_F(RankTablesTest, InitGivesEveryTableTenEmptyRowsAndEveryLookupADash) {
    setTable(tables, 3, {{u"A"_s, 0, 900}});
    InitRankTables(tables);
    for (int t = 0; t < RankTableCount; ++t) {
        EXPECT_EQ(tables.RankCount[static_cast<std::size_t>(t)], 10);
        ASSERT_EQ(tables.RankTable[static_cast<std::size_t>(t)].size(), 10u);
        for (const RankRow& row : tables.RankTable[static_cast<std::size_t>(t)])
            EXPECT_EQ(row, RankRow{});
    }
    for (const int p : {0, 1, 500, 2000})
        EXPECT_EQ(GetRank(tables, 3, p), u"－"_s) << p;
}

TEST_F(RankTablesTest, GradesPAtAndAroundEveryBound) {
    // A table of an agency: A from 1,000 up, B 850..999, C 700..849 with no symbol, D 600..699
    // (given out of order: the lookup takes the first matching row), E up to 599.
    setTable(
        tables, 5,
        {{u"A"_s, 0, 1000}, {u"B"_s, 999, 850}, {QString(), 849, 700}, {u"E"_s, 599, 0}, {u"D"_s, 699, 600}});
    struct Case {
        int p;
        QString rank;
    };
    const Case cases[] = {
        {2000, u"A"_s}, {1001, u"A"_s}, {1000, u"A"_s}, {999, u"B"_s},  {851, u"B"_s},
        {850, u"B"_s},  {849, u"－"_s}, {701, u"－"_s}, {700, u"－"_s}, {699, u"D"_s},
        {600, u"D"_s},  {599, u"E"_s},  {1, u"E"_s},    {0, u"E"_s},    {-1, u"－"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRank(tables, 5, c.p), c.rank) << "P " << c.p;
    EXPECT_EQ(recorder.count(), 0u);
}

TEST_F(RankTablesTest, TheExampleOfThreeRanks) {
    setTable(tables, 0, {{u"A"_s, 0, 800}, {u"B"_s, 799, 700}, {u"C"_s, 699, 0}});
    EXPECT_EQ(GetRank(tables, 0, 850), u"A"_s);
    EXPECT_EQ(GetRank(tables, 0, 800), u"A"_s);
    EXPECT_EQ(GetRank(tables, 0, 750), u"B"_s);
    EXPECT_EQ(GetRank(tables, 0, 0), u"C"_s);
    EXPECT_EQ(GetRank(tables, 0, -5), u"－"_s);
}

TEST_F(RankTablesTest, IndexOutsideTheTablesGivesNothing) {
    EXPECT_EQ(GetRank(tables, -1, 900), QString());
    EXPECT_EQ(recorder.count(), 0u);
    EXPECT_EQ(GetRank(tables, 29, 900), QString());
    ASSERT_EQ(recorder.count(), 1u) << "an index beyond the tables is a program error and is reported";
    EXPECT_EQ(GetRank(tables, 28, 900), u"－"_s) << "table 28 exists";
}

TEST_F(RankTablesTest, SavedTablesLoadBackExactlyAndTheFileHoldsAll29) {
    setTable(tables, 0, {{u"Ａ"_s, 0, 900}, {u"ｱ"_s, 899, 0}});
    setTable(tables, 28, {});
    const QString path = dir.filePath(u"agency.rkd"_s);
    ASSERT_TRUE(SaveRankFile(tables, path));

    // Read by hand: table 0 has 2 rows with a 2-byte and a 1-byte symbol, 1 .. 27 ten empty rows,
    // table 28 none.
    RankBytes expected;
    expected.table({{"\x82\x60", 0, 900}, {"\xb1", 899, 0}});
    for (int t = 1; t < 28; ++t)
        expected.table(std::vector<std::tuple<QByteArray, int, int>>(10, {QByteArray(), 0, 0}));
    expected.table({});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), expected.bytes);

    RankTables loaded;
    ASSERT_TRUE(LoadRankFile(loaded, path));
    EXPECT_TRUE(loaded == tables);
    EXPECT_EQ(loaded.RankCount[0], 2);
    EXPECT_EQ(loaded.RankTable[0].size(), 2u);
    EXPECT_EQ(loaded.RankCount[28], 0);
    EXPECT_EQ(recorder.count(), 0u);
}

TEST_F(RankTablesTest, DamagedOrTruncatedFileIsReportedAndChangesNoTable) {
    RankBytes good;
    for (int t = 0; t < RankTableCount; ++t)
        good.table({{"S", 0, t}});
    RankBytes badDimensions;
    badDimensions.i32(1);
    badDimensions.i16(2);
    RankBytes hugeCount;
    hugeCount.i32(0x7fffffff);
    hugeCount.i16(1);
    hugeCount.i32(0x7fffffff);
    hugeCount.i32(0);
    RankBytes countMismatch;
    countMismatch.i32(1);
    countMismatch.i16(1);
    countMismatch.i32(2);
    countMismatch.i32(0);

    const QByteArray files[] = {good.bytes.left(good.bytes.size() - 1), good.bytes.left(200),
                                badDimensions.bytes, hugeCount.bytes, countMismatch.bytes};
    setTable(tables, 7, {{u"X"_s, 0, 1}});
    const RankTables before = tables;
    const QString path = dir.filePath(u"bad.rkd"_s);
    for (const QByteArray& bytes : files) {
        recorder.clear();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_FALSE(LoadRankFile(tables, path));
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_TRUE(recorder.last().text.contains(u"bad.rkd"_s));
        EXPECT_TRUE(tables == before);
    }

    // The whole file, with bytes after the 29th table, loads.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(good.bytes + "tail");
    f.close();
    EXPECT_TRUE(LoadRankFile(tables, path));
    EXPECT_EQ(GetRank(tables, 17, 17), u"S"_s);
}

// The highest memory use of this process so far, in bytes.
qint64 peakMemory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64{usage.ru_maxrss} * 1024;
}

// A file of `size` bytes that begins with `bytes`; the rest is a hole, so a GB costs no disk.
void writeWithHole(const QString& path, const QByteArray& bytes, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.resize(size));
}

// A rank file is read no further than 29 tables can reach (RankTableCount tables of RankRowsMax
// rows with the longest symbols): a larger file, even one whose tables stand whole at its start,
// is no rank file and is reported as damaged, and a file of a GB costs no more memory than the
// largest tables.
TEST_F(RankTablesTest, AFileLargerThanAnyTablesIsDamagedAndNeverReadWhole) {
    constexpr qint64 GB = qint64{1} << 30;
    RankBytes largest;
    for (int t = 0; t < RankTableCount; ++t)
        largest.table(std::vector<std::tuple<QByteArray, int, int>>(
            RankRowsMax, {QByteArray(RankSymbolMaxBytes, char('A' + t % 26)), 0, t}));
    ASSERT_EQ(largest.bytes.size(), RankFileMaxBytes);
    RankBytes small;
    for (int t = 0; t < RankTableCount; ++t)
        small.table({{"S", 0, t}});

    setTable(tables, 7, {{u"X"_s, 0, 1}});
    const RankTables before = tables;
    const QString path = dir.filePath(u"huge.rkd"_s);
    const qint64 memoryBefore = peakMemory();

    const struct {
        const char* what;
        QByteArray start;
        qint64 size;
    } damaged[] = {
        {"a GB of zeros", QByteArray(), GB},
        {"sound tables followed by a hole to a GB", small.bytes, GB},
        {"the largest tables followed by one byte", largest.bytes, RankFileMaxBytes + 1},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        recorder.clear();
        writeWithHole(path, c.start, c.size);
        EXPECT_FALSE(LoadRankFile(tables, path));
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_EQ(recorder.last().text,
                  u"格付ファイル huge.rkd が壊れているため読み込めません。格付表は変更されていません。"_s);
        EXPECT_TRUE(tables == before);
    }

    recorder.clear();
    writeWithHole(path, largest.bytes, largest.bytes.size());
    EXPECT_TRUE(LoadRankFile(tables, path));
    EXPECT_EQ(tables.RankCount[28], RankRowsMax);
    EXPECT_EQ(GetRank(tables, 28, 28), QString(RankSymbolMaxBytes, u'C'));
    EXPECT_EQ(recorder.count(), 0u);

    // Well below the GB, with room for the largest tables and the test's own bytes.
    EXPECT_LT(peakMemory() - memoryBefore, 256 * (qint64{1} << 20));
}

// A symbol longer than RankSymbolMaxBytes is no rank symbol: a file with one is damaged, and the
// tables never write one (a longer symbol keeps its whole characters that fit).
TEST_F(RankTablesTest, SymbolsLongerThanARankHasAreRefusedAndNeverWritten) {
    const QString path = dir.filePath(u"symbols.rkd"_s);
    for (const int length : {RankSymbolMaxBytes, RankSymbolMaxBytes + 1, 65535}) {
        SCOPED_TRACE(length);
        recorder.clear();
        RankBytes file;
        file.table({{"A", 0, 900}, {QByteArray(length, 'B'), 899, 0}});
        for (int t = 1; t < RankTableCount; ++t)
            file.table({});
        writeWithHole(path, file.bytes, file.bytes.size());
        RankTables loaded;
        const bool fits = length <= RankSymbolMaxBytes;
        EXPECT_EQ(LoadRankFile(loaded, path), fits);
        EXPECT_EQ(recorder.count(), fits ? 0u : 1u);
        EXPECT_EQ(GetRank(loaded, 0, 0), fits ? QString(length, u'B') : u"－"_s);
    }

    recorder.clear();
    // 200 characters of two bytes each: 127 of them fit.
    setTable(tables, 0, {{QString(200, u'あ'), 0, 0}});
    ASSERT_TRUE(SaveRankFile(tables, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.read(16);
    EXPECT_EQ(saved.mid(14, 2), QByteArray("\xfe\x00", 2)) << "the symbol's byte count";
    RankTables loaded;
    ASSERT_TRUE(LoadRankFile(loaded, path));
    EXPECT_EQ(GetRank(loaded, 0, 0), QString(127, u'あ'));
    EXPECT_EQ(recorder.count(), 0u);
}

TEST_F(RankTablesTest, MissingPathOrFileLoadsNothingAndSaysNothing) {
    setTable(tables, 1, {{u"Z"_s, 0, 0}});
    const RankTables before = tables;
    EXPECT_FALSE(LoadRankFile(tables, QString()));
    EXPECT_FALSE(LoadRankFile(tables, dir.filePath(u"none.rkd"_s)));
    EXPECT_TRUE(tables == before);
    EXPECT_EQ(recorder.count(), 0u);
}

TEST_F(RankTablesTest, ReadOnlyFileIsNotReplaced) {
    const QString path = dir.filePath(u"locked.rkd"_s);
    ASSERT_TRUE(SaveRankFile(tables, path));
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    setTable(tables, 0, {{u"A"_s, 0, 1}});
    EXPECT_FALSE(SaveRankFile(tables, path));
    ASSERT_EQ(recorder.count(), 1u);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(RankTablesTest, WorkingTableLivesInTheWorkFolder) {
    const QString path = WorkingRankFilePath();
    EXPECT_TRUE(path.startsWith(GetWorkPath()));
    EXPECT_TRUE(path.endsWith(u"/RnkDt/KvoQkRank.rkd"_s));
    ASSERT_TRUE(SaveRankFile(tables, path));
    RankTables loaded;
    setTable(loaded, 2, {});
    EXPECT_TRUE(LoadRankFile(loaded, path));
    EXPECT_TRUE(loaded == tables);
    QFile::remove(path);
}

// 29 sound tables, each with one row, and the same with one row that no rank file holds.
QByteArray soundRankFile() {
    RankBytes file;
    for (int t = 0; t < RankTableCount; ++t)
        file.table({{"S", 0, t}});
    return file.bytes;
}

QByteArray rankFileWithOneBadRow() {
    RankBytes file;
    for (int t = 0; t < RankTableCount; ++t)
        file.table({{t == 3 ? QByteArray(300, 'B') : QByteArray("S"), 0, t}});
    return file.bytes;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The working rank table is written anew at every exit.  One that is there but cannot be used
// holds the user's tables all the same: it is renamed beside it before anything else can take its
// name, the message says where it went, and a later one never takes the name of an earlier one.
TEST_F(RankTablesTest, AWorkingTableThatCannotBeReadIsKeptUnderANameOfItsOwn) {
    constexpr qint64 GB = qint64{1} << 30;
    const QString path = WorkingRankFilePath();
    const QString damaged =
        u"格付ファイル KvoQkRank.rkd が壊れているため読み込めません。格付表は変更されていません。"_s;
    const QByteArray sound = soundRankFile();
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 size;
    } cases[] = {
        {"a row with a symbol of 300 bytes", rankFileWithOneBadRow(), 0},
        {"junk", QByteArray("this is no rank table"), 0},
        {"cut short", sound.left(sound.size() - 3), 0},
        {"sound tables followed by a hole to a GB", sound, GB},
    };
    setTable(tables, 7, {{u"X"_s, 0, 1}});
    const RankTables before = tables;
    QStringList kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.clear();
        const qint64 size = c.size > 0 ? c.size : c.bytes.size();
        writeWithHole(path, c.bytes, size);

        EXPECT_EQ(LoadWorkingRankFile(tables, path), WorkingRankLoad::Kept);
        EXPECT_TRUE(tables == before);
        const QString aside =
            path + u".破損"_s + (kept.isEmpty() ? QString() : QString::number(kept.size() + 1));
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_EQ(recorder.last().icon, MessageIcon::Warning);
        EXPECT_EQ(recorder.last().text,
                  damaged + u"\nこのファイルは "_s + aside + u" に名前を変えて残しました。"_s);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(QFileInfo(aside).size(), size);
        if (c.size == 0) {
            EXPECT_EQ(contentsOf(aside), c.bytes);
        }
        kept << aside;

        // The exit's save writes the name anew and leaves the kept file alone.
        ASSERT_TRUE(SaveRankFile(tables, path));
        RankTables saved;
        EXPECT_TRUE(LoadRankFile(saved, path));
        EXPECT_TRUE(saved == tables);
        QFile::remove(path);
    }
    EXPECT_EQ(contentsOf(kept.first()), rankFileWithOneBadRow()) << "a later file took its name";
    EXPECT_EQ(QFileInfo(kept.last()).size(), GB);
    for (const QString& file : kept)
        QFile::remove(file);

    // Missing, or sound: nothing is renamed and nothing said.
    recorder.clear();
    EXPECT_EQ(LoadWorkingRankFile(tables, path), WorkingRankLoad::Absent);
    writeWithHole(path, sound, sound.size());
    EXPECT_EQ(LoadWorkingRankFile(tables, path), WorkingRankLoad::Loaded);
    EXPECT_EQ(GetRank(tables, 7, 7), u"S"_s);
    EXPECT_EQ(recorder.count(), 0u);
    EXPECT_EQ(contentsOf(path), sound);
    QFile::remove(path);
}

// A working table that may not be read (mode 000 for an ordinary user) is kept aside the same
// way; one that cannot be renamed (a folder that takes no changes) stays where it is, and the
// message says that the exit will not write over it.
TEST_F(RankTablesTest, AWorkingTableThatMayNotBeReadOrMovedIsNotLost) {
    const QString path = WorkingRankFilePath();
    const QString folder = RankFolderPath();
    const QByteArray bad = rankFileWithOneBadRow();
    writeWithHole(path, soundRankFile(), soundRankFile().size());
    ASSERT_TRUE(QFile::setPermissions(path, {}));
    {
        test::ScopedOrdinaryUser ordinary;
        ASSERT_TRUE(ordinary.active());
        EXPECT_EQ(LoadWorkingRankFile(tables, path), WorkingRankLoad::Kept);
    }
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"格付ファイル KvoQkRank.rkd を読み込めません。\nこのファイルは "_s +
                                        path + u".破損 に名前を変えて残しました。"_s);
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_TRUE(QFile::setPermissions(path + u".破損"_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(contentsOf(path + u".破損"_s), soundRankFile());

    recorder.clear();
    writeWithHole(path, bad, bad.size());
    const auto folderPermissions = QFileInfo(folder).permissions();
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        test::ScopedOrdinaryUser ordinary;
        ASSERT_TRUE(ordinary.active());
        EXPECT_EQ(LoadWorkingRankFile(tables, path), WorkingRankLoad::InTheWay);
    }
    ASSERT_TRUE(QFile::setPermissions(folder, folderPermissions));
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(
        recorder.last().text,
        u"格付ファイル KvoQkRank.rkd が壊れているため読み込めません。格付表は変更されていません。\n"
        u"このファイルの名前を変えられなかったため、終了するときも格付表をこのファイルには保存しません。"_s);
    EXPECT_EQ(contentsOf(path), bad);
    EXPECT_FALSE(QFileInfo::exists(path + u".破損2"_s));
}

} // namespace
} // namespace nv
