// The company data file loader: every version through the probe and its reader, the open data
// kept on every failure with a message, the converter step of the oldest formats, and the
// completion steps.

#include "files/company_file_loader.h"
#include "files/file_probe.h"
#include "model/company_data.h"
#include "model/string_table.h"
#include "platform/message_service.h"
#include "support/recording_message_service.h"
#include "support/tdf_builder.h"
#include "support/tdf_values.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

using namespace nv;
using namespace nv::test::tdf;
using namespace Qt::StringLiterals;

namespace {

// Writes company files of chosen versions into a temporary directory, loads them with LoadTdfFile
// and checks both the resulting CompanyData and the messages given on the way. A test shapes the
// bytes with a Builder, the fixture writes them, and the loader receives the path together with
// `open`, the data the user already has. Messages go to a recording service for the life of the
// fixture, so a test can count them and read the last one. The failure tests depend on this marker
// name surviving in `open`, while the oldest formats are loaded through FakeConverter, which
// records the paths it was handed.
const QString openCompany = u"開いている会社"_s;

class Loader : public ::testing::Test {
protected:
    QTemporaryDir dir;
    RecordingMessageService messages;
    // It is given the address of `messages`, so it must stay declared after it: members are built
    // in this order and destroyed in reverse.
    ScopedMessageService scope{&messages};
    // The data the user has open.
    std::unique_ptr<CompanyData> open = std::make_unique<CompanyData>();

    // Runs before each test, so a load that replaces the data even partly from the start of the
    // company record shows up as a lost marker.
    Loader() { open->KihonInfo.CompanyName[0] = openCompany; }

    // The QFile closes when the function returns, so the bytes are on disk before the loader opens
    // the path. Writing the same name again truncates the earlier file, which the loops below rely
    // on.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Only the version is chosen here; the rest of FileShape keeps its defaults. Callers that
    // leave out the name share company.tdf, so a second build in the same test replaces the first
    // file.
    QString build(Builder& b, int major, int minor, const QString& name = u"company.tdf"_s) {
        FileShape s;
        s.major = major;
        s.minor = minor;
        return write(name, BuildCompanyFile(b, s));
    }
    // Samples two fields rather than comparing everything: the marker, and the list count of 50
    // that the tests never set themselves.
    void expectOpenDataUntouched() {
        EXPECT_EQ(open->KihonInfo.CompanyName[0], openCompany);
        EXPECT_EQ(open->ShokuinListCount, 50);
    }
};

// `code` is the format number ReadCompanyFile reports for the version, for example 11 for 8.4.
struct Version {
    int major;
    int minor;
    int code;
};

} // namespace

TEST_F(Loader, EveryVersionLoadsIntoTheOpenData) {
    const Version versions[] = {{7, 0, 5},  {7, 1, 6},  {8, 0, 7},  {8, 1, 8},  {8, 2, 9},
                                {8, 3, 10}, {8, 4, 11}, {8, 5, 12}, {8, 6, 13}, {9, 0, 14},
                                {9, 1, 15}, {9, 2, 16}, {9, 3, 17}};
    for (const Version& v : versions) {
        SCOPED_TRACE(v.code);
        Builder b(Builder::Fill::Pattern, static_cast<std::uint32_t>(v.code));
        b.set(u"KihonInfo.CompanyName[0]"_s, Value::jstr(u"株式会社ノルヴェスタ建設"_s));
        b.set(u"HojinZaimu[2].BSValue[10]"_s, Value::tF64(1234.5));
        b.set(u"PeriodInfo[1].Counts[0,2]"_s, Value::i32(42));
        const QString path = build(b, v.major, v.minor);
        // This call is not given the open data, so a file that cannot be read fails here with its
        // reason before LoadTdfFile is tried.
        const TdfLoadResult read = ReadCompanyFile(path);
        ASSERT_TRUE(read.loaded) << read.message.toStdString();
        EXPECT_EQ(read.format, v.code);

        ASSERT_TRUE(LoadTdfFile(path, *open));
        EXPECT_EQ(messages.count(), 0U);
        EXPECT_EQ(open->KihonInfo.CompanyName[0], u"株式会社ノルヴェスタ建設"_s);
        EXPECT_EQ(open->HojinZaimu[2].BSValue[10], Tagged(1234.5));
        EXPECT_EQ(open->PeriodInfo[1].Counts(0, 2), 42);
        // The test sets no date itself: the value comes from the pattern fill, so it is read back
        // from the builder for comparison.
        EXPECT_EQ(open->KihonInfo.Dates[1], TextAt(b, u"KihonInfo.Dates[1]"_s));
        // Each version carries the same company name. Without putting the marker back, a later
        // load that changed nothing would still pass the name check.
        open->KihonInfo.CompanyName[0] = openCompany;
    }
}

