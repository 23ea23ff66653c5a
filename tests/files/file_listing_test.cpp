/*
 * Writes small company and simulation files to a temporary folder and checks what the listing
 * makes of them: which names appear, in what order, and with what kind, company and closing date.
 * ListDataFiles turns the folder into entries, and names() and find() pick them apart for the
 * checks. The tests without the fixture cover the kind tables, the folder fallback, a long file
 * and the sorting.
 */
#include "files/file_listing.h"

#include "support/tdf_builder.h"
#include "support/tsf_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;
using namespace nv::test;
using namespace Qt::StringLiterals;

namespace {

// The assertions leave only this function, but a fatal failure recorded during SetUp also keeps
// the test body from running. The destructor closes the file, so its bytes are on disk when the
// caller goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void setCompany(tdf::Builder& b, const QString& name, const QString& kana, const QString& closing) {
    b.set(u"KihonInfo.CompanyName[0]"_s, tdf::Value::jstr(name));
    b.set(u"KihonInfo.CompanyKana[0]"_s, tdf::Value::jstr(kana));
    b.set(u"KihonInfo.Dates[1]"_s, tdf::Value::jstr(closing));
}

// Gives a file two closing dates that a test can tell apart: `closing` goes into the basic
// information, `periodClosing` into the period dates. Without the second, as for d71.tdf, the
// period date keeps the builder's empty fill.
QByteArray companyFile(int major, int minor, const QString& name, const QString& closing,
                       const QString& periodClosing = {}) {
    tdf::Builder b(tdf::Builder::Fill::Empty);
    setCompany(b, name, name + u"カナ"_s, closing);
    if (!periodClosing.isEmpty())
        b.set(u"PeriodDates.EndDate[0]"_s, tdf::Value::jstr(periodClosing));
    tdf::FileShape shape;
    shape.major = major;
    shape.minor = minor;
    return tdf::BuildCompanyFile(b, shape);
}

// A simulation file of an older version: its header and basic information are all the listing
// reads of it.
QByteArray olderSimulationFile(int major, int minor, const QString& name) {
    tdf::Builder b(tdf::Builder::Fill::Empty);
    setCompany(b, name, u"キュウ"_s, u"平成15年3月31日"_s);
    b.header("TalisoQk", major, minor);
    b.record(tdf::layouts::KihonInfo, u"KihonInfo"_s);
    return b.bytes();
}

// The entry of `name`; a missing one fails the test and stands in as an empty entry, so that the
// checks after it read no null pointer.
const DataFileEntry& find(const std::vector<DataFileEntry>& entries, const QString& name) {
    // The result refers into `entries`, so it is valid only while that vector lives unchanged.
    for (const DataFileEntry& entry : entries) {
        if (entry.fileName == name)
            return entry;
    }
    ADD_FAILURE() << "no entry " << name.toStdString();
    // Static, because the returned reference must outlive the call.
    static const DataFileEntry missing;
    return missing;
}

// Keeps the order of the entries, so comparing the result checks the sorting as well as the
// selection.
QStringList names(const std::vector<DataFileEntry>& entries) {
    QStringList out;
    for (const DataFileEntry& entry : entries)
        out << entry.fileName;
    return out;
}

