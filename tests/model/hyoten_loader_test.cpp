#include "model/hyoten_loader.h"

#include "model/score_fixtures.h"
#include "platform/app_info.h"
#include "platform/message_service.h"
#include "support/broken_file.h"
#include "support/recording_message_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Writes a scoring-table file the way its layout is documented: no header, the eleven tables back
// to back, little-endian, texts as a 16-bit byte count and raw Shift-JIS bytes.
class HyotenBytes {
public:
    void u8(int v) { bytes.append(static_cast<char>(v & 0xff)); }
    void i16(int v) {
        u8(v);
        u8(v >> 8);
    }
    void i32(std::int64_t v) {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<int>(v >> (8 * i)));
    }
    void f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        i32(bits);
    }
    void text(const QByteArray& sjis) {
        i16(static_cast<int>(sjis.size()));
        bytes.append(sjis);
    }
    void scoreRows(int count, int table) {
        for (int r = 0; r < count; ++r) {
            u8(table);
            i32(table * 100000 - r);
            i16(table * 100 + r);
        }
    }
    QByteArray bytes;
};

// A file of the edition with a distinct value in every field, so that a field read from the wrong
// place shows; the qualification rows carry the given codes and names.
struct Qualification {
    QByteArray code;
    QByteArray name;
};

QByteArray fixtureFile(bool edition2006, const std::vector<Qualification>& named = {}) {
    HyotenBytes b;
    for (int r = 0; r < 45; ++r) {
        b.u8(r);
        b.i32(200000000 - r * 1000);
        b.i16(2000 - r);
        b.i32(r + 1);
        b.i32(100000 + r);
        b.i32(700 + r);
    }
    b.scoreRows(91, 2);
    b.scoreRows(61, 3);
    b.scoreRows(31, 4);
    b.scoreRows(edition2006 ? 104 : 101, 5);
    b.scoreRows(31, 6);
    for (int r = 0; r < 9; ++r) {
        b.u8(70 + r);
        b.i32(50000000 - r);
        for (int v = 0; v < 7; ++v)
            b.f32(static_cast<float>(r) + 0.25f * static_cast<float>(v));
    }
    for (int r = 0; r < 7; ++r) {
        b.u8(80 + r);
        b.i32(10000000 - r);
        for (int v = 0; v < 6; ++v)
            b.f32(static_cast<float>(r) - 0.5f * static_cast<float>(v));
    }
    for (int c = 0; c < 3; ++c)
        for (int item = 0; item < 8; ++item)
            b.f32(static_cast<float>(10 * c + item));
    b.scoreRows(30, 10);
    EXPECT_EQ(b.bytes.size(), edition2006 ? 3887 : 3866);
    const int rows = edition2006 ? 107 : 106;
    for (int r = 0; r < rows; ++r) {
        b.u8(r);
        const bool givenRow = static_cast<std::size_t>(r) < named.size();
        b.text(givenRow ? named[static_cast<std::size_t>(r)].code : QByteArray::number(500 + r));
        b.text(givenRow ? named[static_cast<std::size_t>(r)].name : QByteArray("Q") + QByteArray::number(r));
        for (int s = 0; s < 28; ++s)
            b.f32(static_cast<float>((r + s) % 3));
    }
    return b.bytes;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString generatedFolder() {
    return test::GeneratedTablesFolder();
}

class HyotenLoaderTest : public ::testing::Test {
protected:
    RecordingMessageService recorder;
    ScopedMessageService scope{&recorder};
    QTemporaryDir dir;
    std::unique_ptr<ScoringTables> tables = std::make_unique<ScoringTables>();
};

TEST_F(HyotenLoaderTest, ReadsEveryFieldOfBothEditionsFromItsDocumentedPlace) {
    for (const bool edition2006 : {true, false}) {
        SCOPED_TRACE(edition2006 ? "2006" : "2003");
        // 一級 and half-width ｱｲｳ in Shift-JIS; an empty code and name.
        const std::vector<Qualification> named{{"113", "\x88\xea\x8b\x89"}, {"", ""}, {"07", "\xb1\xb2\xb3"}};
        const QByteArray file = fixtureFile(edition2006, named);
        tables = std::make_unique<ScoringTables>();
        tables->UseTables2006 = edition2006 ? 1 : 0;
        ASSERT_TRUE(ParseHyotenTables(file, *tables));
        const ScoringTables& t = *tables;

        EXPECT_EQ(t.X1Table[0], (X1TableRow{0, 200000000, 2000, 1, 100000, 700}));
        EXPECT_EQ(t.X1Table[44], (X1TableRow{44, 200000000 - 44000, 2000 - 44, 45, 100044, 744}));
        EXPECT_EQ(t.X2Table[90], (ScoreTableRow{2, 200000 - 90, 290}));
        EXPECT_EQ(t.X2JikoTable[60], (ScoreTableRow{3, 300000 - 60, 360}));
        EXPECT_EQ(t.X2SyokuinTable[30], (ScoreTableRow{4, 400000 - 30, 430}));
        const int wRows = edition2006 ? 104 : 101;
        EXPECT_EQ(t.WTable[static_cast<std::size_t>(wRows - 1)],
                  (ScoreTableRow{5, 500000 - wRows + 1, static_cast<std::int16_t>(500 + wRows - 1)}));
        if (!edition2006) {
            EXPECT_EQ(t.WTable[101], ScoreTableRow{}) << "rows beyond the edition's count are not read";
        }
        EXPECT_EQ(t.WEigyoTable[30], (ScoreTableRow{6, 600000 - 30, 630}));
        EXPECT_EQ(t.WSaigaiTable[8].Mark, 78);
        EXPECT_EQ(t.WSaigaiTable[8].Bound, 50000000 - 8);
        EXPECT_EQ(t.WSaigaiTable[8].Value[6], 9.5f);
        EXPECT_EQ(t.WKeiriTable[6].Bound, 10000000 - 6);
        EXPECT_EQ(t.WKeiriTable[6].Value[5], 3.5f);
        // Column by column in the file: (item, column) = 10 * column + item.
        EXPECT_EQ(t.WFukushiTable(3, 0), 3.0f);
        EXPECT_EQ(t.WFukushiTable(1, 1), 11.0f);
        EXPECT_EQ(t.WFukushiTable(7, 2), 27.0f);
        EXPECT_EQ(t.ZTable[29], (ScoreTableRow{10, 1000000 - 29, 1029}));

        EXPECT_EQ(t.ShikakuTable[0].Code, u"113"_s);
        EXPECT_EQ(t.ShikakuTable[0].Name, u"一級"_s);
        // An empty code and name take 117 bytes and the next row is read from right after them.
        EXPECT_EQ(t.ShikakuTable[1].Code, QString());
        EXPECT_EQ(t.ShikakuTable[1].Name, QString());
        EXPECT_EQ(t.ShikakuTable[1].Points[1], 2.0f);
        EXPECT_EQ(t.ShikakuTable[2].Name, u"ｱｲｳ"_s);
        const int last = edition2006 ? 106 : 105;
        EXPECT_EQ(t.ShikakuTable[static_cast<std::size_t>(last)].Mark, last);
        EXPECT_EQ(t.ShikakuTable[static_cast<std::size_t>(last)].Code, QString::number(500 + last));
        EXPECT_EQ(t.ShikakuTable[static_cast<std::size_t>(last)].Points[27],
                  static_cast<float>((last + 27) % 3));
    }
}

TEST_F(HyotenLoaderTest, LoadsBothGeneratedFilesWithThePublicValues) {
    tables->UseTables2006 = 1;
    ASSERT_TRUE(LoadHyotenTables(*tables, generatedFolder()))
        << (recorder.count() ? recorder.last().text.toStdString() : "");
    EXPECT_EQ(recorder.count(), 0u);
    const ScoringTables t2006 = *tables;
    EXPECT_EQ(t2006.X1Table[0].Bound, 200000000);
    EXPECT_EQ(t2006.X1Table[0].FixedScore, 2616);
    EXPECT_EQ(t2006.X1Table[44].Bound, 0);
    EXPECT_EQ(t2006.X1Table[44].FixedScore, 580);
    EXPECT_EQ(t2006.X1Table[44].CoefC, 580);
    EXPECT_EQ(t2006.X1Table[25], (X1TableRow{0, 500000, 902, 25, 100000, 777}));
    EXPECT_EQ(t2006.X1Table[24].Bound, 600000);
    EXPECT_EQ(t2006.WTable[0], (ScoreTableRow{0, 103, 987}));
    EXPECT_EQ(t2006.WTable[103].Bound, 0);
    EXPECT_EQ(t2006.WFukushiTable(1, 1), -15.0f);
    EXPECT_EQ(t2006.WFukushiTable(3, 0), -15.0f);
    EXPECT_EQ(t2006.WFukushiTable(7, 0), 7.5f);
    EXPECT_EQ(t2006.X2Table[0], (ScoreTableRow{0, 90, 954}));
    EXPECT_EQ(t2006.X2Table[90], (ScoreTableRow{0, 0, 118}));
    EXPECT_FALSE(t2006.ShikakuTable[106].Code.isEmpty());

    // The qualification rows of the generated file begin at byte 3,887: read the first one by hand.
    QFile raw(generatedFolder() + u"/Sinhyo2006.dat"_s);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    ASSERT_GT(bytes.size(), 3892);
    const int codeLength =
        static_cast<unsigned char>(bytes[3888]) | (static_cast<unsigned char>(bytes[3889]) << 8);
    EXPECT_EQ(QString::fromLatin1(bytes.mid(3890, codeLength)), t2006.ShikakuTable[0].Code);

    tables->UseTables2006 = 0;
    ASSERT_TRUE(LoadHyotenTables(*tables, generatedFolder()));
    const ScoringTables& t2003 = *tables;
    EXPECT_EQ(t2003.X1Table[25], (X1TableRow{0, 500000, 885, 24, 100000, 765}));
    EXPECT_EQ(t2003.WTable[0].Bound, 100);
    EXPECT_EQ(t2003.WTable[100].Bound, 0);
    EXPECT_EQ(t2003.WTable[101], t2006.WTable[101]) << "an edition switch leaves rows beyond the count alone";
    EXPECT_FALSE(t2003.ShikakuTable[105].Code.isEmpty());
    EXPECT_EQ(recorder.count(), 0u);
}

TEST_F(HyotenLoaderTest, MissingFileIsReportedByNameAndChangesNothing) {
    // Only the other edition's file is there: there is no fallback to it.
    writeFile(dir.filePath(u"Sinhyo.dat"_s), fixtureFile(false));
    tables->X1Table[0].FixedScore = 1234;
    const ScoringTables before = *tables;
    HyotenReadError error = HyotenReadError::None;
    int splashClosed = 0;
    SetSplashUnloader([&] { ++splashClosed; });

    EXPECT_FALSE(LoadHyotenTables(*tables, dir.path(), &error));

    EXPECT_EQ(error, HyotenReadError::Missing);
    EXPECT_EQ(splashClosed, 1) << "the splash window goes before the message";
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text,
              u"システムが動作するのに必要なファイルSinhyo2006.datが見つかりません。"_s);
    EXPECT_EQ(recorder.last().icon, MessageIcon::Critical);
    EXPECT_EQ(recorder.last().title, ProgramTitle());
    EXPECT_TRUE(*tables == before);
}

