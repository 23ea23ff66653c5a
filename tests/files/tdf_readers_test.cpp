// The readers of the company file layouts 7.x, 8.0-8.4 and 8.5-9.3, on files written by the
// test byte builder: every value lands where the layout puts it, the upgrades of the older
// shapes, and the behaviour on damaged files.

#include "files/record_upgrades.h"
#include "files/tdf_reader_7.h"
#include "files/tdf_reader_80.h"
#include "files/tdf_reader_85.h"
#include "model/company_data.h"
#include "model/string_table.h"
#include "platform/text_codec.h"
#include "support/tdf_builder.h"
#include "support/tdf_compare.h"
#include "support/tdf_values.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <numeric>
#include <ostream>

using namespace nv;
using namespace nv::test::tdf;
using namespace Qt::StringLiterals;

namespace {

namespace L = layouts;

// The three predicates sort a version into exactly one reader family. is85() is the complement of
// the other two, so it also covers 9.x: for 9.0 the major is neither 7 nor 8, both other tests
// fail and is85() is true. A new version added to allVersions falls into that family unless is7()
// or is80() claims it.
struct Version {
    const char* name;
    int major;
    int minor;

    bool is7() const { return major == 7; }
    bool is80() const { return major == 8 && minor <= 4; }
    bool is85() const { return !is7() && !is80(); }
};

// googletest finds this overload by argument-dependent lookup and prints the parameter of a failed
// test with it, as "8.4". It has to stay in the namespace of Version, otherwise the raw bytes of
// the struct are printed instead.
void PrintTo(const Version& v, std::ostream* os) {
    *os << v.major << '.' << v.minor;
}

// The names become part of the generated test names, where googletest accepts only letters, digits
// and underscores; hence 8_4 and not 8.4. They must also be unique. The parameterized tests and
// several plain tests walk this same table, so a row added here is exercised by all of them.
const Version allVersions[] = {{"7_0", 7, 0}, {"7_1", 7, 1}, {"8_0", 8, 0}, {"8_1", 8, 1}, {"8_2", 8, 2},
                               {"8_3", 8, 3}, {"8_4", 8, 4}, {"8_5", 8, 5}, {"8_6", 8, 6}, {"9_0", 9, 0},
                               {"9_1", 9, 1}, {"9_2", 9, 2}, {"9_3", 9, 3}};

// Picks the reader from the version under test, not from the header inside the bytes. A test can
// therefore hand a file to a reader of another version, as the short-layout test does with 8.2.
ReadResult readVersion(QByteArrayView bytes, int major, int minor, CompanyData& d) {
    if (major == 7)
        return ReadTdf7(bytes, minor, d);
    if (major == 8 && minor <= 4)
        return ReadTdf80(bytes, minor, d);
    // This reader counts its minor from 8.5, so 8.5 is passed as 0 and 8.6 as 1. The 9.x reader
    // below takes the minor unchanged.
    if (major == 8)
        return ReadTdf85(bytes, minor - 5, d);
    return ReadTdf90(bytes, minor, d);
}

// The company data lives on the heap, so a Loaded can be returned by value and moved without
// copying the data or placing it on the stack.
struct Loaded {
    ReadResult result;
    std::unique_ptr<CompanyData> data = std::make_unique<CompanyData>();
};

// The data comes back even when the read failed and may then be partly filled. Callers check
// result.ok before they look at any value.
Loaded load(const QByteArray& bytes, int major, int minor) {
    Loaded l;
    l.result = readVersion(bytes, major, minor, *l.data);
    return l;
}

// Sets the version alone; page counts, register size and the other choices keep the defaults of
// FileShape. Tests that need something else change the returned shape before building.
FileShape shapeOf(int major, int minor) {
    FileShape s;
    s.major = major;
    s.minor = minor;
    return s;
}

QString text(const char* prefix, std::size_t i) {
    return QString::fromLatin1(prefix) + QString::number(i);
}

// Makes the path under which the builder knows an array element, such as GijyutuRecord[1]. The
// comparison and offsetOf look values up by this text, so the name must be spelled as the builder
// spells it.
QString at(const char* name, int index) {
    return QString::fromLatin1(name) + u'[' + QString::number(index) + u']';
}

// Returns a predicate that is true for paths to leave out. The pattern is not anchored and matches
// anywhere in the path, so a short one such as List hits each path containing that word. The
// expression is captured by value because the predicate outlives this call.
std::function<bool(const QString&)> skipping(const QString& pattern) {
    const QRegularExpression re(pattern);
    return [re](const QString& path) { return re.match(path).hasMatch(); };
}

// Compares one record of the model with what the builder wrote under the path. Each difference
// becomes a failure of its own and the test goes on, so one run shows all wrong members. The
// failures carry the line of this helper, which is why callers in loops add a SCOPED_TRACE or an
// index in the path.
template <class T>
void expectRecord(const Builder& b, const Layout& layout, const QString& path, const T& record, int pages = 1,
                  const std::function<bool(const QString&)>& skip = {}) {
    const QStringList problems = CompareRecord(b, layout, path, record, pages, skip);
    for (const QString& p : problems)
        ADD_FAILURE() << p.toStdString();
}

class EveryVersion : public ::testing::TestWithParam<Version> {};

} // namespace

