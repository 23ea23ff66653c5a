// The record encoding: the documented byte forms, every record type against the builder's own
// layout tables (byte for byte in both directions), and the bounds of the reader.

#include "files/file_probe.h"
#include "files/record_io.h"
#include "files/record_upgrades.h"
#include "model/company_data.h"
#include "platform/text_codec.h"
#include "support/tdf_builder.h"
#include "support/tdf_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using namespace nv;
using namespace nv::test::tdf;
using namespace Qt::StringLiterals;

namespace {

// fromHex skips characters that are no hex digits, and adjacent literals join, so the expected
// bytes can be written one field to a line.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Uses EXPECT because the ASSERT macros need a function returning void. After a failed write the
// bytes so far are still returned, and the caller's comparison fails as well.
template <class T> QByteArray encoded(const T& value) {
    RecordWriter writer;
    writer(value);
    EXPECT_TRUE(writer.ok());
    return writer.bytes();
}

// Bytes left over after the value go unnoticed unless the caller passes `consumedAll`; a test that
// cares about the exact length has to ask for it.
template <class T> T decoded(const QByteArray& bytes, bool* consumedAll = nullptr) {
    RecordReader reader(bytes);
    T value{};
    reader(value);
    EXPECT_TRUE(reader.ok());
    if (consumedAll)
        *consumedAll = reader.atEnd();
    return value;
}

// A record of a 16-bit integer, a 32-bit float, a byte and a tagged value.
struct SmallRecord {
    std::int16_t a = 0;
    float b = 0;
    std::uint8_t c = 0;
    Tagged d;

    // One member list serves both directions, with W as the reader or the writer. The order of the
    // calls is the order of the bytes, so moving a member here changes the encoding.
    template <class W> void walk(W& w) { w(a), w(b), w(c), w(d); }
};

} // namespace

TEST(RecordEncoding, PlainFieldsAreLaidDownWithoutGaps) {
    SmallRecord r;
    r.a = 0x0102;
    r.b = 1.0F;
    r.c = 0xFE;
    r.d = Tagged(std::int16_t{-2});
    // Low byte first: 0x0102 becomes 02 01. The float follows at once, although in memory the
    // compiler usually pads after a 16-bit member to align it. The tagged value ends the record
    // with its type code 2 and then -2 as fe ff.
    EXPECT_EQ(encoded(r), hex("0201"
                              "0000803f"
                              "fe"
                              "0200"
                              "feff"));
    EXPECT_EQ(encoded(r).size(), 2 + 4 + 1 + 2 + 2);
}

TEST(RecordEncoding, TextsAndTaggedValuesHaveTheirDocumentedBytes) {
    struct Case {
        const char* name;
        Tagged value;
        QByteArray bytes;
    };
    double oneAndHalf = 1.5;
    QByteArray doubleBytes(8, '\0');
    // Takes the expected bytes from the double as it lies in memory, so these two cases expect the
    // file to hold a double in that same byte order.
    std::memcpy(doubleBytes.data(), &oneAndHalf, 8);
    // Each tagged value is a 16-bit type code followed by its payload; empty and null have a code
    // alone. Currency stores the 64-bit integer it is given: 10000 is 0x2710 and becomes 10 27 and
    // six zero bytes. True is stored as ffff rather than 1, and a byte takes one byte without
    // padding.
    const Case cases[] = {
        {"empty", Tagged(), hex("0000")},
        {"null", Tagged::null(), hex("0100")},
        {"int16", Tagged(std::int16_t{300}),
         hex("0200"
             "2c01")},
        {"int32", Tagged(std::int32_t{-1}),
         hex("0300"
             "ffffffff")},
        {"float", Tagged(2.0F),
         hex("0400"
             "00000040")},
        {"double 1.5", Tagged(1.5), hex("0500") + doubleBytes},
        {"currency", Tagged::currency(10000),
         hex("0600"
             "1027000000000000")},
        {"date", Tagged::date(1.5), hex("0700") + doubleBytes},
        {"text", Tagged(u"abc"_s),
         hex("0800"
             "0300"
             "616263")},
        {"true", Tagged::boolean(true),
         hex("0b00"
             "ffff")},
        {"false", Tagged::boolean(false),
         hex("0b00"
             "0000")},
        {"byte", Tagged::byte(7),
         hex("1100"
             "07")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encoded(c.value), c.bytes);
        // Starts as false, so that the check below passes only if the reader really reported the
        // end of the bytes.
        bool all = false;
        EXPECT_EQ(decoded<Tagged>(c.bytes, &all), c.value);
        EXPECT_TRUE(all);
    }
    // A plain text has no type code, only its count. An empty one therefore has the same two bytes
    // as an empty tagged value, and the type being read decides which is meant.
    EXPECT_EQ(encoded(QString()), hex("0000"));
    EXPECT_EQ(encoded(u"abc"_s), hex("0300616263"));
    // The count is of code-page-932 bytes: three full-width characters count 6.
    EXPECT_EQ(encoded(u"工事費"_s).left(2), hex("0600"));
    EXPECT_EQ(encoded(u"工事費"_s).mid(2), Cp932(u"工事費"_s));
}