TEST_F(HyotenLoaderTest, ShortFileFailsCleanlyWhereverItEnds) {
    const QByteArray full = fixtureFile(true);
    // Empty, inside the first row, at a table boundary, right before the qualification rows,
    // inside a qualification text, one byte short.
    for (const qsizetype size :
         {qsizetype{0}, qsizetype{10}, qsizetype{855}, qsizetype{3887}, qsizetype{3890}, full.size() - 1}) {
        SCOPED_TRACE(size);
        recorder.clear();
        writeFile(dir.filePath(u"Sinhyo2006.dat"_s), full.left(size));
        tables->UseTables2006 = 1;
        tables->X1Table[0].FixedScore = 4321;
        tables->ZTable[3].Score = 77;
        const ScoringTables before = *tables;
        HyotenReadError error = HyotenReadError::None;

        EXPECT_FALSE(LoadHyotenTables(*tables, dir.path(), &error));

        EXPECT_EQ(error, HyotenReadError::TooShort);
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_EQ(recorder.last().icon, MessageIcon::Warning);
        EXPECT_TRUE(recorder.last().text.contains(u"Sinhyo2006.dat"_s));
        EXPECT_TRUE(*tables == before) << "no half-read table may stay in use";
    }
}

TEST_F(HyotenLoaderTest, ExtraBytesAtTheEndAreIgnored) {
    const QByteArray file = fixtureFile(false) + QByteArray(500, '\xff');
    writeFile(dir.filePath(u"Sinhyo.dat"_s), file);
    tables->UseTables2006 = 0;
    EXPECT_TRUE(LoadHyotenTables(*tables, dir.path()));
    EXPECT_EQ(recorder.count(), 0u);
    EXPECT_EQ(tables->ShikakuTable[105].Code, u"605"_s);
}

