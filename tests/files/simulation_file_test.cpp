// The simulation file: the header and probe of a saved file, atomic saving, the round trip of the
// company data and of the whole working state, a fixture written from the documented
// layout, and damaged files that must leave the open model as it was.

#include "files/company_file_loader.h"
#include "files/file_probe.h"
#include "files/record_io.h"
#include "files/simulation_file.h"
#include "files/tdf_reader_85.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "platform/message_service.h"
#include "support/fifo_watchdog.h"
#include "support/recording_message_service.h"
#include "support/tdf_builder.h"
#include "support/tdf_compare.h"
#include "support/tdf_values.h"
#include "support/tsf_builder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>

using namespace nv;
using namespace nv::test;
using namespace Qt::StringLiterals;
using tdf::Builder;
using tdf::Kind;
using tdf::Value;

namespace {

// ---------------------------------------------------------------------------------------------
// The program state that a simulation file carries, held as the program holds it.

struct Model {
    // Each part exists from construction on, so save and load can dereference the pointers without
    // a check, and a new Model is already a complete state that can be written.
    std::unique_ptr<CompanyData> data = std::make_unique<CompanyData>();
    std::unique_ptr<WorkingData> work = std::make_unique<WorkingData>();
    ZeigakuSheetData sheet;
    std::unique_ptr<SimulationState> sim = std::make_unique<SimulationState>();
    QString rireki;
    FileVersionData version;
    std::int32_t trailer = 0;

    // The version is passed along to be updated: a model opened with the header of a company file
    // holds TsfFileVersion() once it has been saved.
    bool save(const QString& path) {
        return SaveTsfFile(path, *data, *work, sheet, *sim, rireki, version, trailer);
    }
    bool load(const QString& path) {
        return LoadTsfFile(path, *data, *work, sheet, *sim, rireki, version, trailer);
    }
    // Everything the file stores, in the program's encoding.
    QByteArray encoded() const {
        RecordWriter writer;
        // WriteTsf takes no version, so these bytes say nothing about the model's own version
        // member, and ModelImage has to keep that one separately. The check is a non-fatal one
        // because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(WriteTsf(writer, *data, *work, sheet, *sim, rireki, trailer));
        return writer.bytes();
    }
};

// Everything a load may touch, for checking that a failed load touched nothing.
struct ModelImage {
    // The encoding covers whatever the file stores. The other members add state that lies outside
    // it, such as Summary and the reset flags, or repeat a part so that it is compared directly.
    QByteArray stored;
    QByteArray summary;
    std::int32_t shinZaimuFlag = 0;
    QString rireki;
    FileVersionData version;
    std::int32_t trailer = 0;
    bool history = false;
    bool kojiSelReset = false;
    bool koteiReset = false;
    std::size_t rosterPages = 0;

    // Everything is copied out by value, so the image stays as it was while the model goes through
    // a load. The roster is counted by its real size because loading adds a spare page that
    // GijyutuListPages does not count.
    explicit ModelImage(const Model& m)
        : stored(m.encoded()), summary(encodedGrid(m.work->Summary)),
          shinZaimuFlag(m.data->ShinZaimuFlags[0]), rireki(m.rireki), version(m.version), trailer(m.trailer),
          history(m.sim->SimHistoryExists), kojiSelReset(m.sim->KojiSelGyosyuReset),
          koteiReset(m.sim->KoteiAssetReset), rosterPages(m.work->GijyutuList.size()) {}

    // Summary is not part of the simulation file, so it needs an encoding of its own to be
    // compared as bytes.
    template <class G> static QByteArray encodedGrid(const G& grid) {
        RecordWriter writer;
        writer(grid);
        return writer.bytes();
    }
    // The defaulted comparison takes in each member, so a member added to this struct is compared
    // at once, but it must also be filled in the constructor to mean anything.
    friend bool operator==(const ModelImage&, const ModelImage&) = default;
};

// Two values count as the same here when the file would store them alike. This needs nothing from
// the record beyond what the writer already uses.
template <class T> QByteArray enc(const T& value) {
    RecordWriter writer;
    writer(value);
    return writer.bytes();
}

// Entries are written back to back without a count, so an empty list gives empty bytes. The counts
// that belong to the lists are compared on their own.
template <class T> QByteArray encList(const std::vector<T>& list) {
    RecordWriter writer;
    for (const T& entry : list)
        writer(entry);
    return writer.bytes();
}

// Compares the parts rather than the numeric value: 1 held as mantissa 1 with scale 0 differs from
// 1 held as mantissa 10 with scale 1. A round trip has to preserve the scale too.
bool sameDecimal(const Decimal& a, const Decimal& b) {
    return a.mantissa() == b.mantissa() && a.scale() == b.scale() && a.isNegative() == b.isNegative();
}

// U+3000 is where the CJK punctuation starts, with kana and kanji above it. A message in plain
// Latin letters, or an empty one, gives false.
bool hasJapanese(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x3000)
            return true;
    }
    return false;
}

// Every record that the file stores, compared one by one.
void expectSameCompanyRecords(const CompanyData& a, const CompanyData& b) {
// The member's name is turned into text for the failure output. Comparing inside EXPECT_TRUE keeps
// a mismatch from printing whole records as bytes.
#define NV_SAME(member) EXPECT_TRUE(enc(a.member) == enc(b.member)) << #member
#define NV_SAME_LIST(member) EXPECT_TRUE(encList(a.member) == encList(b.member)) << #member
    NV_SAME(KihonInfo);
    NV_SAME(PeriodDates);
    NV_SAME(KihonTexts);
    NV_SAME(KihonCodes);
    // The register is compared in list order. This holds after a round trip when the saved model's
    // ShokuinOrder is the plain index order; a reversed order has a test of its own.
    NV_SAME_LIST(ShokuinList);
    NV_SAME(ShokuinListCount);
    NV_SAME(ZaimuLineFlags);
    NV_SAME(HojinZaimu);
    NV_SAME(KojinZaimu);
    NV_SAME(ZaimuNotes);
    NV_SAME(PeriodInfo);
    NV_SAME(AgencyInfo);
    NV_SAME(ShinsaRecord);
    NV_SAME(BunsekiRecord);
    NV_SAME(ShinsaRecordFlag);
    NV_SAME(GijyutuPages);
    NV_SAME(GijyutuRecord);
    NV_SAME(ZaimuDetailTable);
    NV_SAME(ZaimuDetailGroups);
    NV_SAME(ZaimuDetailTable101);
    NV_SAME(KojinDetailTableBS);
    NV_SAME(KojinDetailTablePL);
    NV_SAME(GenkaDetail);
    NV_SAME(HankanTransferTable);
    NV_SAME(RiekiDetailValues);
    NV_SAME(KengyoDetail);
    NV_SAME(OtherLineHojin);
    NV_SAME(OtherLineKojin);
    NV_SAME(StoredSettings);
    NV_SAME(StoredBytes42);
    NV_SAME(ShinsaExtraItems);
    NV_SAME(StoredBytes44);
    NV_SAME(GyosyuTexts);
    NV_SAME(ExtraEntries);
    NV_SAME(ShinsaAddition);
    NV_SAME(StoredBytes260);
    NV_SAME(CurPeriod);
    NV_SAME(YenMode);
    NV_SAME_LIST(TextList);
    NV_SAME(TextListCount);
    NV_SAME_LIST(GyosyuValueList);
    NV_SAME(GyosyuValueCount);
    NV_SAME(KihonRef);
#undef NV_SAME
#undef NV_SAME_LIST
}

// Distinct values of every kind in every member a walk lists.
struct Filler {
    // One counter runs through all overloads, so neighbouring members get different numbers and a
    // swap of two members shows.
    int n = 1;
    void operator()(Tagged& value) {
        // The counter picks the kind. 1 gives the 16-bit integer -1, 2 gives 2.5, 3 gives a text
        // ending in 3, 4 gives a currency value, and 5 gives a decimal with mantissa 6172835 and
        // scale 5, which is 61.72835. With 15 the decimal is negative, as 15 is divisible by 3.
        switch (n % 5) {
        case 0:
            value =
                Tagged(Decimal::fromParts(UInt128{static_cast<unsigned>(n)} * 1234567u, n % 7, n % 3 == 0));
            break;
        case 1:
            value = Tagged(static_cast<std::int16_t>(-n));
            break;
        case 2:
            value = Tagged(n * 1.25);
            break;
        case 3:
            value = Tagged(u"税額"_s + QString::number(n));
            break;
        default:
            value = Tagged::currency(n * 10001LL);
            break;
        }
        ++n;
    }
    void operator()(std::int16_t& value) { value = static_cast<std::int16_t>(-n++); }
    // Values start above 100000, beyond what 16 bits hold, so a member stored or read at the wrong
    // width does not come back whole.
    void operator()(std::int32_t& value) { value = 100000 + n++; }
    // Arrays are filled element by element through the same set of overloads, so an array of
    // arrays works as well. The element order decides the numbering.
    template <class T, std::size_t N> void operator()(std::array<T, N>& values) {
        for (T& value : values)
            (*this)(value);
    }
};

