// The probes of company data files and simulation files: the version tables, the checks in
// their order, and which message the user sees.

#include "files/file_probe.h"
#include "platform/app_info.h"
#include "platform/message_service.h"
#include "support/fifo_watchdog.h"
#include "support/recording_message_service.h"
#include "support/tdf_builder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

enum class Says { Nothing, Unknown, Newer };

struct VersionCase {
    int major;
    int minor;
    int code;
    Says says;
};

QString messageOf(Says says) {
    switch (says) {
    case Says::Unknown:
        return u"このファイルは、ファイルバージョンが不明なため読み込めません。"_s;
    case Says::Newer:
        return u"このファイルは、現在使用しているシステムより新しいシステムで作成されています。読み込むには最新システムにアップデートする必要があります。"_s;
    case Says::Nothing:
        break;
    }
    return {};
}

class ProbeFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString withHeader(const QString& name, const QByteArray& word, int major, int minor) {
        test::tdf::Builder b;
        b.header(word, major, minor);
        b.raw(QByteArray(64, '\0'));
        return write(name, b.bytes());
    }
};

} // namespace

TEST(ProbeTables, CompanyFileVersions) {
    const VersionCase cases[] = {
        {0, 5, 1, Says::Nothing},  {1, -3, 1, Says::Nothing},  {2, 9, 2, Says::Nothing},
        {3, 0, 0, Says::Unknown},  {4, 1, 0, Says::Unknown},   {5, 0, 3, Says::Nothing},
        {5, -1, 3, Says::Nothing}, {5, 1, 0, Says::Unknown},   {6, 0, 4, Says::Nothing},
        {6, 2, 0, Says::Unknown},  {7, 0, 5, Says::Nothing},   {7, 1, 6, Says::Nothing},
        {7, 2, 0, Says::Unknown},  {7, -1, 0, Says::Unknown},  {8, 0, 7, Says::Nothing},
        {8, 4, 11, Says::Nothing}, {8, 5, 12, Says::Nothing},  {8, 6, 13, Says::Nothing},
        {8, 7, 0, Says::Newer},    {8, -1, 0, Says::Unknown},  {9, 0, 14, Says::Nothing},
        {9, 3, 17, Says::Nothing}, {9, 4, 0, Says::Newer},     {9, -2, 0, Says::Unknown},
        {10, 0, 0, Says::Newer},   {32767, 0, 0, Says::Newer}, {-1, 0, 0, Says::Unknown},
    };
    for (const VersionCase& c : cases) {
        const ProbeResult r = TdfFormatOf(c.major, c.minor);
        EXPECT_EQ(r.code, c.code) << c.major << "." << c.minor;
        EXPECT_EQ(r.message, messageOf(c.says)) << c.major << "." << c.minor;
    }
}

TEST(ProbeTables, SimulationFileVersions) {
    const VersionCase cases[] = {
        {8, 6, 7, Says::Nothing}, {8, 5, 0, Says::Unknown},  {8, 0, 0, Says::Unknown},
        {8, 7, 0, Says::Newer},   {9, 0, 0, Says::Newer},    {7, 1, 6, Says::Nothing},
        {0, 0, 1, Says::Nothing}, {3, 0, 0, Says::Unknown},  {4, 0, 0, Says::Unknown},
        {7, 3, 0, Says::Unknown}, {-4, 6, 0, Says::Unknown},
    };
    for (const VersionCase& c : cases) {
        const ProbeResult r = TsfFormatOf(c.major, c.minor);
        EXPECT_EQ(r.code, c.code) << c.major << "." << c.minor;
        EXPECT_EQ(r.message, messageOf(c.says)) << c.major << "." << c.minor;
    }
}

TEST_F(ProbeFiles, ExtensionIsTestedFirstWithLetterCaseIgnored) {
    const QString upper = withHeader(u"A.TDF"_s, "Taliso", 9, 3);
    EXPECT_EQ(CheckTdfFile(upper, false), 17);
    const QString further = withHeader(u"a.tdf.bak"_s, "Taliso", 9, 3);
    EXPECT_EQ(CheckTdfFile(further, false), 0);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"'"_s + further + u"' はセラヴィットファイルではありません。"_s);
    EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
    EXPECT_EQ(messages.last().title, ProgramTitle());
}

TEST_F(ProbeFiles, FamilyWordIsItsFirstSixCharactersInAnyCase) {
    EXPECT_EQ(CheckTdfFile(withHeader(u"l.tdf"_s, "talisoXYZ", 9, 3), false), 17);
    EXPECT_EQ(messages.count(), 0U);
    const QString newer = withHeader(u"n.tdf"_s, "talisoXYZ", 9, 4);
    EXPECT_EQ(CheckTdfFile(newer, true), 0);
    EXPECT_EQ(messages.count(), 0U);
    EXPECT_EQ(CheckTdfFile(newer, false), 0);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, messageOf(Says::Newer));

    const QString foreign = withHeader(u"f.tdf"_s, "Talis", 9, 3);
    EXPECT_EQ(CheckTdfFile(foreign, false), 0);
    EXPECT_EQ(messages.last().text, u"'"_s + foreign + u"' はセラヴィットファイルではありません。"_s);
}