// The bytes after the last row may be as many as the rows take (what a longer table file written
// over in place leaves behind); a file its rows fill less than half of is no table file: a
// gigabyte of zeros reads as tables of empty rows, and must be refused, not used.
TEST_F(HyotenLoaderTest, AFileFarLargerThanItsRowsIsBroken) {
    const QByteArray rows = fixtureFile(true);
    const QString path = dir.filePath(u"Sinhyo2006.dat"_s);
    struct Case {
        const char* what;
        qint64 size; // the rows, then zeros up to this size
        bool loads;
    };
    const Case cases[] = {
        {"a tail as long as the rows", 2 * rows.size(), true},
        {"a tail one byte longer", 2 * rows.size() + 1, false},
        {"a gigabyte", qint64{1} << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.clear();
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(rows), rows.size());
            ASSERT_TRUE(file.resize(c.size));
        }
        tables = std::make_unique<ScoringTables>();
        tables->UseTables2006 = 1;
        tables->ZTable[3].Score = 77;
        const ScoringTables before = *tables;
        HyotenReadError error = HyotenReadError::None;
        EXPECT_EQ(LoadHyotenTables(*tables, dir.path(), &error), c.loads);
        if (c.loads) {
            EXPECT_EQ(recorder.count(), 0u);
            EXPECT_EQ(tables->ShikakuTable[106].Code, u"606"_s);
            continue;
        }
        EXPECT_EQ(error, HyotenReadError::SizeMismatch);
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_EQ(recorder.last().text,
                  u"評点テーブルファイル Sinhyo2006.dat の大きさが表の内容と合いません。"
                  u"ファイルが壊れている可能性があります。"_s);
        EXPECT_TRUE(*tables == before) << "no table of the refused file may be used";
    }
    // Zeros alone, of any size a table file could have, are refused the same way.
    recorder.clear();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(file.resize(qint64{1} << 20));
    }
    HyotenReadError error = HyotenReadError::None;
    EXPECT_FALSE(LoadHyotenTables(*tables, dir.path(), &error));
    EXPECT_EQ(error, HyotenReadError::SizeMismatch);
}