TEST_F(Loader, RefusedFileSaysWhyAndKeepsTheOpenData) {
    struct Case {
        const char* name;
        QString path;
        QString message;
    };
    Builder b3;
    Builder b8;
    // 9.4 is one minor step above the newest version loaded in the test above, and the path of the
    // last case is named but never written.
    const Case cases[] = {
        {"major 3", build(b3, 3, 0, u"m3.tdf"_s),
         u"このファイルは、ファイルバージョンが不明なため読み込めません。"_s},
        {"newer", build(b8, 9, 4, u"newer.tdf"_s),
         u"このファイルは、現在使用しているシステムより新しいシステムで作成されています。読み込むには最新システムにアップデートする必要があります。"_s},
        {"missing", dir.filePath(u"none.tdf"_s), dir.filePath(u"none.tdf"_s) + u"が見つかりません。"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        EXPECT_FALSE(LoadTdfFile(c.path, *open));
        // Asserted rather than expected, so that last() is not reached when nothing was recorded.
        ASSERT_EQ(messages.count(), 1U);
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
        expectOpenDataUntouched();
    }
}

TEST_F(Loader, DamagedFileIsReportedAndKeepsTheOpenData) {
    for (const Version& v : {Version{7, 1, 6}, Version{8, 1, 8}, Version{8, 4, 11}, Version{9, 3, 17}}) {
        SCOPED_TRACE(v.code);
        Builder b;
        FileShape s;
        s.major = v.major;
        s.minor = v.minor;
        const QByteArray good = BuildCompanyFile(b, s);
        // Keeps only the first third of the bytes. The cut file must still be reported as damaged,
        // not as one of an unknown version.
        const QString path = write(u"damaged.tdf"_s, good.left(good.size() / 3));
        messages.clear();
        EXPECT_FALSE(LoadTdfFile(path, *open));
        ASSERT_EQ(messages.count(), 1U);
        // Named like the file of another kind or an empty one.
        EXPECT_EQ(messages.last().text,
                  u"'"_s + path + u"' は、データが壊れているか途中で切れているため読み込めません。"_s);
        EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
        expectOpenDataUntouched();
    }
}

// ---------------------------------------------------------------------------------------------
// The oldest formats

namespace {

// A converter that writes a 7.1-layout file made by the byte builder, or fails as it is told.
class FakeConverter : public OldFormatConverter {
public:
    // Refuse and Throw both leave a few bytes in the destination first, so the loader has a
    // partial copy to remove. WriteGarbage reports success but writes only half of the output, so
    // that failure comes to light only when the copy is read.
    enum class Mode { Write, Refuse, Throw, WriteGarbage };
    Mode mode = Mode::Write;
    QByteArray output;
    QString source;
    QString destination;
    bool destinationExisted = false;

    bool DataConvert(const QString& from, const QString& to) override {
        source = from;
        destination = to;
        // Must be asked before the file is opened below, because opening for writing would create
        // it.
        destinationExisted = QFileInfo::exists(to);
        QFile file(to);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        switch (mode) {
        case Mode::Write:
            file.write(output);
            return true;
        case Mode::Refuse:
            file.write("half");
            return false;
        case Mode::Throw:
            file.write("half");
            // Unwinding destroys the QFile and so closes it before the loader handles the
            // exception and removes the copy.
            throw std::runtime_error("converter crashed");
        case Mode::WriteGarbage:
            file.write(output.left(output.size() / 2));
            return true;
        }
        return false;
    }
};

} // namespace

TEST_F(Loader, OldestFormatWithoutConverterCannotBeRead) {
    // Major 3 is left out because it gets the unknown-version message instead, as
    // RefusedFileSaysWhyAndKeepsTheOpenData checks.
    for (const int major : {0, 1, 2, 5, 6}) {
        Builder b;
        const QString path = build(b, major, 0, u"old.tdf"_s);
        messages.clear();
        EXPECT_FALSE(LoadTdfFile(path, *open));
        ASSERT_EQ(messages.count(), 1U) << major;
        EXPECT_EQ(messages.last().text,
                  u"このファイルは、古いバージョンの形式で作成されているため読み込めません。"_s);
        expectOpenDataUntouched();
    }
}

TEST_F(Loader, OldestFormatIsReadThroughATemporaryCopyThatIsRemoved) {
    Builder b71(Builder::Fill::Pattern, 77);
    b71.set(u"KihonInfo.CompanyName[0]"_s, Value::jstr(u"旧形式の会社"_s));
    FileShape s;
    s.major = 7;
    s.minor = 1;
    FakeConverter converter;
    // The company name is set only in these converted bytes and not in the 6.0 file, so finding it
    // in `open` proves that the data came through the copy.
    converter.output = BuildCompanyFile(b71, s);
    Builder old;
    const QString path = build(old, 6, 0, u"old6.tdf"_s);

    TdfLoadOptions options;
    // A plain pointer: the converter has to outlive the load.
    options.converter = &converter;
    ASSERT_TRUE(LoadTdfFile(path, *open, options));
    EXPECT_EQ(messages.count(), 0U);
    EXPECT_EQ(open->KihonInfo.CompanyName[0], u"旧形式の会社"_s);
    EXPECT_EQ(open->HojinZaimu[0].RiekiLabel[37], u"その他１"_s);
    EXPECT_EQ(converter.source, path);
    EXPECT_TRUE(converter.destinationExisted); // created, not only named
    EXPECT_TRUE(converter.destination.endsWith(u".tdf"_s));
    // The loader picks the name of the copy, so the path recorded by the converter is the only way
    // for the test to look for it.
    EXPECT_FALSE(QFileInfo::exists(converter.destination));
}

TEST_F(Loader, FailedConversionIsReportedAndItsCopyRemoved) {
    struct Case {
        FakeConverter::Mode mode;
        QString message;
    };
    const Case cases[] = {
        {FakeConverter::Mode::Refuse,
         u"このファイルは、古いバージョンの形式から変換できなかったため読み込めません。"_s},
        {FakeConverter::Mode::Throw,
         u"このファイルは、古いバージョンの形式から変換できなかったため読み込めません。"_s},
        {FakeConverter::Mode::WriteGarbage, {}}, // names the user's file, not the converted copy
    };
    Builder b71;
    FileShape s;
    s.major = 7;
    s.minor = 1;
    const QByteArray converted = BuildCompanyFile(b71, s);
    Builder old;
    // Built once and used by each case, since the converter only writes to its destination and
    // leaves the user's file alone.
    const QString path = build(old, 1, 0, u"old1.tdf"_s);
    for (const Case& c : cases) {
        FakeConverter converter;
        converter.mode = c.mode;
        converter.output = converted;
        TdfLoadOptions options;
        options.converter = &converter;
        messages.clear();
        EXPECT_FALSE(LoadTdfFile(path, *open, options));
        ASSERT_EQ(messages.count(), 1U);
        // An empty message in the table stands for the damage text. That text contains the path,
        // which is not known yet where the table is filled.
        EXPECT_EQ(messages.last().text,
                  c.message.isEmpty()
                      ? u"'"_s + path + u"' は、データが壊れているか途中で切れているため読み込めません。"_s
                      : c.message);
        // Proves that the converter was called. If it had not been, the path would be empty and
        // the check for a removed copy would pass without showing anything.
        EXPECT_FALSE(converter.destination.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(converter.destination));
        expectOpenDataUntouched();
    }
}

// ---------------------------------------------------------------------------------------------
// Completion steps

TEST_F(Loader, EmptyNotesGetTheirDefaultsInEveryPeriod) {
    // Two cells are filled, one in the first period and one in the last, to show that defaults go
    // in cell by cell: a filled cell stays while the empty ones around it are completed.
    Builder b(Builder::Fill::Empty);
    b.set(u"ZaimuNotes[0].Notes1[3,0]"_s, Value::jstr(u"記載あり"_s));
    b.set(u"ZaimuNotes[4].Notes2[5,0]"_s, Value::jstr(u"注記"_s));
    const QString path = build(b, 9, 3);
    ASSERT_TRUE(LoadTdfFile(path, *open));
    ZaimuNotesData expected = EmptyZaimuNotes();
    for (std::size_t p = 0; p < 5; ++p) {
        // A fresh copy for each period, so the text expected in period 0 does not carry over into
        // the others.
        ZaimuNotesData e = expected;
        if (p == 0)
            e.Notes1(3, 0) = u"記載あり"_s;
        if (p == 4)
            e.Notes2(5, 0) = u"注記"_s;
        EXPECT_EQ(open->ZaimuNotes[p], e) << p;
    }
    // The expected data above comes from EmptyZaimuNotes itself, so two defaults are also checked
    // against literal texts.
    EXPECT_EQ(open->ZaimuNotes[2].Notes1(14, 0), u"記載省略"_s);
    EXPECT_EQ(open->ZaimuNotes[2].Notes1(15, 2), u"0"_s);

    // Filled notes are kept as they are.
    Builder full(Builder::Fill::Pattern, 3);
    for (int row = 0; row < 26; ++row)
        full.set(u"ZaimuNotes[1].Notes1["_s + QString::number(row) + u",0]"_s,
                 Value::str("n" + QByteArray::number(row)));
    ASSERT_TRUE(LoadTdfFile(build(full, 9, 3), *open));
    for (std::size_t row = 0; row < 26; ++row)
        EXPECT_EQ(open->ZaimuNotes[1].Notes1(row, 0), u"n"_s + QString::number(row));
}

TEST_F(Loader, CostDetailOf81To84SplitsSubcontractedLabour) {
    // `row0` is the text expected in Amount(3, 0) after the load, and `relabelled` says whether
    // the label beside it is checked.
    struct Case {
        int minor;
        const char* subcontracted;
        const char* labour;
        QString row0;
        bool relabelled;
    };
    // The subcontracted part is taken out of the labour amount: 1000 - 300 gives 700, equal
    // amounts give 0, and an empty part counts as 0. Where the part is larger, 1200 against 1000,
    // the cell is expected to hold 1200. The null QString of the 8.0 case compares equal to an
    // empty text.
    const Case cases[] = {
        {2, "300", "1000", u"700"_s, true},   {2, "1200", "1000", u"1200"_s, true},
        {1, "1000", "1000", u"0"_s, true},    {4, "", "500", u"500"_s, true},
        {0, "300", "1000", QString(), false}, // 8.0 stores no such detail
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subcontracted) + "/" + c.labour + " minor " + std::to_string(c.minor));
        Builder b(Builder::Fill::Pattern, 5);
        b.set(u"KojinDetailTablePL.Amount[3,1]"_s, Value::str(c.subcontracted));
        b.set(u"KojinDetailTablePL.Amount[3,0]"_s, Value::str(c.labour));
        ASSERT_TRUE(LoadTdfFile(build(b, 8, c.minor), *open));
        EXPECT_EQ(open->KojinDetailTablePL.Amount(3, 0), c.row0);
        if (c.relabelled) {
            EXPECT_EQ(open->KojinDetailTablePL.Text(3, 1), u"労務外注費"_s);
        }
    }
    // 8.5 and later store the split themselves.
    Builder b(Builder::Fill::Pattern, 5);
    b.set(u"KojinDetailTablePL.Amount[3,1]"_s, Value::str("300"));
    b.set(u"KojinDetailTablePL.Amount[3,0]"_s, Value::str("1000"));
    ASSERT_TRUE(LoadTdfFile(build(b, 8, 5), *open));
    EXPECT_EQ(open->KojinDetailTablePL.Amount(3, 0), u"1000"_s);
}