TEST(RecordEncoding, DecimalTaggedValueRoundTrips) {
    // 123456789 times 10^12 is about 1.2 * 10^20, more than 64 bits hold, so the upper part of the
    // number is tested too. The scale is 4 and the sign negative. The 14 bytes after the type code
    // are scale, sign, 4 bytes of the upper part and 8 of the lower.
    const Tagged value(Decimal::fromParts(UInt128{123456789} * 1'000'000'000'000ULL, 4, true));
    const QByteArray bytes = encoded(value);
    EXPECT_EQ(bytes.size(), 2 + 14);
    EXPECT_EQ(bytes.left(2), hex("0e00"));
    EXPECT_EQ(decoded<Tagged>(bytes), value);
}

TEST(RecordEncoding, FixedArraysStoreTheirFirstIndexFastest) {
    Grid2<QString, 101, 16> texts;
    texts(1, 0) = u"x"_s;
    texts(0, 1) = u"y"_s;
    const QByteArray bytes = encoded(texts);
    // (0,0) empty, (1,0) "x", then 99 more empty of column 0, then (0,1) "y".
    EXPECT_EQ(bytes.mid(0, 2), hex("0000"));
    EXPECT_EQ(bytes.mid(2, 3), hex("010078"));
    // Two bytes for (0,0), three for "x" and 99 * 2 for the rest of the column put "y" at offset
    // 203. Storing the second index fastest would move both texts.
    EXPECT_EQ(bytes.mid(5 + 99 * 2, 3), hex("010079"));
}

TEST(RecordEncoding, RawTextBytesSurviveReadAndWrite) {
    // Bytes that are no character of the code page: a lone lead byte, an invalid trail, 0xA0.
    const QByteArray raw = hex("81") + "a" + hex("817f") + hex("a0") + hex("82a0");
    Builder b;
    b.write(Value::str(raw));
    // Reading has to turn bytes without a character into something that can be turned back. If
    // they became a common replacement character, opening and saving a file would change its
    // texts.
    const QString text = decoded<QString>(b.bytes());
    EXPECT_EQ(encoded(text), b.bytes());
}

// ---------------------------------------------------------------------------------------------
// Every record type against the builder's layout table: the reader consumes exactly the bytes of
// the record and the writer gives back the same bytes.

