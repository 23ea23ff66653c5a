// The result files of the full-automatic simulation: a grid comes back exactly, a damaged or
// foreign file is refused with a message, and file names come only from catalogue codes.
#include "automatic/core/omakase_result_file.h"
#include "support/fifo_watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

OmakaseResultGrid SampleGrid() {
    OmakaseResultGrid g;
    g.resize(4, 5);
    g.fixedRows = 2;
    g.fixedCols = 1;
    g.colWidths = {600, 900, 0, 1200, 1};
    g.setText(0, 0, u"順位"_s);
    g.setText(1, 0, u"現在値"_s);
    g.setText(2, 0, u"*1"_s);
    g.setText(2, 1, u"+3"_s);
    g.setText(2, 3, u"-1,234"_s);
    // Texts a naive format would lose: separators, line breaks, a NUL, surrogate pairs, blanks, a
    // leading byte-order mark.
    g.setText(3, 1, u"a\tb\r\nc"_s);
    g.setText(3, 2, QString(u"x\0y"_s));
    g.setText(3, 3, u"𠮷野家 "_s);
    g.setText(3, 4, u" "_s);
    g.setText(2, 4, u"\uFEFFbom"_s);
    return g;
}

void PutU32(QByteArray& bytes, qsizetype at, std::uint32_t v) {
    qToBigEndian(v, bytes.data() + at);
}

TEST(OmakaseResultFileTest, AGridComesBackExactlyThroughTheFile) {
    QTemporaryDir dir;
    const OmakaseResultGrid grid = SampleGrid();
    ASSERT_TRUE(SaveOmakaseResultFile(u"t0003"_s, grid, dir.path()));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"t0003.omd"_s)));
    const OmakaseResultRead read = LoadOmakaseResultFile(u"t0003"_s, dir.path());
    ASSERT_TRUE(read.grid.has_value()) << read.message.toStdString();
    EXPECT_EQ(*read.grid, grid);

    // An empty grid (a code that kept no case row still has its fixed rows; none at all is read
    // back as none).
    OmakaseResultGrid empty;
    EXPECT_EQ(DecodeOmakaseResultGrid(EncodeOmakaseResultGrid(empty)).grid, empty);

    // Saving again replaces the file whole.
    OmakaseResultGrid smaller;
    smaller.resize(2, 3);
    smaller.fixedRows = 2;
    ASSERT_TRUE(SaveOmakaseResultFile(u"t0003"_s, smaller, dir.path()));
    EXPECT_EQ(LoadOmakaseResultFile(u"t0003"_s, dir.path()).grid, smaller);
}