// What cannot be opened as a file is reported by name, with the splash window closed first: it
// stays in front and would hide the message.  A pipe is never waited on.
TEST_F(HyotenLoaderTest, WhatIsNoFileIsReportedAsUnreadableWithTheSplashGone) {
    const QString path = dir.filePath(u"Sinhyo2006.dat"_s);
    using enum test::BrokenFile;
    for (const test::BrokenFile kind : {Folder, ZeroDevice, Pipe}) {
        SCOPED_TRACE(static_cast<int>(kind));
        recorder.clear();
        const std::unique_ptr<test::FifoWatchdog> watchdog = test::MakeBrokenFile(kind, path);
        ASSERT_FALSE(HasFailure());
        std::optional<std::size_t> shownWhenSplashClosed;
        SetSplashUnloader([&] { shownWhenSplashClosed = recorder.count(); });
        HyotenReadError error = HyotenReadError::None;
        EXPECT_FALSE(LoadHyotenTables(*tables, dir.path(), &error));
        SetSplashUnloader({});
        EXPECT_EQ(error, HyotenReadError::Unreadable);
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_EQ(recorder.last().icon, MessageIcon::Warning);
        EXPECT_EQ(recorder.last().text, u"評点テーブルファイル Sinhyo2006.dat を開けません。"_s);
        EXPECT_EQ(shownWhenSplashClosed, std::size_t{0}) << "the splash was still up over the message";
        if (watchdog) {
            watchdog->stop();
            EXPECT_FALSE(watchdog->fired());
        }
        QDir(dir.path()).rmdir(u"Sinhyo2006.dat"_s);
        QFile::remove(path);
    }
}

TEST_F(HyotenLoaderTest, ASecondEditionFileReadAsTheOtherMisreadsWithoutHarm) {
    // The format has no edition mark: 2006 bytes read as 2003 shift every table after the W sum
    // table.  Whatever comes of it, nothing crashes and a failure leaves the tables as they were.
    tables->UseTables2006 = 0;
    const ScoringTables before = *tables;
    if (ParseHyotenTables(fixtureFile(true), *tables)) {
        EXPECT_EQ(tables->WEigyoTable[0].Bound, 500000 - 101)
            << "the first W-years row is the 2006 W row 101";
    } else {
        EXPECT_TRUE(*tables == before);
    }
}

} // namespace
} // namespace nv
