/*
 * Runs the path, file and folder helpers against real files, links, pipes and device nodes on a
 * Linux-style file system. The tests built on the fixture each get a fresh scratch folder, while
 * the path text tests work on strings alone. Results are compared with what Qt reports for the
 * same path, in canonical form where links could make two spellings differ. The readers are also
 * given pipes and an endless device, so a helper that opened before looking would hang; a watchdog
 * is checked afterwards to show that none did.
 */
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "support/fifo_watchdog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// A scratch folder with one folder "dir" and one file "dir/file.tdf".
class FileUtilsTest : public testing::Test {
protected:
    // The local QFile closes when SetUp returns, so the one byte "x" is on disk before the test
    // body runs. A failed ASSERT here makes googletest skip the body, so no test works on a
    // half-built folder.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(dir()));
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Neither path ends in "/", so tests must put their own slash before whatever they append.
    QString dir() const { return root.path() + u"/dir"_s; }
    QString file() const { return dir() + u"/file.tdf"_s; }

    // Deletes the folder and its contents when the fixture is destroyed, so files made under it
    // need no clean-up.
    QTemporaryDir root;
};

TEST_F(FileUtilsTest, PathAndFileExistence) {
    struct Case {
        QString path;
        bool path_exists;
        bool file_exists;
    };
    // A folder exists as a path but not as a file, with or without a trailing slash. Empty and
    // blank text exist as neither.
    const Case cases[] = {
        {QString(), false, false},
        {u"   "_s, false, false},
        {dir(), true, false},
        {dir() + u'/', true, false},
        {file(), true, true},
        {dir() + u"/missing.tdf"_s, false, false},
        {root.path() + u"/missing/file.tdf"_s, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathExists(c.path), c.path_exists) << '"' << c.path.toStdString() << '"';
        EXPECT_EQ(FileExists(c.path), c.file_exists) << '"' << c.path.toStdString() << '"';
    }
}

TEST(PathTextTest, AddBackslashParentAndFileName) {
    struct Case {
        QString path;
        QString with_slash;
        QString parent;
        QString name;
    };
    // Parent and name are split at the last "/". Without a slash both come back as the whole text,
    // so "file.tdf" is its own parent. After a trailing slash the name is empty and the parent is
    // the same folder without the slash, so climbing from "/opt/norvesta/bin/" to "/opt/norvesta"
    // takes two calls. AddBackslash adds "/" unless one is there, which turns empty text into "/",
    // the root.
    const Case cases[] = {
        {u"/home/user/data/file.tdf"_s, u"/home/user/data/file.tdf/"_s, u"/home/user/data"_s, u"file.tdf"_s},
        {u"/home/user/data"_s, u"/home/user/data/"_s, u"/home/user"_s, u"data"_s},
        {u"/home/user/data/"_s, u"/home/user/data/"_s, u"/home/user/data"_s, QString()},
        {u"file.tdf"_s, u"file.tdf/"_s, u"file.tdf"_s, u"file.tdf"_s},
        {u"/file.tdf"_s, u"/file.tdf/"_s, QString(), u"file.tdf"_s},
        {u"/"_s, u"/"_s, QString(), QString()},
        {QString(), u"/"_s, QString(), QString()},
        {u"経審/データ.tdf"_s, u"経審/データ.tdf/"_s, u"経審"_s, u"データ.tdf"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddBackslash(c.path), c.with_slash) << c.path.toStdString();
        EXPECT_EQ(GetParentPath(c.path), c.parent) << c.path.toStdString();
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path.toStdString();
    }
    // The parent of the program folder, as the settings use it for the default data folder.
    EXPECT_EQ(AddBackslash(GetParentPath(GetParentPath(u"/opt/norvesta/bin/"_s))), u"/opt/norvesta/"_s);
}