TEST_F(Loader, NonOperatingDetailOf80To84MovesDownByTwoRows) {
    Builder b(Builder::Fill::Pattern, 6);
    for (int row = 0; row < 16; ++row)
        b.set(u"ZaimuDetailTable101.Amount[30,"_s + QString::number(row) + u']',
              Value::str("r" + QByteArray::number(row)));
    // The stored flags are 1, 0, 1, 0 for rows 10 to 13.
    for (int row = 10; row < 14; ++row)
        b.set(u"ZaimuDetailTable101.Flag[30,"_s + QString::number(row) + u']',
              Value::u8(row % 2 == 0 ? 1 : 0));
    ASSERT_TRUE(LoadTdfFile(build(b, 8, 3), *open));
    const auto& t = open->ZaimuDetailTable101;
    // Rows 1 and 2 move down by one and rows 3 to 11 by two, which leaves rows 1 and 4 empty. The
    // stored r12 and r13 are overwritten by r10 and r11, while rows 0, 14 and 15 stay where they
    // are.
    const QString expected[16] = {u"r0"_s, {},      u"r1"_s, u"r2"_s, {},       u"r3"_s,  u"r4"_s,  u"r5"_s,
                                  u"r6"_s, u"r7"_s, u"r8"_s, u"r9"_s, u"r10"_s, u"r11"_s, u"r14"_s, u"r15"_s};
    for (std::size_t row = 0; row < 16; ++row)
        EXPECT_EQ(t.Amount(30, row), expected[row]) << row;
    EXPECT_EQ(t.Flag(30, 10), 0);
    EXPECT_EQ(t.Flag(30, 11), 0);
    EXPECT_EQ(t.Flag(30, 12), 1);
    EXPECT_EQ(t.Flag(30, 13), 1);

    // The same contents stored as 9.0 keep their rows, so the move must depend on the file version
    // and not on the data.
    ASSERT_TRUE(LoadTdfFile(build(b, 9, 0), *open));
    EXPECT_EQ(open->ZaimuDetailTable101.Amount(30, 1), u"r1"_s);
}