// A company as read from a 9.3 company file of the builder's pattern values.
void readPatternCompany(CompanyData& data, std::uint32_t seed, std::int32_t registerCount = 4) {
    Builder b(Builder::Fill::Pattern, seed);
    tdf::FileShape shape;
    shape.registerCount = registerCount;
    // The three roster records get different page counts, so a count applied to the wrong record
    // does not go unnoticed.
    shape.pages = {2, 1, 3};
    const QByteArray bytes = tdf::BuildCompanyFile(b, shape);
    const ReadResult read = ReadTdf90(bytes, 3, data);
    // A fatal assertion leaves this helper, not the test that called it, and it is allowed here
    // because the function returns void.
    ASSERT_TRUE(read.ok) << read.failedAt;
}

// A working state in which every member the file stores holds something of its own.
void fillWorkingState(Model& m) {
    WorkingData& w = *m.work;
    // Each mantissa needs more than 64 bits, so losing the high 32-bit part shows. The scale runs
    // through 0 to 28 and odd items are negative: item 3 has the high part 23758, scale 3 and a
    // minus sign.
    for (int i = 0; i < SummaryItemCount; ++i) {
        const UInt128 mantissa =
            (UInt128{static_cast<unsigned>(i) * 7919u + 1} << 64) | (0xFEDCBA9876543210ull + i);
        w.WorkSummary[static_cast<std::size_t>(i)] = Decimal::fromParts(mantissa, i % 29, i % 2 == 1);
    }
    // The slots take turns between four kinds: slot 0 is the decimal 0.5, slot 1 the integer
    // 100000, slot 2 the double 2/3 and slot 3 an empty value. Slot 4 starts again with 400.5.
    for (std::size_t s = 0; s < w.KojidakaAmount.size(); ++s) {
        switch (s % 4) {
        case 0:
            w.KojidakaAmount[s] = Tagged(Decimal::fromParts(s * 1000 + 5, 1, false));
            break;
        case 1:
            w.KojidakaAmount[s] = Tagged(static_cast<std::int32_t>(s * 100000));
            break;
        case 2:
            w.KojidakaAmount[s] = Tagged(static_cast<double>(s) / 3.0);
            break;
        default:
            w.KojidakaAmount[s] = Tagged();
            break;
        }
    }
    // The page count and the length of the list are separate members and have to agree before a
    // save. After loading, the list is one page longer than the count.
    w.GijyutuListPages = 3;
    w.GijyutuList.assign(3, GijyutuPage{});
    for (std::size_t p = 0; p < 3; ++p) {
        for (std::size_t l = 0; l < GijyutuLinesPerPage; ++l) {
            GijyutuLineData& line = w.GijyutuList[p][l];
            line.LineName = u"技術 太郎"_s + QString::number(p * 20 + l);
            line.LineMark = l % 3 == 1 ? u"+"_s : QString();
            for (std::size_t q = 0; q < line.LineQual.size(); ++q)
                line.LineQual[q] = static_cast<std::int16_t>(p * 100 + l * 5 + q);
            line.LineTrade = {static_cast<std::uint8_t>(l + 1), static_cast<std::uint8_t>(28 - l)};
        }
    }
    // The values include edges of their types: 255 fills a byte, 32767 is the largest 16-bit
    // integer, and 0.1F has no exact binary form, so it must come back bit for bit.
    w.WFukushi = {1, 2, 3, 0, 2, 1, 255};
    w.WSaigai = {1.5F, -2.25F, 300000.0F, 0.1F};
    w.WKeiri = {3, -1, 32767};
    w.WBosai = 1;
    for (std::size_t slot = 0; slot < GijyutuTrades; ++slot) {
        for (std::size_t c = 0; c < GijyutuClasses; ++c)
            w.GijyutuCount(slot, c) = static_cast<std::int32_t>(slot * 10 + c);
    }
    w.GijyutuClassCount = {7, 8, 9};
    // The four cells hold a decimal, a 16-bit integer, a text and a double, so each cell has to
    // keep its kind as well as its place.
    w.SummaryExtra(0, 0) = Tagged(Decimal(1000));
    w.SummaryExtra(0, 1) = Tagged(std::int16_t{2});
    w.SummaryExtra(1, 0) = Tagged(u"三"_s);
    w.SummaryExtra(1, 1) = Tagged(4.5);
    w.SyokuinCount = {120, 35};

    Filler fill;
    // The walk hands the members it lists to the filler one after the other. A member left out of
    // the walk would keep its default here, and this test data would not notice it.
    m.sheet.walk(fill);

    KojiSelSimSetData& kojiSel = m.sim->KojiSelSimSet;
    KoteiSimSetData& kotei = m.sim->KoteiSimSet;
    // One loop fills both sets, so SellFlag and the Asset rows must reach at least KojiSelWorks
    // entries. Work(2, 3) becomes 203 and Asset(2, 1) becomes 2002.
    for (std::size_t i = 0; i < KojiSelWorks; ++i) {
        kojiSel.WorkGyosyu[i] = static_cast<std::int16_t>(i * 11 + 1);
        for (std::size_t j = 0; j < KojiSelAmounts; ++j)
            kojiSel.Work(i, j) = Tagged(Decimal(static_cast<int>(i * 100 + j)));
        kotei.SellFlag[i] = i % 2 == 0 ? True16 : False16;
        for (std::size_t k = 0; k < KoteiAssetValues; ++k)
            kotei.Asset(i, k) = Tagged(static_cast<double>(i) * 1000.5 + static_cast<double>(k));
    }
    // The path contains kanji and kana, so the round trip also covers text that is not plain
    // ASCII.
    m.rireki = u"/home/利用者/履歴.txt"_s;
    m.trailer = 123456;
}

// ---------------------------------------------------------------------------------------------

class SimulationFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The order of these two members matters: scoped holds the address of messages, so messages
    // must be constructed before it and destroyed after it.
    RecordingMessageService messages;
    ScopedMessageService scoped{&messages};

    QString path(const QString& name) const { return dir.filePath(name); }

    static void writeFile(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A file that cannot be opened gives empty bytes, so a comparison with expected content fails
    // instead of stopping the test. An empty file looks the same to the caller.
    static QByteArray readFile(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }
    // The name is appended without a separator, which relies on GetWorkPath() ending in one. The
    // log lies in the work folder and not in the test's own temporary folder.
    static QString simulationLog() { return GetWorkPath() + u"simset.dat"_s; }
    static void createSimulationLog() {
        QFile log(simulationLog());
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("log");
    }

    // A model holding a pattern company and a filled working state.
    static std::unique_ptr<Model> filledModel(std::uint32_t seed = 7) {
        auto m = std::make_unique<Model>();
        readPatternCompany(*m->data, seed);
        fillWorkingState(*m);
        return m;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Saving

TEST_F(SimulationFileTest, SavedFileBeginsWithItsHeaderAndProbesAsCurrent) {
    Model m;
    m.version = FileVersionData{u"TalisoCeravit"_s, 9, 3}; // the header of the company file opened
    const QString file = path(u"saved.tsf"_s);
    ASSERT_TRUE(m.save(file));
    EXPECT_EQ(messages.count(), 0u);

    const QByteArray bytes = readFile(file);
    // The header is fourteen bytes: the length 8 as a little-endian 16-bit number, the eight
    // letters of the family word, then 8 and 6 as 16-bit numbers.
    EXPECT_EQ(bytes.left(14), QByteArray::fromHex("0800") + "TalisoQk" + QByteArray::fromHex("08000600"));
    EXPECT_EQ(m.version, TsfFileVersion());
    // The file must hold exactly what the writer produces in memory, with nothing added before or
    // after it.
    EXPECT_TRUE(bytes == m.encoded());

    EXPECT_EQ(CheckTsfFile(file, false), TsfFormatCurrent);
    EXPECT_EQ(CheckTdfFile(file, true), 0); // not a company file by its extension
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(SimulationFileTest, SavingOverALongerFileLeavesExactlyTheNewContent) {
    const QString file = path(u"long.tsf"_s);
    Model m;
    const QByteArray content = m.encoded();
    // The earlier file is three times as long and filled with one byte value. Writing over its
    // beginning without replacing the rest would leave a tail of those bytes.
    writeFile(file, QByteArray(content.size() * 3, '\x5A'));
    ASSERT_TRUE(m.save(file));
    EXPECT_EQ(QFileInfo(file).size(), content.size());
    EXPECT_TRUE(readFile(file) == content);
}

// A name as long as the file system takes (255 bytes) leaves no room for the marks of a save's
// temporary name: the save still goes through a temporary file in the same folder, whose name
// holds as much of the target's as fits, and a leftover of a cut-off save of such a file goes with
// its next save.
TEST_F(SimulationFileTest, ANameAsLongAsTheFileSystemTakesIsSaved) {
    const QString kanji = u"経営事項審査完成工事高技術職員評点"_s;
    // Builds a name of the wanted number of characters by repeating the source text. Each of these
    // kanji takes three bytes in UTF-8, which the byte counts below rest on.
    const auto kanjiName = [&](int count) {
        QString name;
        for (int i = 0; i < count; ++i)
            name += kanji.at(i % kanji.size());
        return name;
    };
    struct Case {
        QString name;
        qsizetype bytes;
    };
    // 82 kanji and ".tsf" make 82 * 3 + 4 = 250 bytes; 83 kanji and "ab.tsf" make 249 + 6 = 255,
    // exactly the limit.
    const Case cases[] = {
        {kanjiName(82) + u".tsf"_s, 250},
        {kanjiName(83) + u"ab.tsf"_s, 255},
    };
    const auto model = filledModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The counts hold when file names are encoded as UTF-8. With another encoding the cases
        // would not reach the limit, so the test stops here.
        ASSERT_EQ(QFile::encodeName(c.name).size(), c.bytes);
        const QString file = path(c.name);
        // The file system takes the name.
        writeFile(file, "an earlier file");
        ASSERT_TRUE(QFileInfo(file).isFile());
        // A save of this file cut off earlier: its temporary name holds the first 77 kanji.
        const QString killed = path(u'.' + kanjiName(77) + u".norvesta-save-KiLlEd"_s);
        // This name takes 1 byte for the dot, 231 for the kanji and 21 for the mark with its six
        // letters, together 253. One more kanji would make 256, over the limit of 255.
        writeFile(killed, "half a save");
        ASSERT_TRUE(QFileInfo(killed).isFile());

        ASSERT_TRUE(model->save(file)) << (messages.count() > 0 ? messages.last().text.toStdString() : "");
        EXPECT_EQ(messages.count(), 0u);
        Model read;
        ASSERT_TRUE(read.load(file));
        EXPECT_TRUE(read.encoded() == model->encoded());
        // Temporary names begin with a dot, so hidden entries must be listed too. Finding the
        // target alone shows that the planted leftover and the new save's own temporary file are
        // both gone.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{c.name})
            << "no temporary file is left";
        // Removing the file leaves the folder empty, as the listing in the next round expects.
        ASSERT_TRUE(QFile::remove(file));
    }
}

// A save killed between writing its temporary file and renaming it leaves that file (hidden and
// marked as a save's) beside the target; the next save into the folder removes it once it is stale,
// and nothing else that merely looks like it.
TEST_F(SimulationFileTest, SavingRemovesStaleLeftoversOfCutOffSaves) {
    const QString stale = path(u".earlier.tsf.norvesta-save-AbCdEf"_s);
    const QString fresh = path(u".earlier.tsf.norvesta-save-GhIjKl"_s);
    const QString userCopy = path(u"earlier.tsf.backup"_s);
    // All three files have the same content, so the outcome can depend on name and age alone.
    for (const QString& file : {stale, fresh, userCopy})
        writeFile(file, "half a save");
    // Two files are set back by an hour. The marked one must go, and the backup shows that age
    // without the mark is not enough. The fresh one shows that, for another file's leftover, the
    // mark without age is not enough either.
    for (const QString& file : {stale, userCopy}) {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                    QFileDevice::FileModificationTime));
    }

    Model m;
    ASSERT_TRUE(m.save(path(u"saved.tsf"_s)));
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(fresh)) << "a save of this moment may still be writing it";
    EXPECT_TRUE(QFileInfo::exists(userCopy));
    // The temporary name contains the target's name, so this pattern would also find a temporary
    // file left by the save just made.
    EXPECT_EQ(QDir(dir.path()).entryList({u"*saved.tsf*"_s}, QDir::Files | QDir::Hidden),
              QStringList{u"saved.tsf"_s});
}

// A save killed half-way leaves its temporary file beside the user's file: the next opening or
// save of that file removes it at once, whatever its age, but never the file of a save that is
// still running (another instance holds it), another file's, a folder or a link of the name.
TEST_F(SimulationFileTest, OpeningOrSavingAFileRemovesItsOwnLeftoversAndNothingElse) {
    Model m;
    const QString target = path(u"会社.tsf"_s);
    ASSERT_TRUE(m.save(target));
    const QString killed = path(u".会社.tsf.norvesta-save-KiLlEd"_s);
    const QString running = path(u".会社.tsf.norvesta-save-RuNnIn"_s);
    const QString another = path(u".他社.tsf.norvesta-save-OtHeR1"_s);
    const QString folder = path(u".会社.tsf.norvesta-save-FoLdEr"_s);
    const QString link = path(u".会社.tsf.norvesta-save-LiNkEd"_s);
    const QString linked = path(u"linked.dat"_s);
    for (const QString& file : {killed, running, another, linked})
        writeFile(file, "half a save");
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::link(linked, link));
    QFile held(running);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    // An flock lock belongs to the open file description, so this handle blocks a second opening
    // in the same process just as another running instance would.
    ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);
    // Lists hidden entries and folders as well, sorted so that the result can be compared with a
    // fixed list.
    const auto left = [&] {
        QStringList names =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    // Listed in code unit order: names with a leading dot come first, then Latin letters, then
    // kanji, with 他 before 会.
    const QStringList kept = {u".他社.tsf.norvesta-save-OtHeR1"_s,
                              u".会社.tsf.norvesta-save-FoLdEr"_s,
                              u".会社.tsf.norvesta-save-LiNkEd"_s,
                              u".会社.tsf.norvesta-save-RuNnIn"_s,
                              u"linked.dat"_s,
                              u"会社.tsf"_s};

    // Opening alone must remove the leftover, before any save is tried.
    ASSERT_TRUE(m.load(target));
    EXPECT_EQ(left(), kept) << "opened";
    // The load has already removed this file, so it is planted again to test the save by itself.
    writeFile(killed, "half a save");
    ASSERT_TRUE(m.save(target));
    EXPECT_EQ(left(), kept) << "saved";
    // The running save ends: its file goes with the next save.
    held.close();
    // Closing the handle released the lock, so the file now counts as a leftover of this target
    // and goes although it is new. The leftover of the other file is new as well and stays.
    ASSERT_TRUE(m.save(target));
    EXPECT_FALSE(QFileInfo::exists(running));
    EXPECT_TRUE(QFileInfo::exists(another));
}