TEST(PathTextTest, TrimAtNul) {
    struct Case {
        QString text;
        QString expected;
    };
    // The _s literals keep their full length, embedded NULs included, so "/tmp/a\0garbage" arrives
    // as 14 characters and must come back as the first 6. A NUL in front leaves nothing.
    const Case cases[] = {
        {QString(), QString()},
        {u"C:/data"_s, u"C:/data"_s},
        {QString(u"/tmp/a\0garbage"_s), u"/tmp/a"_s},
        {QString(u"\0rest"_s), QString()},
        {QString(u"データ\0\0"_s), u"データ"_s},
    };
    // The size is printed because a NUL inside the text would be hard to see in the failure
    // message.
    for (const Case& c : cases)
        EXPECT_EQ(TrimAtNul(c.text), c.expected) << c.text.size();
}

TEST_F(FileUtilsTest, LongPathIsCanonicalAndAbsolute) {
    // Empty input succeeds with an empty string, whereas a missing file gives no value at all;
    // callers can tell the two apart.
    EXPECT_EQ(GetLongPath(QString()), QString());
    EXPECT_FALSE(GetLongPath(dir() + u"/missing.tdf"_s).has_value());

    // The scratch folder may itself lie behind a link, so the expected path is made canonical too.
    const QString canonicalFile = QFileInfo(file()).canonicalFilePath();
    EXPECT_EQ(GetLongPath(file()), canonicalFile);
    EXPECT_EQ(GetLongPath(dir() + u"/../dir/./file.tdf"_s), canonicalFile);

    const QString link = root.path() + u"/link.tdf"_s;
    ASSERT_TRUE(QFile::link(file(), link));
    EXPECT_EQ(GetLongPath(link), canonicalFile);

    // The current folder belongs to the whole process. It is put back before the result is
    // checked, and nothing between the change and the restore can leave the test early.
    const QString savedCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir()));
    const std::optional<QString> relative = GetLongPath(u"file.tdf"_s);
    QDir::setCurrent(savedCurrent);
    EXPECT_EQ(relative, canonicalFile);
}