namespace {

// Ties a layout of the builder to the C++ type that should match it. The type is hidden inside
// `check`, which lets cases of different types share one vector.
struct RecordCase {
    const char* name;
    const Layout* layout;
    std::function<void(const QByteArray&)> check;
    // Number of roster pages the builder writes, for the records that hold a roster of variable
    // length.
    int pages = 1;
};

// Reads the bytes into a T and writes it back, expecting the same bytes. Both directions use the
// same walk, so two members of the same type in swapped places would go unnoticed here; the test
// of the named members is there to catch that.
template <class T> std::function<void(const QByteArray&)> roundTrip() {
    return [](const QByteArray& bytes) {
        RecordReader reader(bytes);
        // Kept on the heap, so that a large record does not burden the stack.
        auto value = std::make_unique<T>();
        reader(*value);
        // Stops here on a failed read, since writing a half-read value would only add misleading
        // failures.
        ASSERT_TRUE(reader.ok()) << "failed at " << reader.failedAt();
        // Catches a walk that ends too early, for example one that misses the last member of the
        // layout.
        EXPECT_TRUE(reader.atEnd()) << "stopped at " << reader.position() << " of " << bytes.size();
        RecordWriter writer;
        writer(*value);
        ASSERT_TRUE(writer.ok());
        EXPECT_EQ(writer.bytes().size(), bytes.size());
        // Compared inside EXPECT_TRUE, so a difference does not print two whole records; the size
        // check above reports a differing length by its numbers.
        EXPECT_TRUE(writer.bytes() == bytes);
        // The minimum must hold for the records with empty fill as well, where the texts have no
        // characters. A minimum set too high would make a count check built on it refuse good
        // files.
        EXPECT_EQ(MinEncodedSize<T>() <= bytes.size(), true);
    };
}

const std::vector<RecordCase>& recordCases() {
    namespace L = layouts;
    // Built on the first call and kept, so the test range, the test names and the tests share one
    // list, and references into it stay valid. A name becomes part of a test name: it must be
    // unique and made of letters, digits and underscores. A new record type needs one line here.
    static const std::vector<RecordCase> cases = {
        {"FileVersion", &L::FileVersion, roundTrip<FileVersionData>()},
        {"PeriodInfo", &L::PeriodInfo, roundTrip<PeriodInfoData>()},
        {"AgencyInfo", &L::AgencyInfo, roundTrip<AgencyInfoData>()},
        {"ShinsaBase", &L::ShinsaBase, roundTrip<ShinsaBaseData>()},
        {"WInputs", &L::WInputs, roundTrip<WInputData>()},
        {"WInputs7", &L::WInputs7, roundTrip<WInputData7>()},
        {"Shinsa", &L::Shinsa, roundTrip<ShinsaData>()},
        {"Shinsa7", &L::Shinsa7, roundTrip<ShinsaData7>()},
        {"Bunseki", &L::Bunseki, roundTrip<BunsekiData>()},
        {"GijyutuLine", &L::GijyutuLine, roundTrip<GijyutuLineStoredData>()},
        {"Gijyutu", &L::Gijyutu, roundTrip<GijyutuData>(), 3},
        {"Gijyutu7", &L::Gijyutu7, roundTrip<GijyutuData7>(), 2},
        {"Shokuin", &L::Shokuin, roundTrip<ShokuinData>()},
        {"Shokuin85", &L::Shokuin85, roundTrip<ShokuinData85>()},
        {"Shokuin7", &L::Shokuin7, roundTrip<ShokuinData7>()},
        {"KihonInfo", &L::KihonInfo, roundTrip<KihonInfoData>()},
        {"PeriodDates", &L::PeriodDates, roundTrip<PeriodDatesData>()},
        {"KihonExt", &L::KihonExt, roundTrip<KihonExtData>()},
        {"KihonTexts", &L::KihonTexts, roundTrip<KihonTextsData>()},
        {"KihonCodes", &L::KihonCodes, roundTrip<KihonCodesData>()},
        {"KihonRef", &L::KihonRef, roundTrip<KihonRefData>()},
        {"GyosyuTexts", &L::GyosyuTexts, roundTrip<GyosyuTextsData>()},
        {"GyosyuTexts80", &L::GyosyuTexts80, roundTrip<GyosyuTexts80Data>()},
        {"ExtraEntry", &L::ExtraEntry, roundTrip<ExtraEntryData>()},
        {"ExtraEntry85", &L::ExtraEntry85, roundTrip<ExtraEntry85Data>()},
        {"ShinsaAddition", &L::ShinsaAddition, roundTrip<ShinsaAdditionData>()},
        {"ShinsaAddition80", &L::ShinsaAddition80, roundTrip<ShinsaAddition80Data>()},
        {"StoredSettings", &L::StoredSettings, roundTrip<StoredSettingsData>()},
        {"TextListEntry", &L::TextListEntry, roundTrip<TextListData>()},
        {"GyosyuValue", &L::GyosyuValue, roundTrip<GyosyuValueData>()},
        {"NewItems21", &L::NewItems21, roundTrip<NewItems21Data>()},
        {"NewItems51", &L::NewItems51, roundTrip<NewItems51Data>()},
        {"HojinZaimu", &L::HojinZaimu, roundTrip<HojinZaimuData>()},
        {"KojinZaimu", &L::KojinZaimu, roundTrip<KojinZaimuData>()},
        {"ZaimuLineFlags", &L::ZaimuLineFlags, roundTrip<ZaimuLineFlagsData>()},
        {"ZaimuNotes", &L::ZaimuNotes, roundTrip<ZaimuNotesData>()},
        {"ZaimuDetailTable", &L::ZaimuDetailTable, roundTrip<ZaimuDetailTableData>()},
        {"ZaimuDetailGroups", &L::ZaimuDetailGroups, roundTrip<ZaimuDetailGroupsData>()},
        {"ZaimuDetailGroups84", &L::ZaimuDetailGroups84, roundTrip<ZaimuDetailGroups84Data>()},
        {"DetailList151", &L::DetailList151, roundTrip<ZaimuDetailList151Data>()},
        {"DetailList101", &L::DetailList101, roundTrip<ZaimuDetailList101Data>()},
        {"DetailList81", &L::DetailList81, roundTrip<KojinDetailListData>()},
        {"ZaimuDetailTable101", &L::ZaimuDetailTable101, roundTrip<ZaimuDetailTable101Data>()},
        {"KojinDetailTableBS", &L::KojinDetailTableBS, roundTrip<KojinDetailTableBSData>()},
        {"KojinDetailTablePL", &L::KojinDetailTablePL, roundTrip<KojinDetailTablePLData>()},
        {"GenkaDetail", &L::GenkaDetail, roundTrip<GenkaDetailData>()},
        {"HankanTransfer", &L::HankanTransfer, roundTrip<HankanTransferData>()},
        {"RiekiDetailValues", &L::RiekiDetailValues, roundTrip<RiekiDetailValuesData>()},
        {"KengyoDetail", &L::KengyoDetail, roundTrip<KengyoDetailData>()},
        {"DetailList41", &L::DetailList41, roundTrip<DetailList41Data>()},
        {"DetailList21", &L::DetailList21, roundTrip<KengyoDetailListData>()},
        {"OtherLineHojin", &L::OtherLineHojin, roundTrip<OtherLineHojinData>()},
        {"OtherLineKojin", &L::OtherLineKojin, roundTrip<OtherLineKojinData>()},
        {"DetailTexts84", &L::DetailTexts84, roundTrip<DetailTexts84Data>()},
        {"StoredBytes42", &L::StoredBytes42, roundTrip<std::array<std::uint8_t, 42>>()},
        {"StoredBytes44", &L::StoredBytes44, roundTrip<std::array<std::uint8_t, 44>>()},
        {"StoredBytes260", &L::StoredBytes260, roundTrip<std::array<std::uint8_t, 260>>()},
        {"ShinsaExtraItems", &L::ShinsaExtraItems, roundTrip<std::array<std::int32_t, 11>>()},
        {"ShinZaimuFlags", &L::ShinZaimuFlags, roundTrip<std::array<std::int32_t, 21>>()},
        {"ShinZaimuTexts", &L::ShinZaimuTexts, roundTrip<std::array<QString, 81>>()},
        {"ShinZaimuSheet", &L::ShinZaimuSheet, roundTrip<ShinZaimuSheetData>()},
    };
    return cases;
}

// The parameter is an index into recordCases(), so a failing test is named after its record
// through the generator below.
class EveryRecord : public ::testing::TestWithParam<std::size_t> {};

} // namespace

