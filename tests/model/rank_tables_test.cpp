#include "model/rank_tables.h"

#include "platform/app_info.h"
#include "platform/message_service.h"
#include "support/recording_message_service.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// A rank file laid down as documented: per table the row count, the array description (one
// dimension, its element count and lower bound 0) and the rows (symbol as a 16-bit byte count and
// Shift-JIS bytes, upper P, lower P), little-endian.
class RankBytes {
public:
    void i16(int v) {
        bytes.append(static_cast<char>(v & 0xff));
        bytes.append(static_cast<char>((v >> 8) & 0xff));
    }
    void i32(std::int64_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    void table(const std::vector<std::tuple<QByteArray, int, int>>& rows) {
        i32(static_cast<std::int64_t>(rows.size()));
        i16(1);
        i32(static_cast<std::int64_t>(rows.size()));
        i32(0);
        for (const auto& [symbol, upper, lower] : rows) {
            i16(static_cast<int>(symbol.size()));
            bytes.append(symbol);
            i32(upper);
            i32(lower);
        }
    }
    QByteArray bytes;
};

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
// rows with the longest symbols): a file of a GB costs no more memory than the largest tables,
// and what follows them is never part of them.
TEST_F(RankTablesTest, AFileIsReadNoFurtherThanTheTablesCanReach) {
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

    writeWithHole(path, QByteArray(), GB);
    EXPECT_FALSE(LoadRankFile(tables, path)) << "a GB of zeros is no rank table";
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_TRUE(recorder.last().text.contains(u"huge.rkd"_s));
    EXPECT_TRUE(tables == before);

    writeWithHole(path, small.bytes, GB);
    EXPECT_TRUE(LoadRankFile(tables, path));
    EXPECT_EQ(GetRank(tables, 28, 28), u"S"_s);

    writeWithHole(path, largest.bytes, GB);
    EXPECT_TRUE(LoadRankFile(tables, path));
    EXPECT_EQ(tables.RankCount[28], RankRowsMax);
    EXPECT_EQ(GetRank(tables, 28, 28), QString(RankSymbolMaxBytes, u'C'));
    EXPECT_EQ(recorder.count(), 1u);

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

} // namespace
} // namespace nv