TEST_F(Loader, RegisterTextsBecomeFullWidth) {
    Builder b(Builder::Fill::Pattern, 7);
    b.set(u"ShokuinList[1].t2[2]"_s, Value::jstr(u"ｶﾞｯｺｳ abc1"_s));
    b.set(u"ShokuinList[1].t2[3]"_s, Value::jstr(u"ﾎﾟﾝﾌﾟ-9"_s));
    // The same half-width word as above in a neighbouring field that must not be converted.
    b.set(u"ShokuinList[1].t2[0]"_s, Value::jstr(u"ｶﾞｯｺｳ"_s));
    // One version of each major, because the conversion applies to current files as well as to old
    // ones.
    for (const Version& v : {Version{7, 0, 5}, Version{8, 2, 9}, Version{9, 3, 17}}) {
        ASSERT_TRUE(LoadTdfFile(build(b, v.major, v.minor), *open));
        EXPECT_EQ(open->ShokuinList[1].t2[2], u"ガッコウ　ａｂｃ１"_s);
        EXPECT_EQ(open->ShokuinList[1].t2[3], u"ポンプ－９"_s);
        EXPECT_EQ(open->ShokuinList[1].t2[0], u"ｶﾞｯｺｳ"_s);
    }
}

TEST_F(Loader, EmptyBalanceSheetLabel103GetsItsStandardText) {
    Builder b(Builder::Fill::Pattern, 8);
    // Only period 2 has a label of its own, which shows that the default is decided for each
    // period separately.
    for (int p = 0; p < 5; ++p)
        b.set(u"HojinZaimu["_s + QString::number(p) + u"].BSLabel[103]"_s, Value::str(p == 2 ? "own" : ""));
    ASSERT_TRUE(LoadTdfFile(build(b, 9, 2), *open));
    for (std::size_t p = 0; p < 5; ++p)
        EXPECT_EQ(open->HojinZaimu[p].BSLabel[103], p == 2 ? u"own"_s : u"・・・"_s) << p;
    // Ties the literal used above to the string table, so a changed resource text is noticed here.
    EXPECT_EQ(LoadResString(113), u"・・・"_s);
}