TEST_P(EveryVersion, ReadsEveryValueTheBuilderWrote) {
    const Version v = GetParam();
    // The pattern fill gives the fields values that the builder can report again by path. The
    // expected values below are thus asked from the builder, not repeated in the test.
    Builder b(Builder::Fill::Pattern, 7);
    const FileShape shape = shapeOf(v.major, v.minor);
    const QByteArray bytes = BuildCompanyFile(b, shape);
    const Loaded l = load(bytes, v.major, v.minor);
    // Stops here on a failed read: comparing a partly filled company would bury the one useful
    // fact, the offset where the reader gave up, under many mismatches.
    ASSERT_TRUE(l.result.ok) << l.result.failedAt;
    const CompanyData& d = *l.data;

    expectRecord(b, L::KihonInfo, u"KihonInfo"_s, d.KihonInfo);
    EXPECT_EQ(d.YenMode, IntAt(b, u"YenMode"_s, Kind::U8));

    // The 8.5-9.3 layout stores five statement slots, the older layouts three. The review and
    // technician records further down have three slots in each version.
    const int statementSlots = v.is85() ? 5 : 3;
    for (int r = 0; r < statementSlots; ++r) {
        SCOPED_TRACE(r);
        const auto s = static_cast<std::size_t>(r);
        expectRecord(b, L::ZaimuLineFlags, at("ZaimuLineFlags", r), d.ZaimuLineFlags[s]);
        expectRecord(b, L::KojinZaimu, at("KojinZaimu", r), d.KojinZaimu[s]);
        expectRecord(b, L::ZaimuNotes, at("ZaimuNotes", r), d.ZaimuNotes[s]);
        expectRecord(b, L::PeriodInfo, at("PeriodInfo", r), d.PeriodInfo[s]);
        expectRecord(b, L::AgencyInfo, at("AgencyInfo", r), d.AgencyInfo[s]);
        // 7.x files get the two profit-appropriation labels of 7.1; 7.0 files their fixed lines.
        QString skip = u"RiekiLabel\\[3[78]\\]"_s;
        // These are the lines that reading a 7.0 file moves, sums or relabels: balance sheet
        // values 54 to 58, profit and loss values 26 and 27, and the labels. They no longer equal
        // the stored values; their results are checked in the test of version 7.0 below.
        if (v.is7() && v.minor == 0)
            skip += u"|BSLabel|BSValue\\[5[4-8]\\]|PLLabel|PLValue\\[2[67]\\]"_s;
        expectRecord(b, L::HojinZaimu, at("HojinZaimu", r), d.HojinZaimu[s], 1,
                     v.is7() ? skipping(skip) : std::function<bool(const QString&)>{});
    }
    if (!v.is85()) {
        // Slots 3 and 4 are not stored and keep their empty state.
        const auto empty = std::make_unique<CompanyData>();
        for (std::size_t s = 3; s < 5; ++s) {
            EXPECT_EQ(d.HojinZaimu[s], empty->HojinZaimu[s]);
            EXPECT_EQ(d.KojinZaimu[s], empty->KojinZaimu[s]);
            EXPECT_EQ(d.PeriodInfo[s], empty->PeriodInfo[s]);
            EXPECT_EQ(d.ZaimuNotes[s], empty->ZaimuNotes[s]);
        }
    }

    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const auto s = static_cast<std::size_t>(r);
        const int pages = shape.pages[s];
        // The analysis, review and technician records are compared for three slots regardless of
        // how many statement slots the layout has.
        expectRecord(b, L::Bunseki, at("BunsekiRecord", r), d.BunsekiRecord[s]);
        EXPECT_EQ(d.ShinsaRecordFlag[s], IntAt(b, at("ShinsaRecordFlag", r), Kind::I16));
        EXPECT_EQ(d.GijyutuPages[s], pages);
        // A fatal check, because the comparison of the roster below works with this page count.
        // With a wrong count it would address lines that the roster does not have.
        ASSERT_EQ(d.GijyutuRecord[s].Roster.count1, pages);
        // 7.x records lack the last member of the W inputs and of each roster line: empty.
        const auto olderShape = v.is7() ? skipping(u"WInputs\\.m4|\\]\\.m7\\["_s) : nullptr;
        expectRecord(b, L::Shinsa, at("ShinsaRecord", r), d.ShinsaRecord[s], 1, olderShape);
        expectRecord(b, L::Gijyutu, at("GijyutuRecord", r), d.GijyutuRecord[s], pages, olderShape);
        if (v.is7()) {
            // Members left out of the comparison above are checked for emptiness here. Without
            // this, a reader that filled them with bytes of a neighbouring field would go
            // unnoticed.
            EXPECT_EQ(d.ShinsaRecord[s].WInputs.carried4, (std::array<Texts3, 10>{}));
            for (const auto& line : d.GijyutuRecord[s].Roster.cells)
                EXPECT_EQ(line.carried7, (std::array<QString, 10>{}));
        }
    }

    // The register: current shape in 9.3 only; the older shapes leave the texts 8..15 of t18 and
    // (7.x, 8.0-8.4) the last three members empty.
    ASSERT_EQ(d.ShokuinListCount, shape.registerCount);
    // The loop below indexes the list up to the stored count, so the size must be proven first and
    // the check has to be fatal.
    ASSERT_EQ(d.ShokuinList.size(), static_cast<std::size_t>(shape.registerCount));
    const bool current = v.major == 9 && v.minor == 3;
    const QString olderRegister =
        v.is85() ? u"t18\\[(8|9|1[0-5])\\]"_s : u"t18\\[(8|9|1[0-5])\\]|b23|b24|n25"_s;
    for (int k = 0; k < shape.registerCount; ++k) {
        const ShokuinData& entry = d.ShokuinList[static_cast<std::size_t>(k)];
        expectRecord(b, L::Shokuin, at("ShokuinList", k), entry, 1,
                     current ? std::function<bool(const QString&)>{} : skipping(olderRegister));
        if (!current) {
            for (std::size_t i = 8; i < 16; ++i)
                EXPECT_TRUE(entry.t18[i].isEmpty());
        }
        if (!v.is85()) {
            EXPECT_EQ(entry.b23, (std::array<std::uint8_t, 31>{}));
            EXPECT_EQ(entry.n25, (std::array<std::int16_t, 8>{}));
        }
    }
    // The expected display order is the plain list order: a register of three entries gives 0, 1,
    // 2.
    std::vector<std::int32_t> order(static_cast<std::size_t>(shape.registerCount));
    std::iota(order.begin(), order.end(), 0);
    EXPECT_EQ(d.ShokuinOrder, order);

    ASSERT_EQ(d.TextListCount, shape.textListCount);
    for (int k = 0; k < shape.textListCount; ++k)
        expectRecord(b, L::TextListEntry, at("TextList", k), d.TextList[static_cast<std::size_t>(k)]);
    ASSERT_EQ(d.GyosyuValueCount, shape.gyosyuValueCount);
    // This list holds one entry more than its count says. A count of 4 means five entries with
    // indexes 0 to 4, which is why the loop below runs up to and including the count.
    ASSERT_EQ(d.GyosyuValueList.size(), static_cast<std::size_t>(shape.gyosyuValueCount + 1));
    for (int k = 0; k <= shape.gyosyuValueCount; ++k)
        expectRecord(b, L::GyosyuValue, at("GyosyuValueList", k),
                     d.GyosyuValueList[static_cast<std::size_t>(k)]);

    if (v.is7()) {
        EXPECT_EQ(d.Tdf7Trailer, IntAt(b, u"Tdf7Trailer"_s, Kind::I32));
        expectRecord(b, L::KihonExt, u"KihonExt"_s, d.KihonExt);
    }
    if (v.is80()) {
        // 7.x and 8.0-8.4 both carry this record. For 7.x it is the optional last one, here it is
        // a fixed part of the file.
        expectRecord(b, L::KihonExt, u"KihonExt"_s, d.KihonExt);
        expectRecord(b, L::KihonTexts, u"KihonTexts"_s, d.KihonTexts);
        for (int k = 0; k < 15; ++k)
            expectRecord(b, L::ExtraEntry, at("ExtraEntries", k),
                         d.ExtraEntries[static_cast<std::size_t>(k)]);
        // Element 31 of the five text arrays is compared from 8.4 on only; for 8.0 to 8.3 the
        // predicate leaves it out.
        expectRecord(b, L::ShinsaAddition, u"ShinsaAddition"_s, d.ShinsaAddition, 1,
                     v.minor < 4 ? skipping(u"Texts[1-5]\\[31\\]"_s) : nullptr);
        // From 8.3 the texts are stored in the model's own shape. Older files build them from two
        // shorter lists per trade, which has a test of its own below.
        if (v.minor >= 3) {
            for (int k = 0; k < 3; ++k)
                expectRecord(b, L::GyosyuTexts, at("GyosyuTexts", k),
                             d.GyosyuTexts[static_cast<std::size_t>(k)]);
        }
        expectRecord(b, L::StoredBytes260, u"StoredBytes260"_s, d.StoredBytes260);
        if (v.minor >= 1) {
            // The detail labels are the program's own after the read.
            const auto labels = skipping(u"\\.Text\\["_s);
            expectRecord(b, L::ZaimuDetailTable, u"ZaimuDetailTable"_s, d.ZaimuDetailTable, 1, labels);
            expectRecord(b, L::DetailList151, u"ZaimuDetailList151"_s, d.ZaimuDetailList151);
            expectRecord(b, L::ZaimuDetailTable101, u"ZaimuDetailTable101"_s, d.ZaimuDetailTable101, 1,
                         labels);
            expectRecord(b, L::DetailList101, u"ZaimuDetailList101"_s, d.ZaimuDetailList101);
            expectRecord(b, L::KojinDetailTableBS, u"KojinDetailTableBS"_s, d.KojinDetailTableBS, 1, labels);
            expectRecord(b, L::DetailList81, u"KojinDetailListBS"_s, d.KojinDetailListBS);
            expectRecord(b, L::KojinDetailTablePL, u"KojinDetailTablePL"_s, d.KojinDetailTablePL, 1, labels);
            expectRecord(b, L::DetailList81, u"KojinDetailListPL"_s, d.KojinDetailListPL);
            expectRecord(b, L::StoredBytes42, u"StoredBytes42"_s, d.StoredBytes42);
            // The groups are not compared as a whole record, since their labels come from the
            // program's resources and not from the file. One stored amount shows that the values
            // arrive, and one label each of the groups and the table shows that the resource text
            // was put in.
            EXPECT_EQ(d.ZaimuDetailGroups.Amount2[30], TextAt(b, u"ZaimuDetailGroups.Amount2[30]"_s));
            EXPECT_EQ(d.ZaimuDetailGroups.Label[0], LoadResString(17680));
            EXPECT_EQ(d.ZaimuDetailTable.Text(0, 0), LoadResString(17620));
        }
        if (v.minor >= 2)
            expectRecord(b, L::GenkaDetail, u"GenkaDetail"_s, d.GenkaDetail, 1, skipping(u"\\.Text\\["_s));
        if (v.minor >= 3)
            expectRecord(b, L::StoredSettings, u"StoredSettings"_s, d.StoredSettings);
        if (v.minor >= 4)
            expectRecord(b, L::ShinsaExtraItems, u"ShinsaExtraItems"_s, d.ShinsaExtraItems);
    }
    if (v.is85()) {
        expectRecord(b, L::PeriodDates, u"PeriodDates"_s, d.PeriodDates);
        expectRecord(b, L::KihonTexts, u"KihonTexts"_s, d.KihonTexts);
        expectRecord(b, L::KihonCodes, u"KihonCodes"_s, d.KihonCodes);
        // Unlike for 8.1 to 8.4, no labels are left out here: in this layout the labels of the
        // detail tables must come back exactly as the file stores them.
        expectRecord(b, L::ZaimuDetailTable, u"ZaimuDetailTable"_s, d.ZaimuDetailTable);
        expectRecord(b, L::ZaimuDetailGroups, u"ZaimuDetailGroups"_s, d.ZaimuDetailGroups);
        expectRecord(b, L::ZaimuDetailTable101, u"ZaimuDetailTable101"_s, d.ZaimuDetailTable101);
        expectRecord(b, L::KojinDetailTableBS, u"KojinDetailTableBS"_s, d.KojinDetailTableBS);
        expectRecord(b, L::KojinDetailTablePL, u"KojinDetailTablePL"_s, d.KojinDetailTablePL);
        expectRecord(b, L::GenkaDetail, u"GenkaDetail"_s, d.GenkaDetail);
        expectRecord(b, L::HankanTransfer, u"HankanTransferTable"_s, d.HankanTransferTable);
        expectRecord(b, L::RiekiDetailValues, u"RiekiDetailValues"_s, d.RiekiDetailValues);
        expectRecord(b, L::KengyoDetail, u"KengyoDetail"_s, d.KengyoDetail);
        for (int p = 0; p < 5; ++p) {
            expectRecord(b, L::OtherLineHojin, at("OtherLineHojin", p),
                         d.OtherLineHojin[static_cast<std::size_t>(p)]);
            expectRecord(b, L::OtherLineKojin, at("OtherLineKojin", p),
                         d.OtherLineKojin[static_cast<std::size_t>(p)]);
        }
        expectRecord(b, L::StoredSettings, u"StoredSettings"_s, d.StoredSettings);
        expectRecord(b, L::StoredBytes42, u"StoredBytes42"_s, d.StoredBytes42);
        expectRecord(b, L::ShinsaExtraItems, u"ShinsaExtraItems"_s, d.ShinsaExtraItems);
        expectRecord(b, L::StoredBytes44, u"StoredBytes44"_s, d.StoredBytes44);
        for (int k = 0; k < 3; ++k)
            expectRecord(b, L::GyosyuTexts, at("GyosyuTexts", k), d.GyosyuTexts[static_cast<std::size_t>(k)]);
        // An 8.5 entry has only its first three texts, so Text4, Text5 and the list are left out
        // of the comparison. That they stay empty is checked in
        // ExtraEntriesOf85HaveOnlyThreeTexts.
        const bool extra85 = v.major == 8 && v.minor == 5;
        for (int k = 0; k < 15; ++k)
            expectRecord(b, L::ExtraEntry, at("ExtraEntries", k), d.ExtraEntries[static_cast<std::size_t>(k)],
                         1, extra85 ? skipping(u"Text[45]|List"_s) : nullptr);
        expectRecord(b, L::ShinsaAddition, u"ShinsaAddition"_s, d.ShinsaAddition);
        expectRecord(b, L::StoredBytes260, u"StoredBytes260"_s, d.StoredBytes260);
        expectRecord(b, L::KihonRef, u"KihonRef"_s, d.KihonRef);
        EXPECT_EQ(d.CurPeriod, 0); // stored, but read and dropped
    }
    // The statement records follow in 9.x files alone: one set of flags, then 21 pairs of texts
    // and sheet with indexes 0 to 20.
    if (v.major == 9) {
        expectRecord(b, L::ShinZaimuFlags, u"ShinZaimuFlags"_s, d.ShinZaimuFlags);
        for (int k = 0; k < 21; ++k) {
            expectRecord(b, L::ShinZaimuTexts, at("ShinZaimuTexts", k),
                         d.ShinZaimuTexts[static_cast<std::size_t>(k)]);
            expectRecord(b, L::ShinZaimuSheet, at("ShinZaimuSheets", k),
                         d.ShinZaimuSheets[static_cast<std::size_t>(k)]);
        }
        if (v.minor >= 1) {
            expectRecord(b, L::NewItems21, u"NewItems21"_s, d.NewItems21);
            expectRecord(b, L::NewItems51, u"NewItems51"_s, d.NewItems51);
        } else {
            // A 9.0 file has no new items, so the record must still equal a freshly made one.
            EXPECT_EQ(d.NewItems21, NewItems21Data{});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, EveryVersion, ::testing::ValuesIn(allVersions),
                         [](const ::testing::TestParamInfo<Version>& param) {
                             // Gives the generated tests readable names ending in 7_0 or 9_3
                             // instead of a running number, so a single version can be selected
                             // with a test filter.
                             return std::string(param.param.name);
                         });

// Every truncation of a good file is a failed read (7.x files may end inside their optional last
// record) and never reads beyond the bytes.
TEST_P(EveryVersion, TruncatedFileIsRefused) {
    const Version v = GetParam();
    Builder b(Builder::Fill::Pattern, 3);
    const QByteArray bytes = BuildCompanyFile(b, shapeOf(v.major, v.minor));
    // The first cut length that may succeed. For 7.x it is the start of KihonExt: a file ending
    // there or inside that record still loads. For the other versions it is the full size, which
    // the loop never reaches, so each cut has to fail.
    const qsizetype optionalFrom = v.is7() ? b.offsetOf(u"KihonExt"_s) : bytes.size();
    // Spreads about 211 cuts over the file instead of trying each byte. A file of 21100 bytes is
    // cut every 100 bytes. For a file shorter than 211 bytes the division gives 0, and without the
    // lower bound of 1 the loop would not advance.
    const qsizetype step = std::max<qsizetype>(1, bytes.size() / 211);
    for (qsizetype cut = 0; cut < bytes.size(); cut += step) {
        const Loaded l = load(bytes.left(cut), v.major, v.minor);
        // Checks both directions: a cut before the limit must fail, and a cut at or after it must
        // succeed.
        EXPECT_EQ(l.result.ok, cut >= optionalFrom) << cut;
        if (!l.result.ok) {
            EXPECT_FALSE(l.result.message.isEmpty());
        }
    }
}

// Random damage never crashes a reader or lets it run wild.
TEST_P(EveryVersion, DamagedBytesNeverCrash) {
    const Version v = GetParam();
    Builder b(Builder::Fill::Pattern, 11);
    const QByteArray good = BuildCompanyFile(b, shapeOf(v.major, v.minor));
    // The seed comes from the version, 84 for 8.4, so each version gets its own damage and a
    // failure repeats with the same bytes on the next run.
    QRandomGenerator random(static_cast<quint32>(v.major * 10 + v.minor));
    for (int round = 0; round < 40; ++round) {
        QByteArray bad = good;
        // A draw may hit a byte twice or write the value already there, and damage inside a plain
        // value can leave the file readable. For that reason the test does not demand a failed
        // read, only that a failed one carries a message.
        for (int flips = 0; flips < 8; ++flips)
            bad[random.bounded(bad.size())] = static_cast<char>(random.bounded(256));
        const Loaded l = load(bad, v.major, v.minor);
        if (!l.result.ok) {
            EXPECT_EQ(l.result.message.isEmpty(), false);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The 8.5-9.3 layout

TEST(Tdf90Reader, FileReadAndWrittenAgainIsTheSameBytes) {
    // Reads with the part readers directly instead of ReadTdf90, because the test needs the header
    // for writing and the reader's position for the end check. Both parts use one reader, company
    // part first, as they follow each other in the file.
    for (int minor = 0; minor <= 3; ++minor) {
        SCOPED_TRACE(minor);
        Builder b(Builder::Fill::Pattern, 5);
        // The reader drops the stored period and leaves 0 in the data, so the writer writes 0.
        // With a pattern value here the bytes could not come out the same.
        b.set(u"CurPeriod"_s, Value::u8(0));
        const QByteArray bytes = BuildCompanyFile(b, shapeOf(9, minor));
        CompanyData d;
        RecordReader reader(bytes);
        FileVersionData header;
        CompanyPartLayout layout;
        // Only 9.3 stores the register in the current shape; for 9.0 to 9.2 the older shape has to
        // be read. A wrong choice here shifts everything behind the register.
        layout.currentRegister = minor == 3;
        ASSERT_TRUE(ReadCompanyPart(reader, d, layout, header));
        ASSERT_TRUE(ReadShinZaimuPart(reader, d, minor));
        // The two parts together must use up the file exactly. A field read too short or too long
        // shows up here even if the values looked plausible.
        EXPECT_TRUE(reader.atEnd());
        EXPECT_EQ(header.MajorVersion, 9);
        EXPECT_EQ(header.MinorVersion, minor);
        if (minor != 3)
            continue; // older register shape: not the shape the writer writes
        RecordWriter writer;
        ASSERT_TRUE(WriteCompanyPart(writer, d, header));
        ASSERT_TRUE(WriteShinZaimuPart(writer, d, minor));
        // The sizes are compared first because two numbers tell more than a plain mismatch. The
        // contents are compared inside EXPECT_TRUE, so a difference does not print both files in
        // full.
        EXPECT_EQ(writer.bytes().size(), bytes.size());
        EXPECT_TRUE(writer.bytes() == bytes);
    }
}

TEST(Tdf90Reader, RegisterOf93IsReadDirectlyAnd92IsUpgraded) {
    auto read = [](int minor) {
        // Both versions are built with the same fill number, which makes their registers
        // comparable entry by entry.
        Builder b(Builder::Fill::Pattern, 21);
        FileShape s = shapeOf(9, minor);
        s.registerCount = 50;
        return load(BuildCompanyFile(b, s), 9, minor);
    };
    const Loaded current = read(3);
    const Loaded older = read(2);
    ASSERT_TRUE(current.result.ok);
    ASSERT_TRUE(older.result.ok);
    ASSERT_EQ(current.data->ShokuinList.size(), 50U);
    ASSERT_EQ(older.data->ShokuinList.size(), 50U);
    for (std::size_t k = 0; k < 50; ++k) {
        // Takes the 9.3 entry as the expected value and empties texts 8 to 15, the part the older
        // shape does not fill. The whole entry is then compared, so any other difference made by
        // the upgrade is found as well.
        ShokuinData expected = current.data->ShokuinList[k];
        for (std::size_t i = 8; i < 16; ++i)
            expected.t18[i].clear();
        EXPECT_EQ(older.data->ShokuinList[k], expected) << k;
    }
    EXPECT_EQ(current.data->ShokuinOrder.size(), 50U);
    // The order holds indexes counted from zero, so the last of 50 entries is 49.
    EXPECT_EQ(current.data->ShokuinOrder.back(), 49);
}

TEST(Tdf90Reader, ExtraEntriesOf85HaveOnlyThreeTexts) {
    Builder b(Builder::Fill::Pattern, 4);
    // The builder numbers the texts from 1 and the model from 0: Text3 is expected in Texts[2]
    // below. Entry 14 is the last of the 15, so it arrives intact only if the entries before it
    // were read with the right length.
    b.set(u"ExtraEntries[14].Text3"_s, Value::jstr(u"最後"_s));
    const Loaded l = load(BuildCompanyFile(b, shapeOf(8, 5)), 8, 5);
    ASSERT_TRUE(l.result.ok);
    for (const ExtraEntryData& e : l.data->ExtraEntries) {
        EXPECT_TRUE(e.Texts[3].isEmpty());
        EXPECT_TRUE(e.Texts[4].isEmpty());
        EXPECT_EQ(e.List, (std::array<QString, 11>{}));
    }
    EXPECT_EQ(l.data->ExtraEntries[14].Texts[2], u"最後"_s);
    EXPECT_EQ(l.data->ExtraEntries[3].Texts[0], TextAt(b, u"ExtraEntries[3].Text1"_s));
}

// The same stored 0 has two meanings. The 8.5-9.3 readers take it as one entry, the 7.x and
// 8.0-8.4 readers fail. The test runs all versions so that a change to shared code cannot move one
// family to the other's rule.
TEST(Tdf90Reader, TextListCountZeroReadsOneEntryWhileOlderReadersRefuseIt) {
    for (const Version& v : allVersions) {
        SCOPED_TRACE(v.name);
        Builder b(Builder::Fill::Pattern, 6);
        FileShape s = shapeOf(v.major, v.minor);
        s.textListCount = 0;
        QByteArray bytes = BuildCompanyFile(b, s);
        if (v.is85()) {
            // The stored 0 counts as 1: one text follows it in the file.
            const qsizetype at = b.offsetOf(u"TextListCount"_s) + 4;
            // The count takes four bytes, so the new text goes right behind it. 02 00 is the
            // length 2 with the low byte first, followed by the two characters. Without the
            // insertion the reader would take the following record for the text.
            bytes.insert(at, QByteArray::fromHex("0200") + "xy");
            const Loaded l = load(bytes, v.major, v.minor);
            ASSERT_TRUE(l.result.ok);
            EXPECT_EQ(l.data->TextListCount, 1);
            ASSERT_EQ(l.data->TextList.size(), 1U);
            EXPECT_EQ(l.data->TextList[0].Text, u"xy"_s);
        } else {
            // The bytes are unchanged here, so the stored 0 alone makes the read fail.
            EXPECT_FALSE(load(bytes, v.major, v.minor).result.ok);
        }
    }
}

TEST(Tdf90Reader, JulyStatementsAndNewItemsFollowTheCompanyPart) {
    Builder b(Builder::Fill::Empty);
    // The three values sit far apart: at the start of the flags, in the last of the 21 sheets and
    // in the new items behind them. The later ones arrive only if the records before them were
    // read with their exact lengths.
    b.set(u"ShinZaimuFlags.Flags[0]"_s, Value::i32(1));
    b.set(u"ShinZaimuSheets[20].Values[1070]"_s, Value::tF64(12.5));
    b.set(u"NewItems51.Raw[203]"_s, Value::u8(9));
    const Loaded nine1 = load(BuildCompanyFile(b, shapeOf(9, 1)), 9, 1);
    ASSERT_TRUE(nine1.result.ok);
    EXPECT_EQ(nine1.data->ShinZaimuFlags[0], 1);
    EXPECT_EQ(nine1.data->ShinZaimuSheets[20].Values[1070], Tagged(12.5));
    EXPECT_EQ(nine1.data->NewItems51.Raw[203], 9);

    // A 9.0 file ends after the sheets: the bytes of a 9.1 file's new items are not read.
    Builder c(Builder::Fill::Empty);
    const QByteArray nine0 = BuildCompanyFile(c, shapeOf(9, 0));
    // The builder's end mark equals the size of the file, so nothing follows the sheets in a 9.0
    // file.
    EXPECT_EQ(c.offsetOf(u"End"_s), nine0.size());
    EXPECT_TRUE(load(nine0, 9, 0).result.ok);
}

// ---------------------------------------------------------------------------------------------
// The 8.0-8.4 layout

TEST(Tdf80Reader, Version80FillsOnlyTheDatesOfOlderPeriods) {
    Builder b(Builder::Fill::Pattern, 8);
    const Loaded l = load(BuildCompanyFile(b, shapeOf(8, 0)), 8, 0);
    ASSERT_TRUE(l.result.ok);
    const PeriodDatesData& p = l.data->PeriodDates;
    // Period 0 is the current one and takes its name and dates from KihonInfo. Periods 1 and 2
    // take their start and end dates from KihonExt.
    EXPECT_EQ(p.PeriodText[0], TextAt(b, u"KihonInfo.PeriodName"_s));
    EXPECT_EQ(p.StartDate[0], TextAt(b, u"KihonInfo.Dates[0]"_s));
    EXPECT_EQ(p.EndDate[0], TextAt(b, u"KihonInfo.Dates[1]"_s));
    // The other date of the current period comes from Dates[3], not from Dates[2], although start
    // and end are elements 0 and 1.
    EXPECT_EQ(p.OtherDate[0], TextAt(b, u"KihonInfo.Dates[3]"_s));
    EXPECT_EQ(p.StartDate[1], TextAt(b, u"KihonExt.DatesPeriod1[0]"_s));
    EXPECT_EQ(p.EndDate[2], TextAt(b, u"KihonExt.DatesPeriod2[1]"_s));
    // Names and other dates of the older periods stay empty for 8.0. The 7.1 reader does fill them
    // from the same KihonExt record, as MissingKihonExtIsTheEmptyRecord shows, so the two upgrades
    // must not be merged.
    EXPECT_TRUE(p.PeriodText[1].isEmpty());
    EXPECT_TRUE(p.OtherDate[2].isEmpty());
}

TEST(Tdf80Reader, Versions80To82CopyTheFirstNineTextsOfTwoListsPerTrade) {
    Builder b(Builder::Fill::Pattern, 9);
    const Loaded l = load(BuildCompanyFile(b, shapeOf(8, 2)), 8, 2);
    ASSERT_TRUE(l.result.ok);
    const auto& texts = l.data->GyosyuTexts;
    // Each of the 28 trades has four lists of 21 texts in the model. The older file supplies two
    // lists, and of these only elements 0 to 8 are taken over: element 8 must equal the stored
    // text, element 9 must be empty.
    for (int t = 0; t < 28; ++t) {
        const auto& lists = texts[0].Trades[static_cast<std::size_t>(t)];
        const QString base = u"GyosyuTexts[0]."_s + at("Trades", t);
        for (int i = 0; i < 21; ++i) {
            const auto e = static_cast<std::size_t>(i);
            EXPECT_EQ(lists[0][e],
                      i <= 8 ? TextAt(b, base + u".List1"_s + u'[' + QString::number(i) + u']') : QString());
            EXPECT_EQ(lists[1][e],
                      i <= 8 ? TextAt(b, base + u".List2"_s + u'[' + QString::number(i) + u']') : QString());
            EXPECT_TRUE(lists[2][e].isEmpty());
            EXPECT_TRUE(lists[3][e].isEmpty());
        }
    }
    // The older lists go to the first of the three records; the other two stay as freshly made.
    EXPECT_EQ(texts[1], GyosyuTextsData{});
    EXPECT_EQ(texts[2], GyosyuTextsData{});
}

TEST(Tdf80Reader, SettingsFrom83AndReviewItemsFrom84) {
    Builder b(Builder::Fill::Pattern, 10);
    // The builder knows the settings by position: m1 is the model's Number and m2 its Ratio. 7.5
    // has an exact float representation, so comparing for equality is sound.
    b.set(u"StoredSettings.m2"_s, Value::f32(7.5F));
    b.set(u"ShinsaExtraItems.Items[3]"_s, Value::i32(1));
    const Loaded v83 = load(BuildCompanyFile(b, shapeOf(8, 3)), 8, 3);
    ASSERT_TRUE(v83.result.ok);
    EXPECT_EQ(v83.data->StoredSettings.Ratio, 7.5F);
    // The value set for Items[3] above has no place in an 8.3 file, so the array must still be all
    // zeros.
    EXPECT_EQ(v83.data->ShinsaExtraItems, (std::array<std::int32_t, 11>{}));
    Builder c(Builder::Fill::Pattern, 10);
    c.set(u"ShinsaExtraItems.Items[3]"_s, Value::i32(1));
    const Loaded v84 = load(BuildCompanyFile(c, shapeOf(8, 4)), 8, 4);
    ASSERT_TRUE(v84.result.ok);
    EXPECT_EQ(v84.data->ShinsaExtraItems[3], 1);
    EXPECT_EQ(v84.data->StoredSettings.Number, IntAt(c, u"StoredSettings.m1"_s, Kind::I16));
}

TEST(Tdf80Reader, OlderVersionsBuildTheOtherLinesFromTheBalanceSheets) {
    Builder b(Builder::Fill::Pattern, 12);
    const Loaded l = load(BuildCompanyFile(b, shapeOf(8, 4)), 8, 4);
    ASSERT_TRUE(l.result.ok);
    const CompanyData& d = *l.data;
    // The expected values are taken from the loaded statements themselves, since the other lines
    // are copies of them. Labels and values are numbered differently: in the corporate sheet value
    // 15 belongs to label 16 and value 47 to label 48, in the sole proprietor's sheet value 38
    // belongs to label 42.
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(d.OtherLineHojin[s].Value[0][4], d.HojinZaimu[s].BSValue[15]);
        EXPECT_EQ(d.OtherLineHojin[s].Name[0][4], d.HojinZaimu[s].BSLabel[16]);
        EXPECT_EQ(d.OtherLineHojin[s].Value[2][0], d.HojinZaimu[s].BSValue[47]);
        EXPECT_EQ(d.OtherLineHojin[s].Name[2][0], d.HojinZaimu[s].BSLabel[48]);
        EXPECT_EQ(d.OtherLineKojin[s].Value[3][1], d.KojinZaimu[s].BSValue[38]);
        EXPECT_EQ(d.OtherLineKojin[s].Name[3][1], d.KojinZaimu[s].BSLabel[42]);
    }
}

namespace {

QByteArray shortLayout81(Builder& b) {
    FileShape s = shapeOf(8, 1);
    s.short81 = true;
    return BuildCompanyFile(b, s);
}

} // namespace

// The short layout carries the same version number 8.1 as the long one, so the reader cannot tell
// them apart beforehand. The records it does hold are compared here in full for all three slots.
TEST(Tdf80Reader, ShortLayoutOf81IsReadCompletelyBySecondAttempt) {
    Builder b(Builder::Fill::Pattern, 13);
    const QByteArray bytes = shortLayout81(b);
    const Loaded l = load(bytes, 8, 1);
    ASSERT_TRUE(l.result.ok);
    const CompanyData& d = *l.data;
    expectRecord(b, L::KihonInfo, u"KihonInfo"_s, d.KihonInfo);
    for (int r = 0; r < 3; ++r) {
        const auto s = static_cast<std::size_t>(r);
        expectRecord(b, L::HojinZaimu, at("HojinZaimu", r), d.HojinZaimu[s]);
        expectRecord(b, L::KojinZaimu, at("KojinZaimu", r), d.KojinZaimu[s]);
        expectRecord(b, L::ZaimuNotes, at("ZaimuNotes", r), d.ZaimuNotes[s]);
        expectRecord(b, L::PeriodInfo, at("PeriodInfo", r), d.PeriodInfo[s]);
        expectRecord(b, L::AgencyInfo, at("AgencyInfo", r), d.AgencyInfo[s]);
    }
    expectRecord(b, L::KihonExt, u"KihonExt"_s, d.KihonExt);
    expectRecord(b, L::StoredBytes42, u"StoredBytes42"_s, d.StoredBytes42);
    // Everything else keeps its empty state; the register its 50 empty entries.
    const auto empty = std::make_unique<CompanyData>();
    EXPECT_EQ(d.ShokuinListCount, 50);
    EXPECT_EQ(d.ShokuinList, empty->ShokuinList);
    EXPECT_EQ(d.ShokuinOrder.size(), 50U);
    // These records belong to the long layout, which is tried first. Anything the failed first
    // attempt left in the data would show up in these comparisons.
    EXPECT_EQ(d.ShinsaRecord, empty->ShinsaRecord);
    EXPECT_EQ(d.GijyutuRecord, empty->GijyutuRecord);
    EXPECT_EQ(d.TextList, empty->TextList);
    EXPECT_EQ(d.GyosyuValueList, empty->GyosyuValueList);
    EXPECT_EQ(d.YenMode, 0);
}

// A damaged 8.1 file of the long layout must not pass for a short one: the short layout is taken
// only when it ends exactly where the file ends.
TEST(Tdf80Reader, DamagedLongLayoutOf81IsNotTakenForTheShortOne) {
    Builder b(Builder::Fill::Pattern, 14);
    const QByteArray good = BuildCompanyFile(b, shapeOf(8, 1));
    // The complete file must load, otherwise the refusal after the cut would say nothing about the
    // cut.
    ASSERT_TRUE(load(good, 8, 1).result.ok);
    // Cut inside the detail tables: the first attempt fails, and the short layout would read
    // its few records from the start of the file without complaint.
    const QByteArray cut = good.left(b.offsetOf(u"ZaimuDetailTable101"_s) + 100);
    const Loaded l = load(cut, 8, 1);
    EXPECT_FALSE(l.result.ok);
    EXPECT_FALSE(l.result.message.isEmpty());

    // A short-layout file with bytes after its last record is no short-layout file either.
    Builder s(Builder::Fill::Pattern, 15);
    const QByteArray padded = shortLayout81(s) + QByteArray(3, '\0');
    EXPECT_FALSE(load(padded, 8, 1).result.ok);
    // The short layout is tried for 8.1 alone.
    Builder t(Builder::Fill::Pattern, 15);
    EXPECT_FALSE(load(shortLayout81(t), 8, 2).result.ok);
}

// ---------------------------------------------------------------------------------------------
// The 7.x layout

TEST(Tdf7Reader, MissingKihonExtIsTheEmptyRecord) {
    Builder b(Builder::Fill::Pattern, 16);
    FileShape s = shapeOf(7, 1);
    // Builds the file without its last record, the one a 7.x file may lack.
    s.kihonExt7 = false;
    const Loaded l = load(BuildCompanyFile(b, s), 7, 1);
    ASSERT_TRUE(l.result.ok);
    EXPECT_EQ(l.data->KihonExt, KihonExtData{});
    // In 7.x files the period dates are derived from KihonExt, so without that record they stay
    // empty as a whole.
    EXPECT_EQ(l.data->PeriodDates, PeriodDatesData{});

    Builder c(Builder::Fill::Pattern, 16);
    const Loaded with = load(BuildCompanyFile(c, shapeOf(7, 1)), 7, 1);
    ASSERT_TRUE(with.result.ok);
    // KihonExt names only the older periods, so its indexes are one lower: PeriodNames[1] is the
    // name of period 2. Its other date is element 2 of the dates, whereas KihonInfo keeps it in
    // element 3.
    EXPECT_EQ(with.data->PeriodDates.PeriodText[2], TextAt(c, u"KihonExt.PeriodNames[1]"_s));
    EXPECT_EQ(with.data->PeriodDates.OtherDate[1], TextAt(c, u"KihonExt.DatesPeriod1[2]"_s));
}

TEST(Tdf7Reader, Version70MovesBalanceSheetLinesAndRestoresNumberedLabels) {
    Builder b(Builder::Fill::Pattern, 17);
    b.set(u"HojinZaimu[0].BSValue[54]"_s, Value::tI16(1));
    b.set(u"HojinZaimu[0].BSValue[55]"_s, Value::tF64(2));
    b.set(u"HojinZaimu[0].BSValue[56]"_s, Value::tJText(u"３"_s));
    b.set(u"HojinZaimu[0].BSValue[57]"_s, Value::tF64(10));
    b.set(u"HojinZaimu[0].BSValue[58]"_s, Value::tI32(5));
    b.set(u"HojinZaimu[0].BSLabel[60]"_s, Value::jstr(u"その他３"_s));
    b.set(u"HojinZaimu[0].BSLabel[56]"_s, Value::jstr(u"その他"_s));
    b.set(u"HojinZaimu[0].BSLabel[57]"_s, Value::jstr(u"その他A"_s));
    b.set(u"HojinZaimu[0].BSLabel[58]"_s, Value::jstr(u"その他12"_s));
    b.set(u"HojinZaimu[0].PLLabel[30]"_s, Value::jstr(u"何か"_s));
    b.set(u"HojinZaimu[0].PLLabel[34]"_s, Value::jstr(u"その他９"_s));
    b.set(u"HojinZaimu[0].PLLabel[35]"_s, Value::jstr(u"交際費"_s));
    b.set(u"HojinZaimu[0].PLValue[26]"_s, Value::tF64(100));
    b.set(u"HojinZaimu[0].PLValue[27]"_s, Value::tF64(23));
    // The same values are read as 7.0 and as 7.1. The 7.1 pass is the counter-check: nothing is
    // moved and a numbered label stays as the file has it.
    for (const int minor : {0, 1}) {
        SCOPED_TRACE(minor);
        const Loaded l = load(BuildCompanyFile(b, shapeOf(7, minor)), 7, minor);
        ASSERT_TRUE(l.result.ok);
        const HojinZaimuData& z = l.data->HojinZaimu[0];
        if (minor == 1) {
            EXPECT_EQ(z.BSValue[57], Tagged(10.0));
            EXPECT_EQ(z.BSLabel[60], u"その他３"_s);
            continue;
        }
        EXPECT_EQ(z.BSValue[54], Tagged(15.0));
        EXPECT_EQ(z.BSValue[55], Tagged(std::int16_t{1}));
        EXPECT_EQ(z.BSValue[56], Tagged(2.0));
        EXPECT_EQ(z.BSValue[57], Tagged(u"３"_s));
        EXPECT_EQ(z.BSValue[58], Tagged(std::int16_t{0}));
        // A label made of その他 and a number is replaced by the program's own text for that line:
        // label 60 gets resource 70, label 58 gets resource 68. Labels 56 and 57 have no number
        // after その他 and keep the user's text.
        EXPECT_EQ(z.BSLabel[60], LoadResString(70));
        EXPECT_EQ(LoadResString(70), u"その他２８"_s);
        EXPECT_EQ(z.BSLabel[56], u"その他"_s);
        EXPECT_EQ(z.BSLabel[57], u"その他A"_s);
        EXPECT_EQ(z.BSLabel[58], LoadResString(68));
        // Label 30 is replaced although its text is not a numbered その他, while label 35 keeps its
        // own text. Label 34 is replaced; here the resource number is the index plus 200.
        EXPECT_EQ(z.PLLabel[30], LoadResString(230));
        EXPECT_EQ(z.PLLabel[34], LoadResString(234));
        EXPECT_EQ(z.PLLabel[35], u"交際費"_s);
        // The two lines are merged into the first, 100 + 23 = 123, and the second is set to a
        // 16-bit zero.
        EXPECT_EQ(z.PLValue[26], Tagged(123.0));
        EXPECT_EQ(z.PLValue[27], Tagged(std::int16_t{0}));
        for (std::size_t s = 0; s < 3; ++s) {
            // These two labels are set in all three slots, not just in the one this test prepared.
            EXPECT_EQ(l.data->HojinZaimu[s].RiekiLabel[37], u"その他１"_s);
            EXPECT_EQ(l.data->HojinZaimu[s].RiekiLabel[38], u"その他２"_s);
        }
    }
}

// A label counts as numbered when その他 is followed by digits and nothing else, in half or full
// width. The other cases mark the limits: no digit at all, a letter, a wide space, a letter after
// a digit, a different beginning, and an empty text.
TEST(Tdf7Reader, SonotaNumberedLabels) {
    struct Case {
        QString text;
        bool numbered;
    };
    const Case cases[] = {
        {u"その他２８"_s, true}, {u"その他12"_s, true},    {u"その他"_s, false}, {u"その他A"_s, false},
        {u"その他　"_s, false},  {u"その他１Ａ"_s, false}, {u"他２８"_s, false}, {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSonotaNumbered(c.text), c.numbered) << c.text.toStdString();
}

// ---------------------------------------------------------------------------------------------
// Counts of the files

TEST(TdfReaders, BadCountsFailBeforeAnythingIsSized) {
    struct Case {
        const char* name;
        // The builder path of the count. The stored bytes replace it in place and have the width
        // of that field, so nothing behind the count moves and the count is the only damage.
        const char* mark;
        QByteArray stored;
    };
    // The bytes are in file order, low byte first: ffffff7f is 2147483647 and ffffffff is -1. For
    // the 16-bit counts below, ff7f is 32767 and ffff is -1. A text list count of 0 is missing
    // from the cases because the versions treat it differently; it has its own test.
    const QByteArray zero32 = QByteArray::fromHex("00000000");
    const QByteArray huge32 = QByteArray::fromHex("ffffff7f");
    const QByteArray negative32 = QByteArray::fromHex("ffffffff");
    const Case cases[] = {
        {"register 0", "ShokuinListCount", zero32},
        {"register huge", "ShokuinListCount", huge32},
        {"register negative", "ShokuinListCount", negative32},
        {"text list huge", "TextListCount", huge32},
        {"text list negative", "TextListCount", negative32},
        {"pages 0", "GijyutuPages[1]", QByteArray::fromHex("0000")},
        {"pages negative", "GijyutuPages[0]", QByteArray::fromHex("ffff")},
        {"pages huge", "GijyutuPages[2]", QByteArray::fromHex("ff7f")},
        {"pages not matching the roster", "GijyutuPages[1]", QByteArray::fromHex("0100")},
        {"per-trade values negative", "GyosyuValueCount", QByteArray::fromHex("ffff")},
        {"per-trade values huge", "GyosyuValueCount", QByteArray::fromHex("ff7f")},
    };
    for (const Version& v : allVersions) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(v.name) + " " + c.name);
            Builder b(Builder::Fill::Pattern, 18);
            QByteArray bytes = BuildCompanyFile(b, shapeOf(v.major, v.minor));
            const qsizetype at = b.offsetOf(QString::fromLatin1(c.mark));
            // Must be fatal: replacing bytes at a position that was not found would damage
            // something else or nothing, and the test would no longer check the count.
            ASSERT_GE(at, 0);
            bytes.replace(at, c.stored.size(), c.stored);
            const Loaded l = load(bytes, v.major, v.minor);
            EXPECT_FALSE(l.result.ok);
            // A refused count must also report the position where the read stopped.
            EXPECT_GE(l.result.failedAt, 0);
        }
    }
}

TEST(TdfReaders, RosterWithOtherDimensionsThanItsPageCountIsRefused) {
    Builder b(Builder::Fill::Pattern, 19);
    QByteArray bytes = BuildCompanyFile(b, shapeOf(9, 3));
    // The lines per page of the roster of slot 1: 19 instead of 20.
    const qsizetype header = b.offsetOf(u"GijyutuRecord[1]"_s);
    // The first count of the roster header is 2 bytes into the record and the second 8 bytes after
    // it, each four bytes wide. 13 in hexadecimal is 19, low byte first.
    bytes.replace(header + 2 + 8, 4, QByteArray::fromHex("13000000"));
    EXPECT_FALSE(load(bytes, 9, 3).result.ok);
}

// Statement programs differ in the order of the two dimensions of the roster's header; the
// elements follow in the same order either way.
TEST_P(EveryVersion, RosterHeaderIsReadWithTheLinesOrThePagesFirst) {
    const Version v = GetParam();
    FileShape shape = shapeOf(v.major, v.minor);
    shape.pages = {1, 3, 20}; // 20 pages: both orders name the same shape
    // Both files use the same fill number, so apart from the order of the header's dimensions they
    // hold the same roster and can be compared as a whole.
    Builder pagesFirst(Builder::Fill::Pattern, 23);
    const Loaded expected = load(BuildCompanyFile(pagesFirst, shape), v.major, v.minor);
    ASSERT_TRUE(expected.result.ok) << expected.result.failedAt;

    Builder linesFirst(Builder::Fill::Pattern, 23);
    linesFirst.rosterLinesFirst = true;
    const Loaded l = load(BuildCompanyFile(linesFirst, shape), v.major, v.minor);
    ASSERT_TRUE(l.result.ok) << l.result.failedAt;
    for (std::size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const auto& roster = l.data->GijyutuRecord[s].Roster;
        // Whatever order the file uses, the model keeps the pages in count1 and the lines in
        // count2. For slot 1 a header of 20 and 3 must therefore still come out as 3 pages of 20
        // lines.
        EXPECT_EQ(roster.count1, shape.pages[s]);
        EXPECT_EQ(roster.count2, RosterLinesPerPage);
        EXPECT_EQ(roster, expected.data->GijyutuRecord[s].Roster);
        EXPECT_EQ(l.data->GijyutuRecord[s].PersonCount, expected.data->GijyutuRecord[s].PersonCount);
    }
}

// The header is accepted if one dimension is 20 and the other equals the page count stored
// separately for the slot. That page count decides, so 3 and 20 is refused in either order
// although it would be a valid roster by itself.
TEST(TdfReaders, RosterHeaderFittingNeitherOrderIsRefused) {
    struct Case {
        const char* name;
        std::int32_t count1;
        std::int32_t count2;
        bool ok;
    };
    // Slot 1 stores 2 pages.
    const Case cases[] = {
        {"pages first", 2, 20, true},
        {"lines first", 20, 2, true},
        {"other page count, pages first", 3, 20, false},
        {"other page count, lines first", 20, 3, false},
        {"no dimension of 20", 2, 19, false},
        {"pages twice", 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Builder b(Builder::Fill::Pattern, 19);
        QByteArray bytes = BuildCompanyFile(b, shapeOf(9, 3));
        const qsizetype header = b.offsetOf(u"GijyutuRecord[1]"_s);
        // Only the two counts change; the 40 lines that follow stay as written.
        Builder counts;
        // This second builder only serves to encode the number the way the files store it. It is
        // cleared between the two counts so that each replacement is exactly four bytes.
        counts.i32(c.count1);
        bytes.replace(header + 2, 4, counts.bytes());
        counts.clear();
        counts.i32(c.count2);
        bytes.replace(header + 2 + 8, 4, counts.bytes());
        const Loaded l = load(bytes, 9, 3);
        EXPECT_EQ(l.result.ok, c.ok);
        if (c.ok) {
            // In both accepted cases the result is 2 pages of 20 lines, also when the header named
            // the lines first.
            EXPECT_EQ(l.data->GijyutuRecord[1].Roster.count1, 2);
            EXPECT_EQ(l.data->GijyutuRecord[1].Roster.count2, RosterLinesPerPage);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The writer of the company part (used by the simulation file)

namespace {

// Writes the company part of `d` and reads it back as a 9.3 file would be read.
std::unique_ptr<CompanyData> writtenAndRead(const CompanyData& d) {
    RecordWriter writer;
    // The checks in this helper are not fatal ones because googletest allows ASSERT only in
    // functions returning void.
    EXPECT_TRUE(WriteCompanyPart(writer, d, FileVersionData{u"TalisoQk"_s, 8, 6}));
    auto back = std::make_unique<CompanyData>();
    RecordReader reader(writer.bytes());
    FileVersionData header;
    CompanyPartLayout layout;
    // The default is to drop the stored period, as the tests of the company files show. The
    // simulation file keeps it, so the option is switched on here.
    layout.keepCurPeriod = true;
    EXPECT_TRUE(ReadCompanyPart(reader, *back, layout, header));
    // The reader must stop exactly where the writer stopped; otherwise the two disagree about the
    // length of some record.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(header.FileKind, u"TalisoQk"_s);
    return back;
}

} // namespace

TEST(CompanyPartWriter, RegisterFollowsTheDisplayOrderWhenItNamesEveryEntry) {
    auto d = std::make_unique<CompanyData>();
    d->ShokuinList.assign(3, ShokuinData{});
    d->ShokuinListCount = 3;
    for (std::size_t i = 0; i < 3; ++i)
        d->ShokuinList[i].t1 = text("entry", i);
    // The order lists entry indexes by display position, and the writer stores the entries in that
    // sequence: entry 2 first, then 0, then 1. After reading back, the position in the list is the
    // display position.
    d->ShokuinOrder = {2, 0, 1};
    auto back = writtenAndRead(*d);
    ASSERT_EQ(back->ShokuinList.size(), 3U);
    EXPECT_EQ(back->ShokuinList[0].t1, u"entry2"_s);
    EXPECT_EQ(back->ShokuinList[1].t1, u"entry0"_s);

    // An order that repeats or misses an entry is not used: the list order is.
    for (const std::vector<std::int32_t>& bad :
         {std::vector<std::int32_t>{2, 2, 1}, std::vector<std::int32_t>{0, 1},
          std::vector<std::int32_t>{0, 1, 7}}) {
        // The three orders break the rule in different ways: 2 appears twice and 0 is missing, the
        // order is too short, and 7 names no entry. Following them would lose or repeat an entry
        // or reach outside the list, so the writer falls back to the list as it stands.
        d->ShokuinOrder = bad;
        back = writtenAndRead(*d);
        ASSERT_EQ(back->ShokuinList.size(), 3U);
        EXPECT_EQ(back->ShokuinList[0].t1, u"entry0"_s);
        EXPECT_EQ(back->ShokuinList[2].t1, u"entry2"_s);
    }
}

TEST(CompanyPartWriter, CountsComeFromTheListsSoTheFileReadsBack) {
    auto d = std::make_unique<CompanyData>();
    d->TextList.clear();
    // The count fields are deliberately wrong. The writer must go by the lists, because a count
    // that does not match the entries written behind it would make the file unreadable.
    d->TextListCount = 9;
    d->GyosyuValueList.clear();
    d->GyosyuValueCount = 4;
    d->GijyutuRecord[1].Roster.resize(3, RosterLinesPerPage);
    d->GijyutuRecord[1].Roster(2, 19).PersonName[0] = u"末尾"_s;
    d->GijyutuPages[1] = 1;
    d->CurPeriod = 0;
    d->YenMode = 2;
    const auto back = writtenAndRead(*d);
    // An empty text list is written as one entry, so it reads back with a count of 1 and not 0.
    EXPECT_EQ(back->TextListCount, 1);
    EXPECT_EQ(back->TextList.size(), 1U);
    // The count is 0 and the list still has one entry, because this list always holds one more
    // than its count.
    EXPECT_EQ(back->GyosyuValueCount, 0);
    EXPECT_EQ(back->GyosyuValueList.size(), 1U);
    EXPECT_EQ(back->GijyutuPages[1], 3);
    EXPECT_EQ(back->GijyutuRecord[1].Roster(2, 19).PersonName[0], u"末尾"_s);
    EXPECT_EQ(back->YenMode, 2);
}

TEST(TdfReaders, FileBeyondTheSizeLimitIsNotRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"big.tdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    ReadResult error;
    // The limit is inclusive: a file of 4096 bytes is refused with a limit of 4095 and read with a
    // limit of 4096.
    EXPECT_FALSE(ReadWholeFile(path, error, 4095).has_value());
    EXPECT_EQ(error.message, u"このファイルは、データファイルとしては大きすぎるため読み込めません。"_s);
    EXPECT_TRUE(ReadWholeFile(path, error, 4096).has_value());
    // A folder is refused as not being an ordinary file. The same error object is used again, so
    // the check that follows also shows that the earlier message is replaced.
    EXPECT_FALSE(ReadWholeFile(dir.path(), error).has_value());
    EXPECT_EQ(error.message,
              u"'"_s + dir.path() + u"' は、フォルダーやパイプなどの通常のファイルでないため開けません。"_s);
}