TEST_F(SimulationFileTest, RegisterOfSixtyEntriesKeepsItsOrderAndSavesAgain) {
    // Read from a company data file, as the user would open one.
    Builder b(Builder::Fill::Pattern, 60);
    // Sixty entries make the register long enough for a reversal to be checked at both ends and in
    // the middle.
    tdf::FileShape shape;
    shape.registerCount = 60;
    const QString company = path(u"company.tdf"_s);
    writeFile(company, tdf::BuildCompanyFile(b, shape));
    Model first;
    ASSERT_TRUE(LoadTdfFile(company, *first.data));
    ASSERT_EQ(first.data->ShokuinList.size(), 60u);

    // The register is written in display order: reverse it.
    for (std::int32_t k = 0; k < 60; ++k)
        first.data->ShokuinOrder[static_cast<std::size_t>(k)] = 59 - k;
    const QString saved = path(u"first.tsf"_s);
    ASSERT_TRUE(first.save(saved));

    Model second;
    ASSERT_TRUE(second.load(saved));
    ASSERT_EQ(second.data->ShokuinList.size(), 60u);
    EXPECT_EQ(second.data->ShokuinListCount, 60);
    // With ShokuinOrder[k] = 59 - k, entry 59 is written first. After loading, the list itself is
    // in that order and the index starts afresh from 0, so second[0] equals first[59].
    for (std::size_t k = 0; k < 60; ++k) {
        EXPECT_TRUE(second.data->ShokuinList[k] == first.data->ShokuinList[59 - k]) << k;
        EXPECT_EQ(second.data->ShokuinOrder[k], static_cast<std::int32_t>(k));
    }

    const QString again = path(u"again.tsf"_s);
    ASSERT_TRUE(second.save(again));
    // The loaded list is already in display order with a plain index, so writing it again must
    // give the same bytes. Applying the reversal a second time would show here.
    EXPECT_TRUE(readFile(again) == readFile(saved));
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(SimulationFileTest, SaveThenLoadReproducesEveryStoredPart) {
    const auto saved = filledModel();
    const QString file = path(u"round.tsf"_s);
    ASSERT_TRUE(saved->save(file));

    // A model that holds other data, with settings that the next input windows would reset.
    Model m;
    // The receiving model has another seed and a shorter register, so whatever the load fails to
    // replace differs from the saved model.
    readPatternCompany(*m.data, 99, 2);
    m.data->ShinZaimuFlags[0] = 7; // not stored in the file: keeps its value
    // Summary is outside the file as well, so this text must still be there after the load.
    m.work->Summary(3, 1) = Tagged(u"保持"_s);
    // Both flags start as true because a load has to clear them. Starting from false would prove
    // nothing.
    m.sim->KojiSelGyosyuReset = true;
    m.sim->KoteiAssetReset = true;
    m.rireki = u"/old/history.txt"_s;
    m.trailer = -5;
    ASSERT_TRUE(m.load(file));
    EXPECT_EQ(messages.count(), 0u);

    const WorkingData& a = *saved->work;
    const WorkingData& b = *m.work;
    // The parts of each decimal are compared, so a changed scale fails even where the number stays
    // the same.
    for (std::size_t i = 0; i < a.WorkSummary.size(); ++i)
        EXPECT_TRUE(sameDecimal(a.WorkSummary[i], b.WorkSummary[i])) << "WorkSummary " << i;
    EXPECT_EQ(a.KojidakaAmount, b.KojidakaAmount);
    EXPECT_EQ(b.GijyutuListPages, 3);
    ASSERT_EQ(b.GijyutuList.size(), 4u); // one spare page
    for (std::size_t p = 0; p < 3; ++p)
        EXPECT_EQ(a.GijyutuList[p], b.GijyutuList[p]) << "page " << p;
    // The spare page must be blank and must not repeat a line of the saved pages.
    EXPECT_EQ(b.GijyutuList[3], GijyutuPage{});
    EXPECT_EQ(a.WFukushi, b.WFukushi);
    EXPECT_EQ(a.WSaigai, b.WSaigai);
    EXPECT_EQ(a.WKeiri, b.WKeiri);
    EXPECT_EQ(a.WBosai, b.WBosai);
    EXPECT_EQ(a.GijyutuCount, b.GijyutuCount);
    EXPECT_EQ(a.GijyutuClassCount, b.GijyutuClassCount);
    EXPECT_EQ(a.SummaryExtra, b.SummaryExtra);
    EXPECT_EQ(a.SyokuinCount, b.SyokuinCount);
    EXPECT_EQ(saved->sheet, m.sheet);

    EXPECT_EQ(m.sim->KojiSelSimSet.WorkGyosyu, saved->sim->KojiSelSimSet.WorkGyosyu);
    EXPECT_EQ(m.sim->KojiSelSimSet.Work, saved->sim->KojiSelSimSet.Work);
    EXPECT_EQ(m.sim->KoteiSimSet.SellFlag, saved->sim->KoteiSimSet.SellFlag);
    EXPECT_EQ(m.sim->KoteiSimSet.Asset, saved->sim->KoteiSimSet.Asset);
    EXPECT_FALSE(m.sim->KojiSelGyosyuReset);
    EXPECT_FALSE(m.sim->KoteiAssetReset);

    // Path and trailer held other values before the load, so equality shows that they were
    // replaced.
    EXPECT_EQ(m.rireki, saved->rireki);
    EXPECT_EQ(m.trailer, saved->trailer);
    EXPECT_EQ(m.version, TsfFileVersion());

    expectSameCompanyRecords(*saved->data, *m.data);
    EXPECT_EQ(m.data->ShinZaimuFlags[0], 7);
    EXPECT_EQ(m.work->Summary(3, 1), Tagged(u"保持"_s));
}

TEST_F(SimulationFileTest, FreshModelSavesAndLoads) {
    Model saved;
    const QString file = path(u"fresh.tsf"_s);
    ASSERT_TRUE(saved.save(file));
    // Loading the nearly empty file into a filled model is the harder direction: lists have to
    // shrink and filled members have to return to their defaults for the encodings to match.
    const auto m = filledModel();
    ASSERT_TRUE(m->load(file));
    EXPECT_TRUE(m->encoded() == saved.encoded());
    EXPECT_EQ(messages.count(), 0u);
}

namespace {

// Keeps the process's file-size limit at `bytes` while it lives, so that a write beyond it fails
// as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // A write beyond the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write returns an error that the save can report. This must be in
        // place before the limit is.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the previous values keeps the hard limit unchanged, which is what lets the
        // destructor raise the soft limit again without special rights.
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // The limit goes back first and the signal handler second, so there is no moment at which the
    // low limit applies with the default handling of the signal.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    // Tells whether the limit was really set. Without it, a save expected to fail would simply
    // succeed.
    bool active() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

} // namespace

TEST_F(SimulationFileTest, FailedSaveLeavesThePreviousFileAsItWas) {
    struct Case {
        const char* name;
        // Prepares the target (with its previous content) and returns its path.
        std::function<QString(const QTemporaryDir&)> target;
        std::function<void(Model&)> spoil = {};
        rlim_t fileSizeLimit = 0; // fails the write once this many bytes are written
        bool needsNonRoot = false;
        // Words of the cause the system gave, which the message says after the refusal.
        QString cause = {};
    };
    const QByteArray previous = "previous simulation file";
    // Writes the earlier content and returns the path, so a case can prepare its target and name
    // it in one expression.
    const auto oldFile = [&](const QString& file) {
        writeFile(file, previous);
        return file;
    };
    const Case cases[] = {
        {"the disk fills up midway",
         [&](const QTemporaryDir& d) { return oldFile(d.filePath(u"full.tsf"_s)); },
         {},
         16 * 1024,
         false,
         u"大きさが上限"_s},
        {"a text too long for the file",
         [&](const QTemporaryDir& d) { return oldFile(d.filePath(u"long.tsf"_s)); },
         [](Model& m) { m.rireki = QString(40000, QChar(u'漢')); }},
        {"the path is a folder",
         [](const QTemporaryDir& d) {
             // The inner folder makes the target a folder with content, and the check after the
             // save looks for it to see that the folder was not replaced.
             const QString folder = d.filePath(u"folder.tsf"_s);
             QDir().mkpath(folder + u"/inner"_s);
             return folder;
         },
         {},
         0,
         false,
         u"同じ名前のフォルダ"_s},
        {"the folder does not exist",
         [](const QTemporaryDir& d) { return d.filePath(u"missing/none.tsf"_s); },
         {},
         0,
         false,
         u"フォルダがありません"_s},
        {"a read-only folder",
         [&](const QTemporaryDir& d) {
             const QString folder = d.filePath(u"readonly"_s);
             QDir().mkpath(folder);
             const QString file = oldFile(folder + u"/ro.tsf"_s);
             // Without the write right on the folder no temporary file can be created in it,
             // although the old file itself could still be opened for writing.
             QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             return file;
         },
         {},
         0,
         true,
         u"権限がありません"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // File permissions do not stop the superuser, so under that account the save would succeed
        // and the case would fail for no good reason.
        if (c.needsNonRoot && geteuid() == 0) {
            std::cout << "[ skipped  ] " << c.name << ": permissions do not bind the superuser\n";
            continue;
        }
        // Each case gets a folder of its own, so the entries counted at the end come from this
        // attempt alone.
        QTemporaryDir d;
        const QString target = c.target(d);
        // What the target was has to be noted before the save, because it decides which check of
        // survival applies afterwards.
        const bool wasFile = QFileInfo(target).isFile();
        const bool wasFolder = QFileInfo(target).isDir();
        const auto m = filledModel();
        if (c.spoil)
            c.spoil(*m);
        messages.clear();

        bool saved = true;
        if (c.fileSizeLimit > 0) {
            // The limit applies to the whole process, so it lives in this block alone and is
            // lifted before the results are checked. The encoded model must be longer than 16384
            // bytes for the write to be cut off.
            FileSizeLimit limit(c.fileSizeLimit);
            ASSERT_TRUE(limit.active());
            saved = m->save(target);
        } else {
            saved = m->save(target);
        }
        EXPECT_FALSE(saved);
        // One failure must give exactly one message, with no second one from a deeper level.
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_TRUE(hasJapanese(messages.last().text)) << messages.last().text.toStdString();
        // The text that is too long comes from the model and not from the system, so that case
        // names no cause and its message is checked for being Japanese and nothing more.
        if (!c.cause.isEmpty()) {
            EXPECT_TRUE(messages.last().text.startsWith(target + u"に保存できません。"_s))
                << messages.last().text.toStdString();
            EXPECT_TRUE(messages.last().text.contains(c.cause)) << messages.last().text.toStdString();
        }
        if (wasFile) {
            EXPECT_TRUE(readFile(target) == previous);
        } else if (wasFolder) {
            EXPECT_TRUE(QFileInfo(target + u"/inner"_s).isDir());
        } else {
            EXPECT_FALSE(QFileInfo::exists(target));
        }
        // Nothing of the attempt is left beside the target.
        const QFileInfo info(target);
        if (info.dir().exists()) {
            // Hidden files are counted because temporary names start with a dot. At most the old
            // file may remain; folders are not counted, so a target that is a folder allows no
            // file at all.
            const QStringList left = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
            EXPECT_LE(left.size(), wasFile ? 1 : 0) << left.join(u' ').toStdString();
        }
        // Gives the write right back so that the temporary folder can be deleted with its content.
        // In the other cases the path does not exist and the call has no effect.
        QFile::setPermissions(d.filePath(u"readonly"_s),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

// A save killed half-way left its temporary file beside the target; the next save of that file
// takes it away first, also when that save fails in its turn (the disk still full): the room
// the leftover takes is given back, and nothing of either save stays beside the user's file.
TEST_F(SimulationFileTest, TheNextSaveRemovesTheLeftoverOfASaveCutOffEvenWhenItFails) {
    QTemporaryDir d;
    const QString target = d.filePath(u"会社.tsf"_s);
    const QByteArray previous = "previous simulation file";
    writeFile(target, previous);
    const QString killed = d.filePath(u".会社.tsf.norvesta-save-KiLlEd"_s);
    // The leftover is given a size of its own, 8 KiB, below the limit set further down, so that
    // planting it is not affected by that limit.
    writeFile(killed, QByteArray(8 * 1024, 'x'));
    const auto m = filledModel();
    messages.clear();
    bool saved = true;
    {
        // The block ends the limit as soon as the save returns, so the reads and checks below run
        // under normal conditions.
        FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.active());
        saved = m->save(target);
    }
    // Had the save succeeded, the checks below would say nothing about a failing one, so the test
    // stops here.
    ASSERT_FALSE(saved) << "the save was meant to fail";
    EXPECT_EQ(messages.count(), 1u);
    EXPECT_TRUE(readFile(target) == previous);
    EXPECT_FALSE(QFileInfo::exists(killed)) << "the leftover of the save cut off is still there";
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"会社.tsf"_s});
}

// The cause the system gave for a failed write, in the words the save messages use: a full disk
// and a missing right to write, as the user is told them.
TEST(WriteFailureCauses, EachCauseIsSaidInItsOwnWords) {
    // Several codes may share their words, as EACCES and EPERM do. 9999 stands for a code without
    // words of its own, where the number itself has to appear.
    const struct {
        int error;
        const char16_t* words;
    } cases[] = {
        {ENOSPC, u"ディスクの空き容量が足りません"},
        {EDQUOT, u"上限"},
        {EACCES, u"書き込む権限がありません"},
        {EPERM, u"書き込む権限がありません"},
        {EROFS, u"読み取り専用"},
        {EIO, u"ディスク"},
        {ENOENT, u"フォルダがありません"},
        {9999, u"9999"},
    };
    for (const auto& c : cases) {
        const QString said = WriteFailureCause(c.error);
        EXPECT_TRUE(said.contains(QString::fromUtf16(c.words))) << c.error << ": " << said.toStdString();
        // Each cause is a full sentence, since a save message appends it to its refusal.
        EXPECT_TRUE(said.endsWith(u'。')) << said.toStdString();
    }
    // Error 0 means that the system gave no cause, so nothing is to be appended.
    EXPECT_EQ(WriteFailureCause(0), QString());
}

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(SimulationFileTest, LoadingDeletesTheSimulationLogOfTheWorkFolder) {
    Model saved;
    const QString file = path(u"log.tsf"_s);
    ASSERT_TRUE(saved.save(file));
    // The log is created after the save, so its removal can come from the load alone.
    createSimulationLog();
    ASSERT_TRUE(QFileInfo::exists(simulationLog()));
    Model m;
    ASSERT_TRUE(m.load(file));
    EXPECT_FALSE(QFileInfo::exists(simulationLog()));
}

// Whatever was left in the log's place goes on opening: a pipe, a link that names a file (the link,
// not the file), a dangling link.  Nothing waits on the pipe.
TEST_F(SimulationFileTest, OpeningRemovesAPipeOrALinkInPlaceOfTheLogWithoutFollowingIt) {
    const QString target = path(u"precious.txt"_s);
    {
        // The file is closed at the end of this block, so its content is on disk before a link
        // points to it.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    enum class Leftover { Pipe, Link, Dangling };
    for (const Leftover leftover : {Leftover::Pipe, Leftover::Link, Leftover::Dangling}) {
        SCOPED_TRACE(static_cast<int>(leftover));
        // The watchdog belongs to one round and is made for the pipe alone. It stays null for the
        // two links.
        std::unique_ptr<test::FifoWatchdog> pipe;
        if (leftover == Leftover::Pipe) {
            pipe = std::make_unique<test::FifoWatchdog>(simulationLog());
            ASSERT_TRUE(pipe->made());
        } else {
            // Both rounds create a link in the log's place. One points to the existing file, the
            // other to a name that was never created.
            ASSERT_TRUE(
                QFile::link(leftover == Leftover::Link ? target : path(u"gone.txt"_s), simulationLog()));
        }
        DeleteSimulationLog();
        // Both checks are needed: QFileInfo::exists follows links, so it gives false for a
        // dangling link that is still there, and isSymLink catches that case.
        EXPECT_FALSE(QFileInfo(simulationLog()).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(simulationLog()));
        if (pipe) {
            pipe->stop();
            // A watchdog that had to step in would mean that the deletion opened the pipe and
            // waited on it.
            EXPECT_FALSE(pipe->fired());
        }
    }
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(SimulationFileTest, HistoryExistsOnlyWhenRirekiFileNamesARegularFile) {
    const QString history = path(u"history.txt"_s);
    writeFile(history, "Taliso2006\r\nQK52\r\n");
    QDir().mkpath(path(u"history-folder.txt"_s));
    struct Case {
        const char* name;
        QString rireki;
        bool exists;
    };
    const Case cases[] = {
        {"empty", QString(), false},
        {"missing file", path(u"gone.txt"_s), false},
        {"a folder", path(u"history-folder.txt"_s), false},
        {"relative name", u"history.txt"_s, false},
        {"regular file", history, true},
    };
    // A relative name is not taken, even when the current folder holds such a file.
    const QString current = QDir::currentPath();
    // With the test folder as the current one, the relative name "history.txt" does lead to a real
    // file, so refusing it is due to the form of the path and not to a file that cannot be found.
    QDir::setCurrent(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RirekiFileExists(c.rireki), c.exists);
        Model saved;
        saved.rireki = c.rireki;
        const QString file = path(u"history.tsf"_s);
        ASSERT_TRUE(saved.save(file));
        Model m;
        // The flag starts at the opposite of the expected value, so the load has to set it in both
        // directions.
        m.sim->SimHistoryExists = !c.exists;
        ASSERT_TRUE(m.load(file));
        // The path is kept as stored even when it names nothing usable; the flag alone tells
        // whether the file is there.
        EXPECT_EQ(m.rireki, c.rireki);
        EXPECT_EQ(m.sim->SimHistoryExists, c.exists);
    }
    // The current folder is shared by the whole process and this one is deleted with the fixture,
    // so the earlier one is set again.
    QDir::setCurrent(current);
}

// ---------------------------------------------------------------------------------------------
// A fixture written from the documented layout

TEST_F(SimulationFileTest, BuiltFileLoadsWithTheValuesOfTheLayout) {
    Builder b(Builder::Fill::Pattern, 31);
    tsf::TsfShape shape;
    shape.registerCount = 5;
    shape.gijyutuListPages = 3;
    // Values set by path must be given before the file is built. A pattern value could give a base
    // period other than 0, which the reader refuses.
    b.set(u"CurPeriod"_s, Value::u8(0));
    b.set(u"RirekiFile"_s, Value::jstr(u"/home/user/履歴.txt"_s));
    b.set(u"ZeigakuSheet.Months"_s, Value::i16(9));
    b.set(u"ZeigakuSheet.JigyoMode"_s, Value::i32(2));
    const QByteArray bytes = tsf::BuildSimulationFile(b, shape);
    const QString file = path(u"built.tsf"_s);
    writeFile(file, bytes);
    // The built header must pass the probe first, so that a failure further down concerns the
    // content and not the format.
    ASSERT_EQ(CheckTsfFile(file, true), TsfFormatCurrent);

    Model m;
    ASSERT_TRUE(m.load(file));
    EXPECT_EQ(messages.count(), 0u);

    // Turns the list of differences into a test result that is true for an empty list and
    // otherwise prints each difference.
    const auto same = [](const QStringList& problems) {
        return ::testing::AssertionResult(problems.isEmpty()) << problems.join(u"; "_s).toStdString();
    };
    const auto tagged = [&](const QString& p) { return tdf::TaggedAt(b, p); };
    const auto integer = [&](const QString& p, Kind kind) { return tdf::IntAt(b, p, kind); };
    // Makes the path under which the builder keeps an array element: at("TextList", 1) gives
    // "TextList[1]".
    const auto at = [](const char* name, int i) {
        return QString::fromLatin1(name) + u'[' + QString::number(i) + u']';
    };

    // The company part, record by record.
    namespace L = tdf::layouts;
    // Records are compared with the values the builder recorded by path, not with a second load,
    // so an error that reading and writing have in common still shows.
    const CompanyData& d = *m.data;
    EXPECT_TRUE(same(tdf::CompareRecord(b, L::KihonInfo, u"KihonInfo"_s, d.KihonInfo)));
    EXPECT_TRUE(same(tdf::CompareRecord(b, L::KihonCodes, u"KihonCodes"_s, d.KihonCodes)));
    EXPECT_EQ(d.ShokuinListCount, 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(same(tdf::CompareRecord(b, L::Shokuin, at("ShokuinList", k),
                                            d.ShokuinList[static_cast<std::size_t>(k)])));
    for (int p = 0; p < 5; ++p) {
        const auto slot = static_cast<std::size_t>(p);
        EXPECT_TRUE(same(tdf::CompareRecord(b, L::HojinZaimu, at("HojinZaimu", p), d.HojinZaimu[slot])));
        EXPECT_TRUE(same(tdf::CompareRecord(b, L::AgencyInfo, at("AgencyInfo", p), d.AgencyInfo[slot])));
        EXPECT_TRUE(
            same(tdf::CompareRecord(b, L::OtherLineKojin, at("OtherLineKojin", p), d.OtherLineKojin[slot])));
    }
    for (int r = 0; r < 3; ++r) {
        const auto slot = static_cast<std::size_t>(r);
        // The length of a roster depends on its page count, so the comparison needs the count that
        // the file was built with.
        EXPECT_TRUE(same(tdf::CompareRecord(b, L::Gijyutu, at("GijyutuRecord", r), d.GijyutuRecord[slot],
                                            shape.pages[slot])));
        EXPECT_EQ(d.GijyutuPages[slot], shape.pages[slot]);
        EXPECT_TRUE(same(tdf::CompareRecord(b, L::Shinsa, at("ShinsaRecord", r), d.ShinsaRecord[slot])));
    }
    EXPECT_TRUE(
        same(tdf::CompareRecord(b, L::HankanTransfer, u"HankanTransferTable"_s, d.HankanTransferTable)));
    for (int k = 0; k < 15; ++k)
        EXPECT_TRUE(same(tdf::CompareRecord(b, L::ExtraEntry, at("ExtraEntries", k),
                                            d.ExtraEntries[static_cast<std::size_t>(k)])));
    EXPECT_TRUE(same(tdf::CompareRecord(b, L::ShinsaAddition, u"ShinsaAddition"_s, d.ShinsaAddition)));
    EXPECT_TRUE(same(tdf::CompareRecord(b, L::StoredBytes260, u"StoredBytes260"_s, d.StoredBytes260)));
    EXPECT_EQ(d.YenMode, integer(u"YenMode"_s, Kind::U8));
    EXPECT_EQ(d.TextListCount, 2);
    EXPECT_TRUE(same(tdf::CompareRecord(b, L::TextListEntry, at("TextList", 1), d.TextList[1])));
    // The count is 1 and yet index 1 is compared next, so this list holds an entry beyond index
    // count - 1. TextList, with a count of 2, is compared at index 1 too.
    EXPECT_EQ(d.GyosyuValueCount, 1);
    EXPECT_TRUE(same(tdf::CompareRecord(b, L::GyosyuValue, at("GyosyuValueList", 1), d.GyosyuValueList[1])));
    EXPECT_TRUE(same(tdf::CompareRecord(b, L::KihonRef, u"KihonRef"_s, d.KihonRef)));
    EXPECT_EQ(d.ShokuinOrder, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));

    // The working state.
    const WorkingData& w = *m.work;
    for (int i = 0; i < SummaryItemCount; ++i) {
        const Tagged stored = tagged(at("WorkSummary", i));
        // The type is checked before asDecimal is used, and the test stops if the builder stored
        // another kind.
        ASSERT_EQ(stored.type(), Tagged::Type::Decimal);
        EXPECT_TRUE(sameDecimal(w.WorkSummary[static_cast<std::size_t>(i)], stored.asDecimal())) << i;
    }
    for (int s = 0; s < KojidakaSlots; ++s)
        EXPECT_EQ(w.KojidakaAmount[static_cast<std::size_t>(s)], tagged(at("KojidakaAmount", s)));
    EXPECT_EQ(w.GijyutuListPages, 3);
    ASSERT_EQ(w.GijyutuList.size(), 4u);
    for (int p = 0; p < 3; ++p) {
        for (int l = 0; l < 20; ++l) {
            // Page and line share one bracket in the builder's paths, as in "GijyutuList[2,5]",
            // unlike the nested indexes in the model.
            const QString line = u"GijyutuList["_s + QString::number(p) + u',' + QString::number(l) + u']';
            EXPECT_TRUE(same(
                tdf::CompareRecord(b, tsf::layouts::GijyutuLineWork, line,
                                   w.GijyutuList[static_cast<std::size_t>(p)][static_cast<std::size_t>(l)])));
        }
    }
    EXPECT_EQ(w.GijyutuList[3], GijyutuPage{});
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w.WFukushi[static_cast<std::size_t>(i)], integer(at("WFukushi", i), Kind::U8));
    // The builder gives the value as a wider number, so it is narrowed to float before the exact
    // comparison.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.WSaigai[static_cast<std::size_t>(i)],
                  static_cast<float>(tdf::RealAt(b, at("WSaigai", i), Kind::F32)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.WKeiri[static_cast<std::size_t>(i)], integer(at("WKeiri", i), Kind::I16));
    EXPECT_EQ(w.WBosai, integer(u"WBosai"_s, Kind::I32));
    for (int slot = 0; slot < GijyutuTrades; ++slot) {
        for (int c = 0; c < GijyutuClasses; ++c) {
            const QString count =
                u"GijyutuCount["_s + QString::number(slot) + u',' + QString::number(c) + u']';
            EXPECT_EQ(w.GijyutuCount(static_cast<std::size_t>(slot), static_cast<std::size_t>(c)),
                      integer(count, Kind::I32));
        }
    }
    for (int c = 0; c < GijyutuClasses; ++c)
        EXPECT_EQ(w.GijyutuClassCount[static_cast<std::size_t>(c)],
                  integer(at("GijyutuClassCount", c), Kind::I32));
    EXPECT_EQ(w.SummaryExtra(0, 0), tagged(u"SummaryExtra[0,0]"_s));
    EXPECT_EQ(w.SummaryExtra(0, 1), tagged(u"SummaryExtra[0,1]"_s));
    EXPECT_EQ(w.SummaryExtra(1, 0), tagged(u"SummaryExtra[1,0]"_s));
    EXPECT_EQ(w.SummaryExtra(1, 1), tagged(u"SummaryExtra[1,1]"_s));
    EXPECT_EQ(w.SyokuinCount[0], integer(u"SyokuinCount[0]"_s, Kind::I32));
    EXPECT_EQ(w.SyokuinCount[1], integer(u"SyokuinCount[1]"_s, Kind::I32));

    EXPECT_TRUE(same(tdf::CompareRecord(b, tsf::layouts::ZeigakuSheet, u"ZeigakuSheet"_s, m.sheet)));
    EXPECT_EQ(m.sheet.Months, 9);
    EXPECT_EQ(m.sheet.JigyoMode, 2);
    // The file stores snapshots, not the live sets, so a snapshot is taken from the loaded state
    // and compared with the stored layout.
    EXPECT_TRUE(same(tdf::CompareRecord(b, tsf::layouts::KojiSelSnapshot, u"KojiSelSnapshot"_s,
                                        TakeKojiSelSnapshot(m.sim->KojiSelSimSet))));
    EXPECT_TRUE(same(tdf::CompareRecord(b, tsf::layouts::KoteiSnapshot, u"KoteiSnapshot"_s,
                                        TakeKoteiSnapshot(m.sim->KoteiSimSet))));
    // Single cells are also read straight from the live sets, since an error made alike in
    // restoring and in taking a snapshot would cancel out above.
    EXPECT_EQ(m.sim->KojiSelSimSet.Work(9, 0), tagged(u"KojiSelSnapshot.Work[9,0]"_s));
    EXPECT_EQ(m.sim->KoteiSimSet.Asset(1, 2), tagged(u"KoteiSnapshot.Asset[1,2]"_s));
    EXPECT_EQ(m.rireki, u"/home/user/履歴.txt"_s);
    EXPECT_EQ(m.trailer, integer(u"TsfTrailer"_s, Kind::I32));
    EXPECT_EQ(m.version, TsfFileVersion());
}

// Complements the round trip that starts from a model: here the bytes come from the layout
// description, so loading and saving may neither lose nor normalise anything in them.
TEST_F(SimulationFileTest, BuiltFileSavesBackToTheSameBytes) {
    Builder b(Builder::Fill::Pattern, 5);
    tsf::TsfShape shape;
    shape.registerCount = 7;
    b.set(u"CurPeriod"_s, Value::u8(0));
    const QByteArray bytes = tsf::BuildSimulationFile(b, shape);
    const QString file = path(u"built.tsf"_s);
    writeFile(file, bytes);
    Model m;
    ASSERT_TRUE(m.load(file));
    const QString again = path(u"again.tsf"_s);
    ASSERT_TRUE(m.save(again));
    const QByteArray written = readFile(again);
    // Equal sizes are required first, which keeps the index in the loop within both arrays. The
    // loop then stops at the first differing offset, which helps to find the member concerned.
    ASSERT_EQ(written.size(), bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(written[i], bytes[i]) << "first difference at " << i;
}

TEST_F(SimulationFileTest, WorkSummaryTakesEveryNumericKind) {
    struct Case {
        const char* name;
        Value stored;
        Decimal expected;
    };
    // Floats must become the short decimal a person would write: the double 2.675 gives 2675 with
    // scale 3, and 7.2F gives 7.2 and not 7.19999980926. Currency counts in ten-thousandths, so
    // -123456 is -12.3456.
    const Case cases[] = {
        {"empty counts as 0", Value::tEmpty(), Decimal()},
        {"16-bit integer", Value::tI16(-1234), Decimal(-1234)},
        {"32-bit integer", Value::tI32(2000000000), Decimal(std::int64_t{2000000000})},
        {"64-bit float", Value::tF64(2.675), Decimal::fromParts(2675, 3, false)},
        {"32-bit float", Value::tF32(7.2F), Decimal::fromParts(72, 1, false)},
        {"currency", Value::tCurrency(-123456), Decimal::fromParts(123456, 4, true)},
        {"byte", Value::tByte(200), Decimal(200)},
        {"decimal", Value::tDecimal(28, true, 0xFFFFFFFFu, ~0ull),
         Decimal::fromParts(Decimal::MaxMantissa, 28, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Builder b(Builder::Fill::Empty);
        tsf::TsfShape shape;
        // One slot is replaced in an otherwise empty file, so the outcome depends on the
        // conversion of this value alone.
        shape.workSummary[siTokiJunRieki] = c.stored;
        const QString file = path(u"kinds.tsf"_s);
        writeFile(file, tsf::BuildSimulationFile(b, shape));
        Model m;
        ASSERT_TRUE(m.load(file));
        EXPECT_EQ(m.work->WorkSummary[siTokiJunRieki], c.expected);
    }
}

// Damaged files: each must fail with a message and leave the open model exactly as it was.
TEST_F(SimulationFileTest, DamagedFileFailsWithAMessageAndChangesNothing) {
    Builder b(Builder::Fill::Pattern, 3);
    tsf::TsfShape shape;
    b.set(u"CurPeriod"_s, Value::u8(0));
    // Each damaged file below starts from these bytes, and the offsets looked up in b refer to
    // them.
    const QByteArray good = tsf::BuildSimulationFile(b, shape);
    const auto at = [&](const char* name) {
        // The offset is negative when the builder knows no such path. The check reports a misspelt
        // name instead of letting it cut or patch at a wrong place.
        const qsizetype offset = tsf::OffsetOf(b, QString::fromLatin1(name));
        EXPECT_GE(offset, 0) << name;
        return offset;
    };
    const auto cut = [&](qsizetype size) { return good.left(size); };
    // Overwrites as many bytes as it is given, so the file keeps its length and everything behind
    // the patch stays where it was.
    const auto patch = [&](qsizetype offset, const QByteArray& bytes) {
        QByteArray damaged = good;
        damaged.replace(offset, bytes.size(), bytes);
        return damaged;
    };
    // Copies the number as it lies in memory. This matches the file's little-endian order on a
    // little-endian machine.
    const auto i32 = [](std::int32_t v) {
        QByteArray bytes(4, '\0');
        std::memcpy(bytes.data(), &v, 4);
        return bytes;
    };
    const auto i16 = [](std::int16_t v) {
        QByteArray bytes(2, '\0');
        std::memcpy(bytes.data(), &v, 2);
        return bytes;
    };
    // A value of another kind can have another length, so the file is built anew and not patched.
    // A second builder is used so that the offsets in b still belong to the good file.
    const auto withWorkSummary = [&](const Value& value) {
        Builder other(Builder::Fill::Pattern, 3);
        other.set(u"CurPeriod"_s, Value::u8(0));
        tsf::TsfShape bad = shape;
        bad.workSummary[40] = value;
        return tsf::BuildSimulationFile(other, bad);
    };

    struct Case {
        std::string name;
        QByteArray bytes;
    };
    // Three sorts of damage: files cut at various depths, counts that are too small or larger than
    // the remaining bytes can hold, and values that the reader must refuse. In a tagged decimal
    // the type code takes two bytes, so the scale lies at offset 2 and the sign at offset 3; 0x1D
    // is 29, one above the largest scale.
    std::vector<Case> cases = {
        {"empty file", QByteArray()},
        {"inside the header", cut(5)},
        {"after the header", cut(at("KihonInfo"))},
        {"inside the register", cut(at("ShokuinList[1]") + 3)},
        {"inside the statements", cut(at("HojinZaimu[2]") + 100)},
        {"inside a roster", cut(at("GijyutuRecord[1]") + 40)},
        {"inside the text list", cut(at("TextList[1]") + 1)},
        {"before the working state", cut(at("WorkSummary"))},
        {"inside the working summary", cut(at("WorkSummary") + 7)},
        {"inside the working roster", cut(at("GijyutuList") + 50)},
        {"inside the tax sheet", cut(at("ZeigakuSheet") + 30)},
        {"inside the history path", cut(at("RirekiFile") + 1)},
        {"without the last byte", cut(good.size() - 1)},
        {"negative register count", patch(at("ShokuinListCount"), i32(-1))},
        {"register count 0", patch(at("ShokuinListCount"), i32(0))},
        {"register count beyond the bytes", patch(at("ShokuinListCount"), i32(20000))},
        {"huge register count", patch(at("ShokuinListCount"), i32(2000000000))},
        {"roster page count 0", patch(at("GijyutuPages[0]"), i16(0))},
        {"roster page count beyond the bytes", patch(at("GijyutuPages[2]"), i16(1500))},
        {"huge text list count", patch(at("TextListCount"), i32(2000000000))},
        {"negative text list count", patch(at("TextListCount"), i32(-3))},
        {"negative per-trade value count", patch(at("GyosyuValueCount"), i16(-2))},
        {"negative working roster pages", patch(at("GijyutuListPages"), i16(-1))},
        {"working roster pages beyond the bytes", patch(at("GijyutuListPages"), i16(1999))},
        {"huge working roster pages", patch(at("GijyutuListPages"), i16(32767))},
        {"decimal scale 29", patch(at("WorkSummary") + 2, QByteArray(1, '\x1D'))},
        {"decimal sign neither 0 nor 0x80", patch(at("WorkSummary") + 3, QByteArray(1, '\x01'))},
        {"unknown type code", patch(at("KojidakaAmount"), i16(9))},
        {"working summary holds a text", withWorkSummary(Value::tJText(u"千円"_s))},
        {"working summary holds a null", withWorkSummary(Value::tNull())},
        {"working summary holds a text of digits", withWorkSummary(Value::tText("12"))},
        // The base period is always slot 0; any other slot would index past the review records.
        {"base period slot 1", patch(at("CurPeriod"), QByteArray(1, '\x01'))},
        {"base period slot 200", patch(at("CurPeriod"), QByteArray(1, '\xC8'))},
    };

    const QString file = path(u"damaged.tsf"_s);
    int damagedMessages = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model the user has open: a loaded simulation file.
        const QString previous = path(u"open.tsf"_s);
        const auto open = filledModel(11);
        ASSERT_TRUE(open->save(previous));
        auto m = std::make_unique<Model>();
        ASSERT_TRUE(m->load(previous));
        // These members are changed after the load, so the model also holds state that no file
        // provides. A load that resets it before finding the damage is noticed.
        m->work->Summary(0, 0) = Tagged(u"要約"_s);
        m->sim->SimHistoryExists = true;
        m->sim->KojiSelGyosyuReset = true;
        // The image must be taken after the last change to the model, or the changes themselves
        // would count as damage.
        const ModelImage before(*m);
        // Opening a file removes the log, so the log must exist here and must survive: a refused
        // file may not cost the user the log of the open one.
        createSimulationLog();
        messages.clear();

        writeFile(file, c.bytes);
        EXPECT_FALSE(m->load(file));
        // Exactly one message is expected, and the test stops otherwise, because last() is read
        // next.
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_TRUE(messages.last().text.contains(u"読み込めません"_s)) << messages.last().text.toStdString();
        // A damaged file is named, as a file of another kind is.
        if (messages.last().text.contains(u"データが壊れているか"_s)) {
            ++damagedMessages;
            EXPECT_EQ(messages.last().text,
                      u"'"_s + file + u"' は、データが壊れているか途中で切れているため読み込めません。"_s);
        }
        EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
        // Compares a new image with the earlier one, so partly replaced lists, flags or settings
        // fail the case even if the file was refused properly.
        EXPECT_TRUE(ModelImage(*m) == before);
        EXPECT_TRUE(QFileInfo::exists(simulationLog()));
    }
    // Not each case has to end in this particular message, as some may be refused by the header
    // check. The count makes sure that the exact wording was really tested.
    EXPECT_GT(damagedMessages, 10);
}

TEST_F(SimulationFileTest, HeaderOfAnotherFormatIsRefusedWithoutReading) {
    struct Case {
        const char* name;
        QByteArray family;
        int major;
        int minor;
        QString message;
    };
    // Declared before the cases because some of the expected messages contain the path.
    const QString file = path(u"other.tsf"_s);
    const Case cases[] = {
        // A company data file renamed: the wrong kind, not one of a newer system.
        {"company file 9.3", "TalisoCeravit", 9, 3, FileMessages::NotSimulationFile(file)},
        {"company file 8.6", "TalisoCeravit", 8, 6, FileMessages::NotSimulationFile(file)},
        {"older simulation file", "TalisoQk", 8, 5, FileMessages::UnknownVersion()},
        {"newer simulation file", "TalisoQk", 8, 7, FileMessages::NewerSystem()},
        {"simulation file 7.1", "TalisoQk", 7, 1, FileMessages::OldSimulationFile()},
        {"foreign family", "Other", 8, 6, FileMessages::NotTalisoFile(file)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Builder b(Builder::Fill::Pattern, 4);
        tsf::TsfShape shape;
        // Only the header is changed and the content stays complete, so the refusal must come from
        // the family word or the version. With the right family, 8.7 is newer than 8.6, 8.5 is
        // unknown, and 7.1 has a message of its own.
        shape.familyWord = c.family;
        shape.major = c.major;
        shape.minor = c.minor;
        writeFile(file, tsf::BuildSimulationFile(b, shape));
        const auto m = filledModel();
        // The image is taken before the attempt, since a file refused by its header must not have
        // touched the model either.
        const ModelImage before(*m);
        messages.clear();
        EXPECT_FALSE(m->load(file));
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_TRUE(ModelImage(*m) == before);
    }
}

// ---------------------------------------------------------------------------------------------
// The decimal tagged value: type code 14, then scale, sign, the high 32 and the low 64 bits of the
// mantissa, little-endian.

TEST(TsfDecimalValue, HasItsFourteenBytes) {
    // Each byte of the mantissa is different, so exchanged halves or a wrong byte order show.
    // Fourteen bytes follow the two of the type code: 1 for the scale, 1 for the sign, 4 and 8 for
    // the mantissa.
    const UInt128 mantissa = (UInt128{0x01020304u} << 64) | 0x05060708090A0B0Cull;
    RecordWriter writer;
    writer(Tagged(Decimal::fromParts(mantissa, 5, true)));
    EXPECT_EQ(writer.bytes(), QByteArray::fromHex("0e00"
                                                  "05"
                                                  "80"
                                                  "04030201"
                                                  "0c0b0a0908070605"));
    // A new writer is used because the bytes of one writer add up over its calls. This value shows
    // the sign byte 0 of a positive number and an empty high part.
    RecordWriter positive;
    positive(Tagged(Decimal(3)));
    EXPECT_EQ(positive.bytes(), QByteArray::fromHex("0e00"
                                                    "00"
                                                    "00"
                                                    "00000000"
                                                    "0300000000000000"));
}

TEST(TsfDecimalValue, ReadingRejectsWhatNoDecimalHolds) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool ok;
    };
    // The first case is the largest that must still pass: 0x1c is scale 28, with all 96 bits of
    // the mantissa set. The last has 12 bytes where 16 are needed, so it ends inside the low part.
    const Case cases[] = {
        {"scale 28, full mantissa", QByteArray::fromHex("0e001c80ffffffffffffffffffffffff"), true},
        {"scale 29", QByteArray::fromHex("0e001d00000000000100000000000000"), false},
        {"sign 0x01", QByteArray::fromHex("0e000001000000000100000000000000"), false},
        {"cut short", QByteArray::fromHex("0e0000000000000001000000"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordReader reader(c.bytes);
        // The value starts as 1 and not empty, so a read that clears it before failing would be
        // noticed.
        Tagged value(std::int16_t{1});
        reader(value);
        EXPECT_EQ(reader.ok(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(value, Tagged(std::int16_t{1})); // a failed read leaves the value alone
        }
    }
}