TEST(OmakaseResultFileTest, DamagedOrForeignBytesAreRefusedWithAMessage) {
    const QByteArray good = EncodeOmakaseResultGrid(SampleGrid());
    // Offsets: magic 0..7, version 8..9, rows 10, cols 14, fixed rows 18, fixed cols 22, widths 26.
    struct Damage {
        const char* what;
        std::function<QByteArray()> bytes;
    };
    const Damage damages[] = {
        {"empty", [] { return QByteArray(); }},
        {"magic only", [&] { return good.left(8); }},
        {"cut in the header", [&] { return good.left(15); }},
        {"cut in the widths", [&] { return good.left(30); }},
        {"cut in the last cell", [&] { return good.left(good.size() - 1); }},
        {"a byte too many", [&] { return good + 'x'; }},
        {"foreign text", [] { return QByteArray("rows=4\ncols=5\n順位,現在値\n"); }},
        {"other magic",
         [&] {
             QByteArray b = good;
             b[0] = 'X';
             return b;
         }},
        {"newer version",
         [&] {
             QByteArray b = good;
             b[9] = 2;
             return b;
         }},
        {"rows beyond the maximum",
         [&] {
             QByteArray b = good;
             PutU32(b, 10, 0xFFFFFFFFu);
             return b;
         }},
        {"cols beyond the maximum",
         [&] {
             QByteArray b = good;
             PutU32(b, 14, 100000);
             return b;
         }},
        {"more cells than bytes",
         [&] {
             QByteArray b = good;
             PutU32(b, 10, 19000);
             return b;
         }},
        {"fixed rows beyond the rows",
         [&] {
             QByteArray b = good;
             PutU32(b, 18, 5);
             return b;
         }},
        {"fixed cols beyond the cols",
         [&] {
             QByteArray b = good;
             PutU32(b, 22, 6);
             return b;
         }},
        {"a cell longer than the file",
         [&] {
             QByteArray b = good;
             PutU32(b, 46, 0x7FFFFFFFu);
             return b;
         }},
        {"a cell that is not UTF-8",
         [&] {
             OmakaseResultGrid one;
             one.resize(1, 1);
             one.setText(0, 0, u"ab"_s);
             QByteArray b = EncodeOmakaseResultGrid(one);
             b[b.size() - 1] = '\xff';
             return b;
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        const OmakaseResultRead read = DecodeOmakaseResultGrid(d.bytes());
        EXPECT_FALSE(read.grid.has_value());
        EXPECT_FALSE(read.message.isEmpty());
    }
}

TEST(OmakaseResultFileTest, ATruncatedFileOnDiskIsRefusedAndAMissingOneSaysSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(SaveOmakaseResultFile(u"d0001"_s, SampleGrid(), dir.path()));
    QFile file(dir.filePath(u"d0001.omd"_s));
    ASSERT_TRUE(file.resize(file.size() / 2));
    const OmakaseResultRead cut = LoadOmakaseResultFile(u"d0001"_s, dir.path());
    EXPECT_FALSE(cut.grid.has_value());
    EXPECT_TRUE(cut.message.contains(u"壊れて"_s));

    const OmakaseResultRead missing = LoadOmakaseResultFile(u"g0001"_s, dir.path());
    EXPECT_FALSE(missing.grid.has_value());
    EXPECT_FALSE(missing.message.isEmpty());
}

// A grid of `rows` × `cols` with its fixed rows and column, every cell short.
OmakaseResultGrid GridOf(std::int32_t rows, std::int32_t cols, std::int32_t fixedRows) {
    OmakaseResultGrid g;
    g.resize(rows, cols);
    g.fixedRows = fixedRows;
    g.fixedCols = cols > 0 ? 1 : 0;
    for (std::int32_t r = 0; r < rows; ++r)
        g.setText(r, 0, QString::number(r));
    return g;
}

TEST(OmakaseResultFileTest, AGridLargerThanARunOfItsCodeCanMakeIsRefused) {
    // 26 bytes that declare 19,456 rows of no column: nothing to read, yet each row would be laid
    // out as a line of the window and a report page.
    QByteArray rowsOfNothing = EncodeOmakaseResultGrid(OmakaseResultGrid{});
    ASSERT_EQ(rowsOfNothing.size(), 26);
    PutU32(rowsOfNothing, 10, 19456);
    EXPECT_FALSE(DecodeOmakaseResultGrid(rowsOfNothing).grid.has_value());
    EXPECT_FALSE(DecodeOmakaseResultGrid(rowsOfNothing, u"t0001"_s).grid.has_value());

    struct Case {
        const char* code;
        OmakaseResultGrid grid;
        bool read;
    };
    const Case cases[] = {
        // Two fixed rows and at most 2,000 kept cases for the financial families.
        {"t0001", GridOf(2002, 25, 2), true},
        {"t0001", GridOf(2003, 25, 2), false},
        {"t0001", GridOf(3, 26, 2), false},
        {"s0001", GridOf(2002, 16, 2), true},
        {"g0001", GridOf(2003, 3, 2), false},
        // Debt forgiveness keeps up to 10,000 cases, completed amounts too with three fixed rows.
        {"d0001", GridOf(10002, 11, 2), true},
        {"d0001", GridOf(10003, 11, 2), false},
        {"k0001", GridOf(10003, 21, 3), true},
        {"k0001", GridOf(10004, 1, 3), false},
        {"k0001", GridOf(4, 22, 3), false},
        {"t0001", GridOf(4, 3, 3), false},
        // No code: the largest family's bounds.
        {"", GridOf(10003, 25, 3), true},
        {"", GridOf(10004, 1, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.grid.rows) + "x" +
                     std::to_string(c.grid.cols));
        const QByteArray bytes = EncodeOmakaseResultGrid(c.grid);
        const OmakaseResultRead read = DecodeOmakaseResultGrid(bytes, QString::fromLatin1(c.code));
        EXPECT_EQ(read.grid.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(*read.grid, c.grid);
            // Whatever a run can write, the bound of the read takes.
            EXPECT_LE(bytes.size(),
                      OmakaseResultMaxFileBytes(OmakaseGridBoundsOf(QString::fromLatin1(c.code))));
        } else {
            EXPECT_FALSE(read.message.isEmpty());
        }
    }
}

TEST(OmakaseResultFileTest, AResultFileThatIsAPipeOrADeviceIsRefusedAtOnce) {
    QTemporaryDir dir;
    test::FifoWatchdog pipe(dir.filePath(u"k0001.omd"_s));
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, dir.filePath(u"t0001.omd"_s)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"s0001.omd"_s));
    for (const QString& code : {u"k0001"_s, u"t0001"_s, u"s0001"_s}) {
        SCOPED_TRACE(code.toStdString());
        const OmakaseResultRead read = LoadOmakaseResultFile(code, dir.path());
        EXPECT_FALSE(read.grid.has_value());
        EXPECT_FALSE(read.message.isEmpty());
    }
    pipe.stop();
    EXPECT_FALSE(pipe.fired());
}