TEST_P(EveryRecord, ReadsAndWritesTheBytesOfItsLayout) {
    const RecordCase& c = recordCases()[GetParam()];
    // Four runs for each record: the pattern fill and the empty fill, each with two seeds. The
    // empty fill tests the short forms, the pattern fill the ones that carry data.
    for (const auto fill : {Builder::Fill::Pattern, Builder::Fill::Empty}) {
        for (std::uint32_t seed : {1u, 2u}) {
            SCOPED_TRACE(fill == Builder::Fill::Pattern ? "pattern" : "empty");
            Builder b(fill, seed);
            // Has to be set before record(), which lays down the roster.
            b.rosterPages = c.pages;
            b.record(*c.layout, u"R"_s);
            c.check(b.bytes());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Records, EveryRecord, ::testing::Range<std::size_t>(0, recordCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             return std::string(recordCases()[param.param].name);
                         });

// The walk lists the members under the names of the layout: a value written at a named place is
// read into the member of that name.
TEST(RecordEncoding, NamedMembersLandWhereTheLayoutPutsThem) {
    // The builder places each value by its name in the layout, independently of the walk. A value
    // that turns up in the member of the same name shows that the walk has the right order, which
    // the round trip alone cannot show.
    Builder b;
    b.set(u"R.Base.EigyoYears"_s, Value::i16(37));
    b.set(u"R.Base.StaffTotal"_s, Value::i32(120));
    b.set(u"R.Base.Equity[1,0]"_s, Value::tF64(5500));
    b.set(u"R.WInputs.Saigai[24]"_s, Value::f32(2.5F));
    b.set(u"R.WInputs.Keiri[2]"_s, Value::i16(4));
    b.set(u"R.Kojidaka[5,1]"_s, Value::tJText(u"１２３"_s));
    b.set(u"R.X1Average"_s, Value::u8(2));
    b.record(layouts::Shinsa, u"R"_s);
    const auto s = decoded<ShinsaData>(b.bytes());
    EXPECT_EQ(s.Base.EigyoYears, 37);
    EXPECT_EQ(s.Base.StaffTotal, 120);
    EXPECT_EQ(s.Base.Equity(1, 0), Tagged(5500.0));
    EXPECT_EQ(s.WInputs.Saigai[24], 2.5F);
    EXPECT_EQ(s.WInputs.Keiri[2], 4);
    EXPECT_EQ(s.Kojidaka(5, 1), Tagged(u"１２３"_s));
    EXPECT_EQ(s.X1Average, 2);
    // Members that were not set hold the builder's own fill. IntAt and TextAt fetch the expected
    // value by its path, so members between the set ones are checked too.
    EXPECT_EQ(s.Base.PermitKind[27], IntAt(b, u"R.Base.PermitKind[27]"_s, Kind::U8));
    EXPECT_EQ(s.Base.FirmName, TextAt(b, u"R.Base.FirmName"_s));

    Builder p;
    p.set(u"R.CompanyForm"_s, Value::u8(2));
    p.set(u"R.Counts[1,2]"_s, Value::i32(31));
    p.set(u"R.Depreciation[0]"_s, Value::jstr(u"1200"_s));
    p.record(layouts::PeriodInfo, u"R"_s);
    const auto period = decoded<PeriodInfoData>(p.bytes());
    EXPECT_EQ(period.CompanyForm, 2);
    EXPECT_EQ(period.Counts(1, 2), 31);
    EXPECT_EQ(period.Depreciation[0], u"1200"_s);
    EXPECT_EQ(period.PermitAuthority(1, 0), TextAt(p, u"R.PermitAuthority[1,0]"_s));
    EXPECT_EQ(period.FirmName, TextAt(p, u"R.FirmName"_s));
    EXPECT_EQ(period.CityCode, IntAt(p, u"R.CityCode"_s, Kind::I32));

    Builder g;
    // Two pages of 20 lines, which makes [1,19] the last line of the roster. PersonCount is a
    // member apart from it, and a wrong roster length would show there as well if it is stored
    // after the roster.
    g.rosterPages = 2;
    g.set(u"R.Roster[1,19].QualCode[2]"_s, Value::i16(113));
    g.set(u"R.Roster[0,3].ContMark"_s, Value::str("+"));
    g.set(u"R.PersonCount[2,27]"_s, Value::i32(9));
    g.record(layouts::Gijyutu, u"R"_s);
    const auto staff = decoded<GijyutuData>(g.bytes());
    // The shape comes from the bytes, so it is asserted before the lines are indexed below.
    ASSERT_EQ(staff.Roster.count1, 2);
    ASSERT_EQ(staff.Roster.count2, 20);
    EXPECT_EQ(staff.Roster(1, 19).QualCode[2], 113);
    EXPECT_EQ(staff.Roster(0, 3).ContMark, u"+"_s);
    EXPECT_EQ(staff.Roster(1, 5).PersonName[1], TextAt(g, u"R.Roster[1,5].PersonName[1]"_s));
    EXPECT_EQ(staff.PersonCount(2, 27), 9);

    Builder h;
    // High indices are chosen because an error in the length of an earlier array shifts what
    // follows it, and a value set far along is then read from the wrong place.
    h.set(u"R.BSValue[57]"_s, Value::tF64(10));
    h.set(u"R.BSLabel[103]"_s, Value::jstr(u"・・・"_s));
    h.set(u"R.RiekiLabel[40]"_s, Value::jstr(u"末"_s));
    h.record(layouts::HojinZaimu, u"R"_s);
    const auto z = decoded<HojinZaimuData>(h.bytes());
    EXPECT_EQ(z.BSValue[57], Tagged(10.0));
    EXPECT_EQ(z.BSLabel[103], u"・・・"_s);
    EXPECT_EQ(z.RiekiLabel[40], u"末"_s);
    EXPECT_EQ(z.GenkaValue[30], TaggedAt(h, u"R.GenkaValue[30]"_s));
}

// ---------------------------------------------------------------------------------------------
// Bounds

TEST(RecordReaderBounds, EveryTruncationFailsWithoutReadingPastTheEnd) {
    Builder b;
    b.rosterPages = 2;
    b.record(layouts::Gijyutu, u"R"_s);
    const QByteArray full = b.bytes();
    // The step of 7 keeps the run short and, being odd, lets the cuts fall at different places
    // inside fields of 2, 4 and 8 bytes. The full length is left out, since reading it succeeds.
    for (qsizetype cut = 0; cut < full.size(); cut += 7) {
        // The reader gets a view of the first `cut` bytes without a copy, so `full` has to outlive
        // it.
        RecordReader reader(QByteArrayView(full).first(cut));
        GijyutuData staff;
        reader(staff);
        EXPECT_FALSE(reader.ok()) << cut;
        EXPECT_LE(reader.position(), cut);
    }
}

TEST(RecordReaderBounds, TextLongerThanTheBytesLeftFailsAtItsCount) {
    // The count says 65535 bytes where only three follow. The failure is reported at offset 0,
    // where the count stands, and not at the text behind it.
    const QByteArray bytes = hex("ffff") + "abc";
    RecordReader reader(bytes);
    QString text;
    reader(text);
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(reader.failure(), RecordFailure::PastEnd);
    EXPECT_EQ(reader.failedAt(), 0);
}

TEST(RecordReaderBounds, UnknownTypeCodeFails) {
    for (const char* code : {"0900", "0a00", "0c00", "1200", "ffff"}) {
        // Eight bytes follow the code, enough for the fixed-size payloads, so a failure can only
        // come from the code itself and not from a lack of bytes.
        const QByteArray bytes = hex(code) + hex("0000000000000000");
        RecordReader reader(bytes);
        Tagged value;
        reader(value);
        EXPECT_EQ(reader.failure(), RecordFailure::BadTypeCode) << code;
    }
    // A decimal with a scale beyond 28 or an odd sign byte is no decimal.
    for (const char* bad : {"0e00"
                            "1d00"
                            "00000000"
                            "0100000000000000",
                            "0e00"
                            "0001"
                            "00000000"
                            "0100000000000000"}) {
        // The first value has the scale 0x1d, which is 29, and the second has scale 0 with the
        // sign byte 01. Both have their full 16 bytes, so nothing but these two bytes can be the
        // reason for the refusal.
        const QByteArray bytes = hex(bad);
        RecordReader reader(bytes);
        Tagged value;
        reader(value);
        EXPECT_EQ(reader.failure(), RecordFailure::BadValue) << bad;
    }
}

TEST(RecordReaderBounds, DynamicArrayHeaderIsCheckedBeforeAnythingIsSized) {
    struct Case {
        const char* name;
        int dims;
        std::int32_t count1;
        std::int32_t count2;
        RecordFailure failure;
    };
    const Case cases[] = {
        {"three dimensions", 3, 1, 20, RecordFailure::BadShape},
        {"negative pages", 2, -1, 20, RecordFailure::BadCount},
        {"huge", 2, 0x7FFFFFFF, 0x7FFFFFFF, RecordFailure::BadCount},
        {"more lines than bytes", 2, 1000, 20, RecordFailure::BadCount},
    };
    // The header is the number of dimensions and then a count and a lower bound for each. 1000
    // pages of 20 lines would be 20000 lines, which 200 bytes cannot hold. The huge counts have a
    // product near 2^62, which overflows 32 bits, so it must be refused before it becomes a size.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Builder b;
        b.i16(c.dims);
        b.i32(c.count1);
        b.i32(0);
        b.i32(c.count2);
        b.i32(0);
        b.raw(QByteArray(200, '\0'));
        RecordReader reader(b.bytes());
        DynGrid2<GijyutuLineStoredData> roster;
        reader(roster);
        EXPECT_EQ(reader.failure(), c.failure);
        EXPECT_LE(roster.cells.size(), 20U); // never sized from the bad header
    }
}

TEST(RecordReaderBounds, CountsAreCheckedAgainstRangeAndBytesLeft) {
    struct Case {
        std::int32_t stored;
        qsizetype trailingBytes;
        bool accepted;
    };
    // Entries of at least 10 bytes, counts 1..1000.
    const Case cases[] = {{0, 100, false}, {-5, 100, false}, {1001, 100000, false}, {10, 99, false},
                          {10, 100, true}, {1, 10, true},    {1000, 10000, true}};
    // The limits are tested from both sides: ten entries of 10 bytes need 100, so 99 bytes fail
    // and 100 pass. 1001 has bytes enough and fails on the range alone, while 1000 entries with
    // exactly 10000 bytes pass.
    for (const Case& c : cases) {
        Builder b;
        b.i32(c.stored);
        b.raw(QByteArray(c.trailingBytes, '\0'));
        RecordReader reader(b.bytes());
        const auto count = reader.count32(1, 1000, 10);
        EXPECT_EQ(count.has_value(), c.accepted) << c.stored << " " << c.trailingBytes;
        EXPECT_EQ(reader.ok(), c.accepted);
        if (!c.accepted) {
            // A refused count is reported at the place where it is stored.
            EXPECT_EQ(reader.failedAt(), 0);
        }
    }
}

TEST(RecordWriting, OverlongTextFailsTheWriteButKeepsTheFileInStep) {
    RecordWriter writer;
    // 70000 characters of one byte each exceed the 65535 that the 16-bit count can express. The
    // writer puts an empty text in their place, 00 00, and remembers the failure.
    writer(QString(70000, u'a'));
    // Written after the failure, yet it still lands in its place, and its success does not clear
    // the failure. A caller therefore has to ask the writer before it uses the bytes.
    writer(std::int16_t{5});
    EXPECT_EQ(writer.failure(), RecordFailure::TextTooLong);
    EXPECT_EQ(writer.bytes(), hex("0000"
                                  "0500"));
}