TEST(TempFileTest, CreatesAFreshFileInTheTemporaryFolder) {
    // The call creates the file as well as naming it. No fixture cleans up here, so the test
    // removes each file itself.
    const QString first = GetTempFilePath(u".tdf"_s);
    const QString second = GetTempFilePath(u".tdf"_s);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);

    for (const QString& path : {first, second}) {
        const QFileInfo info(path);
        EXPECT_TRUE(info.isFile()) << path.toStdString();
        EXPECT_EQ(info.size(), 0);
        // Both sides are made canonical because the temporary folder can be reached through a
        // link.
        EXPECT_EQ(QFileInfo(info.absolutePath()).canonicalFilePath(),
                  QFileInfo(QDir::tempPath()).canonicalFilePath());
        EXPECT_TRUE(path.endsWith(u".tdf"_s)) << path.toStdString();
        EXPECT_FALSE(info.fileName().contains(u".tmp"_s, Qt::CaseInsensitive)) << path.toStdString();
        // Only its owner may read what goes through it.
        EXPECT_FALSE(info.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
        EXPECT_TRUE(QFile::remove(path));
    }

    // An empty suffix still yields a real file, and ".tmp" must not slip in as a substitute.
    const QString bare = GetTempFilePath(QString());
    ASSERT_FALSE(bare.isEmpty());
    EXPECT_TRUE(QFileInfo(bare).isFile());
    EXPECT_FALSE(QFileInfo(bare).fileName().contains(u".tmp"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(QFile::remove(bare));
}

TEST_F(FileUtilsTest, CreateFolderPathCreatesEveryMissingLevel) {
    const QString deep = dir() + u"/a/b/c"_s;
    // Without this the test could pass on levels that were already there.
    ASSERT_FALSE(PathExists(dir() + u"/a"_s));
    EXPECT_TRUE(CreateFolderPath(deep));
    EXPECT_TRUE(QFileInfo(dir() + u"/a"_s).isDir());
    EXPECT_TRUE(QFileInfo(dir() + u"/a/b"_s).isDir());
    EXPECT_TRUE(QFileInfo(deep).isDir());

    // Existing folders, a trailing slash and doubled slashes are all fine.
    EXPECT_TRUE(CreateFolderPath(deep));
    EXPECT_TRUE(CreateFolderPath(dir() + u"//x//y/"_s));
    EXPECT_TRUE(QFileInfo(dir() + u"/x/y"_s).isDir());
    EXPECT_TRUE(CreateFolderPath(u"/"_s));
    EXPECT_TRUE(CreateFolderPath(dir() + u"/Talisoデータ"_s));
    EXPECT_TRUE(QFileInfo(dir() + u"/Talisoデータ"_s).isDir());
}

TEST_F(FileUtilsTest, CreateFolderPathFailsForEmptyPathsAndFilesInTheWay) {
    EXPECT_FALSE(CreateFolderPath(QString()));
    // A file where a folder must go: the outer levels are made in order, then it stops.
    EXPECT_FALSE(CreateFolderPath(file() + u"/sub"_s));
    // Something already standing at the path counts as success only if it is a folder; the file
    // must also survive the attempt.
    EXPECT_FALSE(CreateFolderPath(file()));
    EXPECT_TRUE(QFileInfo(file()).isFile());
}

// The process information folder takes no new folders, whatever the rights of who asks (the
// administrator's too, which ignore a folder's permissions).
TEST_F(FileUtilsTest, CreateFolderPathFailsWhereALevelCannotBeMade) {
    // The process id keeps the name from clashing with a parallel run. The check below the call
    // shows that the outer level was not made either.
    const QString level = u"/proc/nv-locked-%1"_s.arg(QCoreApplication::applicationPid());
    EXPECT_FALSE(CreateFolderPath(level + u"/inner"_s));
    EXPECT_FALSE(QFileInfo(level).exists());
}

// Only a regular file is opened for reading; a pipe is refused at once rather than waited on,
// whatever its name says.
TEST_F(FileUtilsTest, OnlyRegularFilesAreOpenedForReading) {
    QFile opened;
    ASSERT_TRUE(OpenRegularFile(opened, file()));
    EXPECT_EQ(opened.readAll(), QByteArray("x"));
    EXPECT_TRUE(IsRegularFile(file()));

    const QString pipe = root.path() + u"/pipe.tsf"_s;
    // Opening a pipe for reading normally blocks until a writer appears, so the kind of file has
    // to be settled without such an open.
    test::FifoWatchdog watchdog(pipe);
    ASSERT_TRUE(watchdog.made());
    EXPECT_FALSE(IsRegularFile(pipe));
    // The QFile is still open on the regular file from the earlier call. A refusal must leave it
    // closed, or the caller could go on reading the previous file.
    EXPECT_FALSE(OpenRegularFile(opened, pipe));
    EXPECT_FALSE(opened.isOpen());
    watchdog.stop();
    EXPECT_FALSE(watchdog.fired());

    for (const QString& other : {dir(), root.path() + u"/none.tdf"_s, QString()}) {
        EXPECT_FALSE(IsRegularFile(other)) << other.toStdString();
        EXPECT_FALSE(OpenRegularFile(opened, other)) << other.toStdString();
    }
}

TEST_F(FileUtilsTest, SmallFilesAreReadWholeUpToTheirLimitAndNothingElseIsOpened) {
    const QString pipe = root.path() + u"/k0001.omd"_s;
    test::FifoWatchdog watchdog(pipe);
    ASSERT_TRUE(watchdog.made());
    // Reading /dev/zero never reaches an end. The link to it must be refused while the link to a
    // regular file is read: the target decides, not the link.
    const QString zero = root.path() + u"/zero.html"_s;
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, zero));
    const QString linked = root.path() + u"/linked.jvt"_s;
    ASSERT_TRUE(QFile::link(file(), linked));
    const QString four = root.path() + u"/four.txt"_s;
    {
        QFile f(four);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abcd");
    }
    struct Case {
        QString path;
        qint64 limit;
        std::optional<QByteArray> bytes;
        SmallFileError error;
    };
    // The limit is inclusive: four bytes pass with limit 4 and are TooLarge with limit 3. Limit 0
    // means no bytes, not unlimited. A path that runs through a file counts as Missing, not as
    // NotRegular.
    const Case cases[] = {
        {file(), 100, QByteArray("x"), SmallFileError::None},
        {linked, 100, QByteArray("x"), SmallFileError::None},
        {four, 4, QByteArray("abcd"), SmallFileError::None},
        {four, 3, std::nullopt, SmallFileError::TooLarge},
        {four, 0, std::nullopt, SmallFileError::TooLarge},
        {pipe, 100, std::nullopt, SmallFileError::NotRegular},
        {zero, 1 << 20, std::nullopt, SmallFileError::NotRegular},
        {u"/dev/zero"_s, 1 << 20, std::nullopt, SmallFileError::NotRegular},
        {dir(), 100, std::nullopt, SmallFileError::NotRegular},
        {root.path() + u"/none.omd"_s, 100, std::nullopt, SmallFileError::Missing},
        {file() + u"/below"_s, 100, std::nullopt, SmallFileError::Missing},
        {QString(), 100, std::nullopt, SmallFileError::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " limit " + std::to_string(c.limit));
        const SmallFileRead read = ReadSmallFile(c.path, c.limit);
        EXPECT_EQ(read.bytes, c.bytes);
        EXPECT_EQ(read.error, c.error);
        // The message is empty exactly when there is no error, so callers may show it as it is.
        EXPECT_EQ(read.message().isEmpty(), c.error == SmallFileError::None);
    }
    watchdog.stop();
    EXPECT_FALSE(watchdog.fired());
}