// A data folder of good, damaged, old and foreign files.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString at = dir.path() + u'/';
        // Heisei 18 is 2006 and Heisei 19 is 2007, so the year listed tells which of the two dates
        // was read.
        writeFile(at + u"b93.tdf"_s,
                  companyFile(9, 3, u"株式会社九三"_s, u"平成18年03月31日"_s, u"平成19年3月31日"_s));
        writeFile(at + u"a85.TDF"_s,
                  companyFile(8, 5, u"八五建設"_s, u"平成10年1月1日"_s, u"平成18年6月30日"_s));
        // 8.6 keeps the closing date of the basic information.
        writeFile(at + u"c86.tdf"_s,
                  companyFile(8, 6, u"八六工業"_s, u"平成17年9月30日"_s, u"平成19年3月31日"_s));
        writeFile(at + u"d71.tdf"_s, companyFile(7, 1, u"七一組"_s, u"未定"_s));
        // The header passes the probe but the file ends inside the basic information.
        const QByteArray good = companyFile(9, 0, u"壊れ建設"_s, u"平成18年03月31日"_s);
        writeFile(at + u"e_damaged.tdf"_s, good.left(40));
        // Foreign and refused files.
        writeFile(at + u"f_text.tdf"_s, "this is not a data file at all, just some text\n");
        writeFile(at + u"g_empty.tdf"_s, QByteArray());
        writeFile(at + u"h_old.tdf"_s, companyFile(8, 4, u"x"_s, u"x"_s));
        tdf::Builder old(tdf::Builder::Fill::Empty);
        // Major version 2 has the format code 2, while the kinds of the open dialog begin at code
        // 5.
        old.header("TalisoCeravit", 2, 0);
        writeFile(at + u"i_major2.tdf"_s, old.bytes());
        writeFile(at + u"j_newer.tdf"_s, companyFile(9, 9, u"x"_s, u"x"_s));
        writeFile(at + u"k_company.tsf"_s, good); // a company file renamed
        tdf::Builder sim(tdf::Builder::Fill::Empty);
        setCompany(sim, u"シミュ建設"_s, u"シミュケンセツ"_s, u"令和2年3月31日"_s);
        writeFile(at + u"l_sim.tsf"_s, tsf::BuildSimulationFile(sim, tsf::TsfShape{}));
        writeFile(at + u"m_sim2002.tsf"_s, olderSimulationFile(5, 0, u"古い会社"_s));
        writeFile(at + u"n_sim2004.tsf"_s, olderSimulationFile(7, 0, u"二〇〇四会社"_s));
        writeFile(at + u"notes.txt"_s, "x");
        // A folder with a data file's extension must not be listed as a file.
        ASSERT_TRUE(QDir(at).mkdir(u"o_folder.tdf"_s));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DataFolder, OpenListsCompanyFilesAndCurrentSimulationFilesByName) {
    const std::vector<DataFileEntry> entries = ListDataFiles(dir.path(), ListingPurpose::Open);
    // h_old (8.4) is a known company format too.
    EXPECT_EQ(names(entries), QStringList({u"a85.TDF"_s, u"b93.tdf"_s, u"c86.tdf"_s, u"d71.tdf"_s,
                                           u"e_damaged.tdf"_s, u"h_old.tdf"_s, u"l_sim.tsf"_s}));

    const DataFileEntry& b93 = find(entries, u"b93.tdf"_s);
    EXPECT_EQ(b93.kindText, u"計算2006形式"_s);
    EXPECT_EQ(b93.iconKey, u"c2006"_s);
    EXPECT_EQ(b93.companyName, u"株式会社九三"_s);
    EXPECT_EQ(b93.companyKana, u"株式会社九三カナ"_s);
    EXPECT_EQ(b93.closingDate, u"2007/03/31"_s); // the base period's, not the basic information's
    EXPECT_TRUE(b93.readable);

    // Version 8.5 takes the period date, Heisei 18 or 2006; the basic information would have given
    // 1998.
    EXPECT_EQ(find(entries, u"a85.TDF"_s).closingDate, u"2006/06/30"_s);
    // Version 8.6 takes the basic information, Heisei 17 or 2005, although a period date of 2007
    // is stored as well.
    EXPECT_EQ(find(entries, u"c86.tdf"_s).closingDate, u"2005/09/30"_s);

    const DataFileEntry& d71 = find(entries, u"d71.tdf"_s);
    EXPECT_EQ(d71.kindText, u"計算2004形式"_s);
    EXPECT_EQ(d71.iconKey, u"c2004"_s);
    EXPECT_EQ(d71.companyName, u"七一組"_s);
    EXPECT_EQ(d71.closingDate, QString()); // "未定" is not a date

    const DataFileEntry& damaged = find(entries, u"e_damaged.tdf"_s);
    EXPECT_FALSE(damaged.readable);
    EXPECT_EQ(damaged.kindText, u"計算2006形式"_s);
    EXPECT_TRUE(damaged.companyName.isEmpty());
    EXPECT_TRUE(damaged.closingDate.isEmpty());

    const DataFileEntry& sim = find(entries, u"l_sim.tsf"_s);
    EXPECT_EQ(sim.kindText, u"シミュレーション結果2006形式"_s);
    EXPECT_EQ(sim.iconKey, u"tsf2006"_s);
    EXPECT_EQ(sim.companyName, u"シミュ建設"_s);
    EXPECT_EQ(sim.closingDate, u"2020/03/31"_s);

    // The expected time is taken from the file itself, since it depends on when SetUp wrote the
    // file.
    const QDateTime modified = QFileInfo(dir.path() + u"/b93.tdf"_s).lastModified();
    EXPECT_EQ(ListColumnText(b93, ListColumn::Modified), modified.toString(u"yyyy/MM/dd HH:mm"_s));
}

TEST_F(DataFolder, SaveListsEverySimulationFileAndReadsTheCompanyOfNewerOnes) {
    const std::vector<DataFileEntry> entries = ListDataFiles(dir.path(), ListingPurpose::Save);
    EXPECT_EQ(names(entries), QStringList({u"l_sim.tsf"_s, u"m_sim2002.tsf"_s, u"n_sim2004.tsf"_s}));
    const DataFileEntry& old = find(entries, u"m_sim2002.tsf"_s);
    EXPECT_EQ(old.kindText, u"シミュレーション結果2002形式"_s);
    EXPECT_EQ(old.iconKey, u"tsf2003"_s);
    // The file does hold a company name; for version 5.0 the listing leaves it out.
    EXPECT_TRUE(old.companyName.isEmpty());
    const DataFileEntry& newer = find(entries, u"n_sim2004.tsf"_s);
    EXPECT_EQ(newer.kindText, u"シミュレーション結果2004形式"_s);
    EXPECT_EQ(newer.companyName, u"二〇〇四会社"_s);
    EXPECT_EQ(newer.closingDate, u"2003/03/31"_s);
}