TEST_F(Loader, DetailsOfNewerFilesAreSummedAndOlderOnesKeptAsStored) {
    Builder b(Builder::Fill::Empty);
    b.set(u"ZaimuDetailTable.Amount[0,0]"_s, Value::str("100"));
    b.set(u"ZaimuDetailTable.Amount[0,8]"_s, Value::str("20"));
    b.set(u"ZaimuDetailList151.Amount[0]"_s, Value::str("stored"));
    // From 9.3 the stored line is replaced by the sum of the cells, 100 + 20 = 120. The same
    // contents saved as 8.4 keep the text "stored".
    ASSERT_TRUE(LoadTdfFile(build(b, 9, 3), *open));
    EXPECT_EQ(open->ZaimuDetailList151.Amount[0], u"120"_s);
    ASSERT_TRUE(LoadTdfFile(build(b, 8, 4), *open));
    EXPECT_EQ(open->ZaimuDetailList151.Amount[0], u"stored"_s);
}

TEST(LoaderHelpers, FullWidthForms) {
    struct Case {
        QString in;
        QString out;
    };
    // A voiced mark merges with the kana before it where a combined character exists, so two
    // characters become one: ｳﾞ gives ヴ. At the start of the text or after ア there is nothing to
    // merge with, and it becomes a separate full-width mark. Kanji pass through unchanged, but the
    // space between them is widened.
    const Case cases[] = {
        {u"ABC xyz 0189"_s, u"ＡＢＣ　ｘｙｚ　０１８９"_s},
        {u"ﾊﾟﾊﾞﾊ"_s, u"パバハ"_s},
        {u"ｳﾞｧｲｵﾘﾝ"_s, u"ヴァイオリン"_s},
        {u"ﾞｱﾞ"_s, u"゛ア゛"_s},
        {u"技術者 山田"_s, u"技術者　山田"_s},
        {u"ｰ｡｢｣､･"_s, u"ー。「」、・"_s},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToFullWidth(c.in), c.out) << c.in.toStdString();
}

TEST(LoaderHelpers, July2006StatementsAreRecognised) {
    auto d = std::make_unique<CompanyData>();
    EXPECT_FALSE(IsJuly2006Statements(*d));
    // This one flag is enough; freshly made data is not recognised.
    d->ShinZaimuFlags[0] = 1;
    EXPECT_TRUE(IsJuly2006Statements(*d));
}