TEST_F(FileUtilsTest, APathLongerThanTheSystemTakesExistsNowhere) {
    const QString tooLong = dir() + u'/' + QString(PATH_MAX, u'a');
    EXPECT_TRUE(PathTooLong(tooLong));
    EXPECT_FALSE(PathTooLong(file()));
    // Counted as the file system sees it: three bytes for each of these characters.
    EXPECT_TRUE(PathTooLong(u"/"_s + QString(PATH_MAX / 3 + 1, u'あ')));
    EXPECT_FALSE(PathExists(tooLong));
    EXPECT_FALSE(FileExists(tooLong));
    QFile opened;
    EXPECT_FALSE(OpenRegularFile(opened, tooLong));
}

TEST(PathTextTest, ElidePathKeepsStartAndEnd) {
    EXPECT_EQ(ElidePath(u"/data/a.tdf"_s), u"/data/a.tdf"_s);
    const QString longPath = u"/start/"_s + QString(1000, u'x') + u"/end.tdf"_s;
    // The 1015 characters shrink to 41: 20 from the start, the ellipsis, and 20 from the end.
    const QString shown = ElidePath(longPath, 41);
    EXPECT_EQ(shown.size(), 41);
    EXPECT_EQ(shown, u"/start/xxxxxxxxxxxxx…xxxxxxxxxxxx/end.tdf"_s);
    // A character outside the basic plane is never cut in two.
    const QString wide = QString(4, u'a') + QString::fromUcs4(U"😀😀😀😀😀😀😀😀😀😀");
    // The text has 24 units: four letters and ten pairs. Fifteen leaves seven a side, and a plain
    // cut there would split a pair both before and after the ellipsis.
    const QString elided = ElidePath(wide, 15);
    EXPECT_FALSE(elided.at(elided.indexOf(u'…') - 1).isHighSurrogate());
    EXPECT_TRUE(elided.isValidUtf16());
}

TEST(SpecialFolderTest, MapsTheFolderIdsOfThisPlatform) {
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::MyDocuments),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_FALSE(GetSpecialFolder(SpecialFolder::MyDocuments).isEmpty());
    EXPECT_TRUE(GetSpecialFolder(SpecialFolder::MyDocuments).startsWith(QDir::homePath()));

    // The folder the program folder sits in, without a trailing "/".
    const QString programFiles = GetSpecialFolder(SpecialFolder::ProgramFiles);
    // ".." is appended directly, so GetAppPath has to end in "/"; otherwise the canonical path
    // would come out empty.
    EXPECT_EQ(AddBackslash(programFiles), QFileInfo(GetAppPath() + u".."_s).canonicalFilePath() + u'/');
    EXPECT_FALSE(programFiles.endsWith(u'/'));

    // Folders that exist only on Windows give an empty string here, and so does the id 0.
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::WindowsFolder), QString());
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::SystemFolder), QString());
    EXPECT_EQ(GetSpecialFolder(0), QString());
}

} // namespace
} // namespace nv