TEST_F(ProbeFiles, SameVersionGivesTheCodeOfEachProbe) {
    EXPECT_EQ(CheckTdfFile(withHeader(u"s.tdf"_s, "TalisoCeravit", 8, 6), true), 13);
    EXPECT_EQ(CheckTsfFile(withHeader(u"s.tsf"_s, "TalisoQk", 8, 6), true), 7);
    // A simulation file is no company data file, whatever its header.
    EXPECT_EQ(CheckTdfFile(dir.filePath(u"s.tsf"_s), true), 0);
}

// A company data file renamed to ".tsf", or a simulation file renamed to ".tdf", is told apart
// by the family word of its header and refused as the wrong kind of file.
TEST_F(ProbeFiles, FileRenamedToTheOtherKindIsRefusedAsTheWrongKind) {
    enum class Probe { Tdf, Tsf };
    struct Case {
        const char* name;
        Probe probe;
        const char* word;
        int major;
        int minor;
        int code;
        bool wrongKind; // else no message
    };
    const Case cases[] = {
        {"sim.tdf", Probe::Tdf, "TalisoQk", 8, 6, 0, true},
        {"sim-lower.tdf", Probe::Tdf, "talisoqk", 8, 6, 0, true},
        {"company93.tsf", Probe::Tsf, "TalisoCeravit", 9, 3, 0, true},
        {"company86.tsf", Probe::Tsf, "TalisoCeravit", 8, 6, 0, true},
        {"company85.tsf", Probe::Tsf, "TalisoCeravit", 8, 5, 0, true},
        // Before 8.x the simulation word is not known to be there: the version table decides.
        {"company71.tsf", Probe::Tsf, "TalisoCeravit", 7, 1, 6, false},
        {"sim-longer-word.tsf", Probe::Tsf, "TalisoQkX", 8, 6, 0, true},
        {"company-word-prefix.tdf", Probe::Tdf, "TalisoQkX", 9, 3, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const QString path = withHeader(QString::fromLatin1(c.name), c.word, c.major, c.minor);
        const bool tdf = c.probe == Probe::Tdf;
        EXPECT_EQ(tdf ? CheckTdfFile(path, false) : CheckTsfFile(path, false), c.code);
        if (!c.wrongKind) {
            EXPECT_EQ(messages.count(), 0U);
            continue;
        }
        ASSERT_EQ(messages.count(), 1U);
        EXPECT_EQ(messages.last().text,
                  tdf ? u"'"_s + path + u"' はセラヴィットファイルではありません。"_s
                      : u"'"_s + path + u"' はシミュレーション結果ファイルではありません。"_s);
        // Quietly (the file dialogs) the same answer without a box.
        messages.clear();
        EXPECT_EQ(tdf ? CheckTdfFile(path, true) : CheckTsfFile(path, true), 0);
        EXPECT_EQ(messages.count(), 0U);
    }
}

TEST_F(ProbeFiles, RefusalsThatUsedToBeSilentNowSayWhy) {
    for (const QString& name : {u"m3.tdf"_s, u"m3.tsf"_s}) {
        messages.clear();
        const QString path = withHeader(name, "Taliso", 3, 0);
        const int code = name.endsWith(u"tdf"_s) ? CheckTdfFile(path, false) : CheckTsfFile(path, false);
        EXPECT_EQ(code, 0);
        ASSERT_EQ(messages.count(), 1U) << name.toStdString();
        EXPECT_EQ(messages.last().text, messageOf(Says::Unknown));
    }
    messages.clear();
    EXPECT_EQ(CheckTdfFile(withHeader(u"neg.tdf"_s, "Taliso", 7, -1), false), 0);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, messageOf(Says::Unknown));
    // Quiet probes (the file dialogs) stay quiet.
    messages.clear();
    EXPECT_EQ(CheckTdfFile(dir.filePath(u"m3.tdf"_s), true), 0);
    EXPECT_EQ(messages.count(), 0U);
}