TEST(OmakaseResultFileTest, OnlyCatalogueCodesNameFilesAndRemovalSparesOtherFiles) {
    QTemporaryDir dir;
    EXPECT_EQ(OmakaseResultPath(u"s1001"_s, dir.path()), dir.filePath(u"s1001.omd"_s));
    for (const QString& bad : {u""_s, u"../t0001"_s, u"t000"_s, u"x0001"_s, u"t00a1"_s, u"t0001/"_s}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_TRUE(OmakaseResultPath(bad, dir.path()).isEmpty());
        EXPECT_TRUE(SkipMarkerPath(bad, dir.path()).isEmpty());
        EXPECT_FALSE(SaveOmakaseResultFile(bad, SampleGrid(), dir.path()));
        EXPECT_FALSE(SetSkipMarker(bad, true, dir.path()));
    }

    ASSERT_TRUE(SaveOmakaseResultFile(u"t0001"_s, SampleGrid(), dir.path()));
    ASSERT_TRUE(SaveOmakaseResultFile(u"k0002"_s, SampleGrid(), dir.path()));
    QFile keep(dir.filePath(u"notes.omd"_s));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    RemoveOmakaseResultFiles(dir.path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"notes.omd"_s});
}

TEST(OmakaseResultFileTest, SkipMarkersComeAndGoInTheirFolder) {
    QTemporaryDir dir;
    EXPECT_FALSE(HasSkipMarker(u"s0002"_s, dir.path()));
    EXPECT_TRUE(SetSkipMarker(u"s0002"_s, true, dir.path()));
    EXPECT_TRUE(SetSkipMarker(u"s0002"_s, true, dir.path())); // already there
    EXPECT_TRUE(HasSkipMarker(u"s0002"_s, dir.path()));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"s0002.omg"_s)));
    EXPECT_FALSE(HasSkipMarker(u"s0003"_s, dir.path()));
    EXPECT_TRUE(SetSkipMarker(u"s0002"_s, false, dir.path()));
    EXPECT_TRUE(SetSkipMarker(u"s0002"_s, false, dir.path())); // already gone
    EXPECT_FALSE(HasSkipMarker(u"s0002"_s, dir.path()));
}

// Pipes and links under a result's name are no results: they go with the results (a link itself,
// never the file it names), and no deletion waits on a pipe.
TEST(OmakaseResultFileTest, PipesAndLinksAmongTheResultsGoTooAndNothingTheyNameIsTouched) {
    QTemporaryDir work;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(u"precious.omd"_s);
    QFile precious(target);
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.close();
    test::FifoWatchdog pipe(work.filePath(u"k0001.omd"_s));
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(QFile::link(target, work.filePath(u"t0001.omd"_s)));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(u"gone.omd"_s), work.filePath(u"s0001.omd"_s)));
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, work.filePath(u"g0001.omd"_s)));

    RemoveOmakaseResultFiles(work.path());
    for (const char* name : {"k0001.omd", "t0001.omd", "s0001.omd", "g0001.omd"}) {
        const QString path = work.filePath(QString::fromLatin1(name));
        EXPECT_FALSE(QFileInfo(path).isSymLink() || QFileInfo::exists(path)) << name;
    }
    EXPECT_TRUE(QFileInfo::exists(target));
    pipe.stop();
    EXPECT_FALSE(pipe.fired());
}

} // namespace