TEST(FileListing, BasicInformationLongerThanTheFirstReadIsStillRead) {
    QTemporaryDir dir;
    tdf::Builder b(tdf::Builder::Fill::Empty);
    setCompany(b, u"長い会社"_s, u"ナガイ"_s, u"平成18年3月31日"_s);
    // Long free texts after the company name push the period dates far into the file.
    const QByteArray longText(60000, 'x');
    // A text's length is a 16-bit count, so a single text cannot pass 65535 bytes. Six of 60000
    // make 360000 bytes, more than the 307200 demanded below.
    for (int i = 0; i < 6; ++i)
        b.set(u"KihonInfo.m17[%1]"_s.arg(i), tdf::Value::str(longText));
    b.set(u"PeriodDates.EndDate[0]"_s, tdf::Value::jstr(u"平成19年3月31日"_s));
    const QByteArray bytes = BuildCompanyFile(b, tdf::FileShape{});
    // Guards the premise of the test: if the period dates lay near the start of the file, the
    // checks below would pass without proving anything about long files. The offset is asked for
    // after the build, which lays the record down.
    ASSERT_GT(b.offsetOf(u"PeriodDates"_s), 300 * 1024);
    writeFile(dir.path() + u"/long.tdf"_s, bytes);
    const std::vector<DataFileEntry> entries = ListDataFiles(dir.path(), ListingPurpose::Open);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_TRUE(entries[0].readable);
    EXPECT_EQ(entries[0].companyName, u"長い会社"_s);
    EXPECT_EQ(entries[0].closingDate, u"2007/03/31"_s);
}

TEST(FileListing, KindTablesOfTheTwoDialogs) {
    // Runs past both ends of the tables: from 0, the code the probes give for a refused file, to
    // 20, beyond the last company format 17.
    for (int code = 0; code <= 20; ++code) {
        const auto open = ListedTdfKind(code, ListingPurpose::Open);
        EXPECT_EQ(open.has_value(), code >= 5 && code <= 17) << code;
        EXPECT_FALSE(ListedTdfKind(code, ListingPurpose::Save).has_value()) << code;
        EXPECT_EQ(ListedTsfKind(code, ListingPurpose::Open).has_value(), code == 7) << code;
        EXPECT_EQ(ListedTsfKind(code, ListingPurpose::Save).has_value(), code >= 1 && code <= 7) << code;
    }
    // Codes 12, 13 and 17 belong to versions 8.5, 8.6 and 9.3. value() throws on a missing kind,
    // which fails the test.
    EXPECT_TRUE(ListedTdfKind(12, ListingPurpose::Open).value().readsPeriodDates);
    EXPECT_TRUE(ListedTdfKind(17, ListingPurpose::Open).value().readsPeriodDates);
    EXPECT_FALSE(ListedTdfKind(13, ListingPurpose::Open).value().readsPeriodDates);
}

TEST(FileListing, EmptyOrMissingFolderListsNothing) {
    QTemporaryDir dir;
    EXPECT_TRUE(ListDataFiles(dir.path(), ListingPurpose::Open).empty());
    EXPECT_TRUE(ListDataFiles(dir.path() + u"/missing"_s, ListingPurpose::Open).empty());
    // QDir takes an empty path for the current directory; here it must still give no entries.
    EXPECT_TRUE(ListDataFiles(QString(), ListingPurpose::Save).empty());
}

TEST(FileListing, FolderFallsBackToTheParentOfTheProgramFolder) {
    QTemporaryDir dir;
    EXPECT_EQ(ListingFolder(dir.path() + u'/'), dir.path());
    const QString fallback = ListingFolder(dir.path() + u"/missing/"_s);
    // Only the properties of the fallback are checked, since its path depends on the machine. The
    // null string at the end must lead to the same folder.
    EXPECT_FALSE(fallback.isEmpty());
    EXPECT_FALSE(fallback.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(fallback).isDir());
    EXPECT_EQ(ListingFolder(QString()), fallback);
}

TEST(FileListing, SortsByAColumnAsTextEitherWay) {
    std::vector<DataFileEntry> entries(3);
    entries[0].fileName = u"b.tdf"_s;
    entries[0].companyName = u"いろは"_s;
    entries[1].fileName = u"A.tdf"_s;
    entries[1].companyName = u"あいう"_s;
    entries[2].fileName = u"c.tdf"_s;
    entries[2].companyName = u"うえお"_s;
    SortDataFiles(entries, ListColumn::FileName, true);
    EXPECT_EQ(names(entries), QStringList({u"A.tdf"_s, u"b.tdf"_s, u"c.tdf"_s}));
    // Descending by company gives うえお, いろは, あいう, which are the files c, b and A.
    SortDataFiles(entries, ListColumn::Company, false);
    EXPECT_EQ(names(entries), QStringList({u"c.tdf"_s, u"b.tdf"_s, u"A.tdf"_s}));
}