TEST_F(ProbeFiles, MissingFileAndFilesThatCannotBeRead) {
    const QString missing = dir.filePath(u"gone.tdf"_s);
    EXPECT_EQ(CheckTdfFile(missing, true), 0);
    EXPECT_EQ(messages.count(), 0U);
    EXPECT_EQ(CheckTdfFile(missing, false), 0);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, missing + u"が見つかりません。"_s);

    messages.clear();
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.tdf"_s));
    const QString folder = dir.filePath(u"folder.tdf"_s);
    EXPECT_EQ(CheckTdfFile(folder, true), 0);
    EXPECT_EQ(messages.count(), 0U);
    EXPECT_EQ(CheckTdfFile(folder, false), 0);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text,
              u"'"_s + folder + u"' は、フォルダーやパイプなどの通常のファイルでないため開けません。"_s);

    // Too short for a header (or a count that runs past the end): not one of our files.
    messages.clear();
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray::fromHex("0600"), QByteArray::fromHex("ffff5461")}) {
        const QString shortFile = write(u"short.tdf"_s, bytes);
        EXPECT_EQ(CheckTdfFile(shortFile, false), 0);
        EXPECT_EQ(messages.last().text, u"'"_s + shortFile + u"' はセラヴィットファイルではありません。"_s);
    }
}

TEST_F(ProbeFiles, SimulationFileMessages) {
    const QString foreign = withHeader(u"w.tsf"_s, "Other!", 8, 6);
    EXPECT_EQ(CheckTsfFile(foreign, true), 0);
    EXPECT_EQ(messages.count(), 0U);
    EXPECT_EQ(CheckTsfFile(foreign, false), 0);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, foreign + u"はTalisoデータファイルではありません。"_s);

    messages.clear();
    const QString text = withHeader(u"w.txt"_s, "TalisoQk", 8, 6);
    EXPECT_EQ(CheckTsfFile(text, false), 0);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"'"_s + text + u"' はシミュレーション結果ファイルではありません。"_s);

    // Older simulation files are returned as such; the open command refuses them.
    messages.clear();
    EXPECT_EQ(CheckTsfFile(withHeader(u"old.tsf"_s, "TalisoQk", 7, 1), false), 6);
    EXPECT_EQ(messages.count(), 0U);
}

TEST(ProbeHeader, HeaderIsCountedWordAndTwoVersions) {
    test::tdf::Builder b;
    b.header("TalisoQk", 8, 6);
    const auto header = ReadFileVersion(b.bytes());
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->FileKind, u"TalisoQk"_s);
    EXPECT_EQ(header->MajorVersion, 8);
    EXPECT_EQ(header->MinorVersion, 6);
    EXPECT_EQ(b.bytes(), QByteArray::fromHex("0800") + "TalisoQk" + QByteArray::fromHex("08000600"));
    EXPECT_FALSE(ReadFileVersion(b.bytes().left(b.size() - 1)).has_value());
}

// A pipe, a device or a socket under a data file's name is no data file: opening one used to wait
// for a writer that never comes, and the program with it.
TEST_F(ProbeFiles, APipeUnderADataFileNameIsRefusedWithoutWaiting) {
    for (const QString& name : {u"pipe.tdf"_s, u"pipe.tsf"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        test::FifoWatchdog watchdog(path);
        ASSERT_TRUE(watchdog.made());
        messages.clear();
        const int code = name.endsWith(u".tdf"_s) ? CheckTdfFile(path, false) : CheckTsfFile(path, false);
        watchdog.stop();
        EXPECT_FALSE(watchdog.fired()) << "the probe waited on the pipe";
        EXPECT_EQ(code, 0);
        ASSERT_EQ(messages.count(), 1U);
        EXPECT_EQ(messages.last().text,
                  u"'"_s + path + u"' は、フォルダーやパイプなどの通常のファイルでないため開けません。"_s);
        QFile::remove(path);
    }
    // A device behind a link with the right name: endless zeros are not a header, and the message
    // says why it is refused.
    const QString device = dir.filePath(u"zero.tdf"_s);
    if (QFile::link(u"/dev/zero"_s, device)) {
        EXPECT_EQ(ProbeTdfFile(device).message, FileMessages::NotRegularFile(device));
    }
}

// A path longer than the system takes names nothing: refused as not found before any look-up,
// and the message shows a path of a length a person can read.
TEST_F(ProbeFiles, APathLongerThanTheSystemTakesIsNotFoundAndShownShortened) {
    const QString longPath = u"/"_s + QString(1 << 20, u'a') + u".tdf"_s;
    for (const ProbeResult& result :
         {ProbeTdfFile(longPath), ProbeTsfFile(longPath.chopped(4) + u".tsf"_s)}) {
        EXPECT_EQ(result.code, 0);
        EXPECT_TRUE(result.message.endsWith(u"が見つかりません。"_s))
            << result.message.left(80).toStdString();
        EXPECT_LT(result.message.size(), 200);
        EXPECT_TRUE(result.message.startsWith(u"/aaaa"_s));
        EXPECT_TRUE(result.message.contains(u'…'));
    }
    // A path just within the limit is still looked up as usual.
    const QString withinLimit = dir.filePath(QString(200, u'b') + u".tdf"_s);
    EXPECT_EQ(ProbeTdfFile(withinLimit).message, FileMessages::NotFound(withinLimit));
}
