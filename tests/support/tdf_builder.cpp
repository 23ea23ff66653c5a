/*
 * Lays down company data files byte by byte for the tests. A value is made by one of the Value
 * factories, by a test's own set() or by a hash of the field's path, and Builder::write turns it
 * into little-endian bytes. The visit templates walk a Layout table in file order and hand each
 * plain field to a callback, so that writing a record and listing its leaves follow the same path
 * names and order. BuildCompanyFile picks a build function by version, and that function strings
 * the records together, marking offsets as it goes. Values must be set, and the roster's page
 * count chosen, before the record that uses them is written, since bytes are only appended.
 */
#include "support/tdf_builder.h"

#include <iconv.h>

#include <cstring>
#include <stdexcept>

namespace nv::test::tdf {

using namespace Qt::StringLiterals;

// Converts by way of UTF-8 in a single iconv call. An empty text gives an empty array; a character
// that the code page lacks ends in an exception rather than a substitute written by this function.
QByteArray Cp932(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv cannot convert to CP932");
    // Twice the UTF-8 length is ample, because a code page 932 character takes at most two bytes.
    // 工事 is 6 bytes in UTF-8, so the buffer is 16 bytes; 4 are written, 12 are left over, and the
    // truncation below keeps the 4.
    QByteArray out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.constData());
    std::size_t inLeft = static_cast<std::size_t>(utf8.size());
    char* outPtr = out.data();
    std::size_t outLeft = static_cast<std::size_t>(out.size());
    const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Closed before the result is checked, so that the descriptor is released on the throwing path
    // too.
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1))
        throw std::runtime_error("text not representable in CP932");
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Values

namespace {

// Integer kinds use `integer` and floating kinds use `real`; write() reads the member that belongs
// to the kind and ignores the other.
Value plain(Kind kind, std::int64_t integer, double real = 0) {
    Value v;
    v.kind = kind;
    v.integer = integer;
    v.real = real;
    return v;
}

// The tag is the type code that goes into the file ahead of the payload. The factories below must
// fill the member that write() reads for that code.
Value tagged(std::uint16_t tag) {
    Value v;
    v.kind = Kind::Tagged;
    v.tag = tag;
    return v;
}

} // namespace

Value Value::u8(int v) {
    return plain(Kind::U8, v & 0xFF);
}
// Wraps to 16 bits, so 40000 is held as -25536; the bytes written are the same for both.
Value Value::i16(int v) {
    return plain(Kind::I16, static_cast<std::int16_t>(v));
}
Value Value::i32(std::int32_t v) {
    return plain(Kind::I32, v);
}
Value Value::f32(float v) {
    return plain(Kind::F32, 0, static_cast<double>(v));
}
Value Value::f64(double v) {
    return plain(Kind::F64, 0, v);
}
Value Value::str(QByteArray cp932) {
    Value v;
    v.kind = Kind::Text;
    v.text = std::move(cp932);
    return v;
}
Value Value::jstr(const QString& text) {
    return Value::str(Cp932(text));
}
Value Value::tEmpty() {
    return tagged(0);
}
Value Value::tNull() {
    return tagged(1);
}
Value Value::tI16(int v) {
    Value t = tagged(2);
    t.integer = static_cast<std::int16_t>(v);
    return t;
}
Value Value::tI32(std::int32_t v) {
    Value t = tagged(3);
    t.integer = v;
    return t;
}
Value Value::tF32(float v) {
    Value t = tagged(4);
    t.real = static_cast<double>(v);
    return t;
}
Value Value::tF64(double v) {
    Value t = tagged(5);
    t.real = v;
    return t;
}
// `raw` is the 64-bit integer exactly as stored; no scaling is applied here.
Value Value::tCurrency(std::int64_t raw) {
    Value t = tagged(6);
    t.integer = raw;
    return t;
}
Value Value::tDate(double days) {
    Value t = tagged(7);
    t.real = days;
    return t;
}
Value Value::tText(QByteArray cp932) {
    Value t = tagged(8);
    t.text = std::move(cp932);
    return t;
}
Value Value::tJText(const QString& text) {
    return tText(Cp932(text));
}
// True is held as -1, which is written as the two bytes FF FF; false gives 00 00.
Value Value::tBool(bool v) {
    Value t = tagged(11);
    t.integer = v ? -1 : 0;
    return t;
}
Value Value::tByte(int v) {
    Value t = tagged(17);
    t.integer = v & 0xFF;
    return t;
}
Value Value::tDecimal(std::uint8_t scale, bool negative, std::uint32_t high, std::uint64_t low) {
    Value t = tagged(14);
    t.scale = scale;
    t.negative = negative;
    t.high = high;
    t.low = low;
    return t;
}

// ---------------------------------------------------------------------------------------------
// Pattern values: varied, derived from the path alone, and covering every kind of text the files
// hold (empty, ASCII, Japanese, half-width katakana, and bytes that are no valid character).

namespace {

// The remainder by 9 chooses the form and the last five decimal digits make the text vary. For h =
// 11 the remainder is 2, so the text is 工事 followed by 11. The malformed forms are built from raw
// bytes because Cp932() could not produce them.
QByteArray patternText(std::uint32_t h) {
    const QByteArray digits = QByteArray::number(h % 100000);
    switch (h % 9) {
    case 0:
        return {};
    case 1:
        return "a" + digits;
    case 2: {
        static const QByteArray japanese = Cp932(u"工事"_s);
        return japanese + digits;
    }
    case 3:
        return "\xA0" + digits; // no character of the code page
    case 4:
        return "\xB6\xDE" + digits; // half-width katakana with voiced mark
    case 5: {
        static const QByteArray other = Cp932(u"その他"_s);
        return other + digits;
    }
    case 6:
        return digits + "\x81"; // a lead byte without its trail byte
    case 7:
        return "\x81\x7F" + digits; // a lead byte with an invalid trail byte
    default:
        return digits;
    }
}

// Maps one hash to a value of the wanted kind; the same hash and kind give the same value. The
// divisors of the fractions are powers of two, so the results are exact in binary and survive a
// write and a read unchanged.
Value patternValue(Kind kind, std::uint32_t h) {
    // For tagged values h picks the type and g the payload. With h = 100, 100 % 12 is 4 and g is
    // 6, giving a single-precision 1.5.
    const std::uint32_t g = h / 16;
    switch (kind) {
    case Kind::U8:
        return Value::u8(static_cast<int>(h % 256));
    case Kind::I16:
        // Gives -30000 to 29999, which stays within 16 bits without wrapping.
        return Value::i16(static_cast<int>(h % 60000) - 30000);
    case Kind::I32:
        return Value::i32(static_cast<std::int32_t>(h ^ 0x5A5A5A5Au));
    case Kind::F32:
        return Value::f32(static_cast<float>(static_cast<int>(h % 200000) - 100000) / 16.0F);
    case Kind::F64:
        return Value::f64(static_cast<double>(static_cast<std::int64_t>(h) - 2000000000) / 64.0);
    case Kind::Text:
        return Value::str(patternText(h));
    case Kind::Tagged:
        switch (h % 12) {
        case 0:
            return Value::tEmpty();
        case 1:
            return Value::tNull();
        case 2:
            return Value::tI16(static_cast<int>(g % 60000) - 30000);
        case 3:
            // The product wraps in unsigned 32-bit arithmetic, which is well defined, and spreads
            // small g over positive and negative numbers.
            return Value::tI32(static_cast<std::int32_t>(g * 2654435761u));
        case 4:
            return Value::tF32(static_cast<float>(g % 100000) / 4.0F);
        case 5:
            return Value::tF64(static_cast<double>(g % 10000000) / 8.0 - 5000.0);
        case 6:
            return Value::tCurrency(static_cast<std::int64_t>(g) * 1234567 - 99999999);
        case 7:
            return Value::tDate(36526.0 + static_cast<double>(g % 20000) / 4.0);
        case 8:
            return Value::tText(patternText(g));
        case 9:
            return Value::tBool(g % 2 == 0);
        case 10:
            return Value::tByte(static_cast<int>(g % 256));
        // Remainder 11 gives a double holding a whole number. Tag 14 is not among the cases, so a
        // decimal appears only where a test sets one.
        default:
            return Value::tF64(static_cast<double>(g % 1000000));
        }
    // These two have no value of their own: the visit functions take them apart into plain fields
    // before a value is asked for.
    case Kind::Record:
    case Kind::Roster:
        break;
    }
    return {};
}

// Keeps the kind of the field, so that an empty fill still takes up the right number of bytes: a
// text becomes a zero length and a tagged value its two-byte code 0.
Value emptyValue(Kind kind) {
    switch (kind) {
    case Kind::Text:
        return Value::str({});
    case Kind::Tagged:
        return Value::tEmpty();
    case Kind::F32:
        return Value::f32(0);
    case Kind::F64:
        return Value::f64(0);
    default:
        return plain(kind, 0);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Builder

Builder::Builder(Fill fill, std::uint32_t seed) : m_fill(fill), m_seed(seed) {}

// A later value for the same path replaces the earlier one. The value's own kind, not the field's,
// decides the bytes written, so a value of another width shifts whatever follows it.
void Builder::set(const QString& path, Value value) {
    m_values.insert(path, std::move(value));
}

// A set value wins over both fills and is returned whatever `kind` says. The pattern depends on
// the path and the seed alone, so within one run two builders with equal seeds agree on a path
// that neither has set, whatever was written before.
Value Builder::valueAt(const QString& path, Kind kind) const {
    const auto it = m_values.constFind(path);
    if (it != m_values.constEnd())
        return *it;
    if (m_fill == Fill::Empty)
        return emptyValue(kind);
    return patternValue(kind, static_cast<std::uint32_t>(qHash(path, m_seed)));
}

void Builder::u8(int v) {
    const auto b = static_cast<char>(static_cast<std::uint8_t>(v));
    m_bytes.append(b);
}

// The low byte goes first: 0x1234 becomes 34 12.
void Builder::i16(int v) {
    // Going on to an unsigned type keeps the shift below from dragging the sign along: -2 becomes
    // 0xFFFE and is written as FE FF.
    const auto x = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    u8(x & 0xFF);
    u8(x >> 8);
}

void Builder::i32(std::int32_t v) {
    const auto x = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
        u8(static_cast<int>((x >> shift) & 0xFF));
}

void Builder::raw(const QByteArray& bytes) {
    m_bytes.append(bytes);
}

namespace {

// The size of T is the number of bytes written, so callers must pass the exact type of the file's
// field; that is why single-precision values are cast back to float first.
template <class T> QByteArray littleEndian(T value) {
    QByteArray bytes(sizeof(T), '\0');
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes; // the machine is little-endian, as the files are
}

} // namespace

// Dispatches on the value's kind, then for tagged values on the code. Nothing is padded or
// aligned, so the bytes of one value follow directly on those of the last.
void Builder::write(const Value& v) {
    const auto text = [this](const QByteArray& bytes) {
        // The length counts bytes, not characters, and keeps only its low 16 bits; a text of 65536
        // bytes or more would get a count that does not match its content.
        i16(static_cast<int>(bytes.size()));
        raw(bytes);
    };
    switch (v.kind) {
    case Kind::U8:
        u8(static_cast<int>(v.integer));
        return;
    case Kind::I16:
        i16(static_cast<int>(v.integer));
        return;
    case Kind::I32:
        i32(static_cast<std::int32_t>(v.integer));
        return;
    case Kind::F32:
        raw(littleEndian(static_cast<float>(v.real)));
        return;
    case Kind::F64:
        raw(littleEndian(v.real));
        return;
    case Kind::Text:
        text(v.text);
        return;
    // The code comes first and alone settles the payload's size: none for 0 and 1, two bytes for 2
    // and 11, eight for 5, 6 and 7.
    case Kind::Tagged:
        i16(v.tag);
        switch (v.tag) {
        case 0:
        case 1:
            return;
        case 2:
        case 11:
            i16(static_cast<int>(v.integer));
            return;
        case 3:
            i32(static_cast<std::int32_t>(v.integer));
            return;
        case 4:
            raw(littleEndian(static_cast<float>(v.real)));
            return;
        case 5:
        case 7:
            raw(littleEndian(v.real));
            return;
        case 6:
            raw(littleEndian(v.integer));
            return;
        case 8:
            text(v.text);
            return;
        // The order is scale, sign byte, upper 32 bits, then lower 64 bits of the mantissa, 14
        // bytes after the code.
        case 14:
            u8(v.scale);
            u8(v.negative ? 0x80 : 0);
            raw(littleEndian(v.high));
            raw(littleEndian(v.low));
            return;
        case 17:
            u8(static_cast<int>(v.integer));
            return;
        default:
            return; // an unknown code alone, as a damaged file would hold it
        }
    case Kind::Record:
    case Kind::Roster:
        return;
    }
}

void Builder::scalar(Kind kind, const QString& path) {
    write(valueAt(path, kind));
}

// The family word is written as given, without conversion, behind its byte length. The default
// 13-byte word makes a header of 2 + 13 + 2 + 2 = 19 bytes.
void Builder::header(const QByteArray& familyWord, int major, int minor) {
    i16(static_cast<int>(familyWord.size()));
    raw(familyWord);
    i16(major);
    i16(minor);
}

namespace {

// Visits the plain values of a record in file order: `leaf(path, kind)` for each, and
// `roster(pages)` where a roster's dimension header stands.
template <class OnLeaf, class OnRoster>
void visitRecord(const Layout& layout, const QString& path, int pages, OnLeaf& leaf, OnRoster& roster);

// Recurses through visitRecord for a nested record, which is why that template is declared ahead
// of its definition. A record kind must have its `record` pointer set, as it is dereferenced
// unchecked.
template <class OnLeaf, class OnRoster>
void visitElement(const Field& f, const QString& path, int pages, OnLeaf& leaf, OnRoster& roster) {
    if (f.kind == Kind::Record)
        visitRecord(*f.record, path, pages, leaf, roster);
    else
        leaf(path, f.kind);
}

// Builds the field's path and expands arrays into one visit per element. The loop order is the
// file order, and the indices in the path are what set() and valueAt() match on, so a change to
// either changes which value lands where.
template <class OnLeaf, class OnRoster>
void visitField(const Field& f, const QString& prefix, int pages, OnLeaf& leaf, OnRoster& roster) {
    // A record visited with an empty path yields bare field names without a leading dot.
    const QString name =
        prefix.isEmpty() ? QString::fromLatin1(f.name) : prefix + u'.' + QLatin1StringView(f.name);
    if (f.kind == Kind::Roster) {
        // The lines follow the dimension header with the page index varying fastest.
        roster(pages);
        // With two pages the order is [0,0], [1,0], [0,1], [1,1] and so on: page first in the
        // brackets, line second. With zero pages only the dimension header is produced.
        for (int line = 0; line < 20; ++line) {
            for (int page = 0; page < pages; ++page)
                visitRecord(*f.record,
                            name + u'[' + QString::number(page) + u',' + QString::number(line) + u']', pages,
                            leaf, roster);
        }
        return;
    }
    if (f.n1 == 0) {
        visitElement(f, name, pages, leaf, roster);
        return;
    }
    if (f.n2 == 0) {
        for (int i = 0; i < f.n1; ++i)
            visitElement(f, name + u'[' + QString::number(i) + u']', pages, leaf, roster);
        return;
    }
    // The second index is the outer loop, so a 2 by 3 array runs [0,0], [1,0], [0,1], [1,1],
    // [0,2], [1,2].
    for (int j = 0; j < f.n2; ++j) {
        for (int i = 0; i < f.n1; ++i)
            visitElement(f, name + u'[' + QString::number(i) + u',' + QString::number(j) + u']', pages, leaf,
                         roster);
    }
}

// The callbacks are passed on by reference through all levels, so nested records append to the
// same output in the order of the table. The page count travels along for a roster at any depth.
template <class OnLeaf, class OnRoster>
void visitRecord(const Layout& layout, const QString& path, int pages, OnLeaf& leaf, OnRoster& roster) {
    for (const Field& f : layout.fields)
        visitField(f, path, pages, leaf, roster);
}

} // namespace

// Appends at the current end of the bytes. It sets no mark; entry() does that for the file
// builders.
void Builder::record(const Layout& layout, const QString& path) {
    auto leaf = [this](const QString& leafPath, Kind kind) { write(valueAt(leafPath, kind)); };
    // Dimension header: two dimensions, each its element count and lower bound, pages first
    // unless the lines-first order is asked for.  The elements follow in the same order either
    // way (the page index varies fastest).
    auto roster = [this](int pages) {
        // For two pages this gives 2, then 2 and 0, then 20 and 0, 18 bytes in all; lines first
        // gives 20 and 0, then 2 and 0.
        i16(2);
        i32(rosterLinesFirst ? 20 : pages);
        i32(0);
        i32(rosterLinesFirst ? pages : 20);
        i32(0);
    };
    visitRecord(layout, path, rosterPages, leaf, roster);
}

// Walks as record() does but writes nothing. The page count comes from the argument and not from
// rosterPages, so a caller comparing with a written file must pass the count that the record was
// written with.
std::vector<Builder::Leaf> Builder::leaves(const Layout& layout, const QString& path, int pages) const {
    std::vector<Leaf> result;
    auto leaf = [&](const QString& leafPath, Kind kind) {
        result.push_back({leafPath, valueAt(leafPath, kind)});
    };
    // The dimension header has no path and is no leaf, so it is left out of the list.
    auto roster = [](int) {};
    visitRecord(layout, path, pages, leaf, roster);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Whole files

namespace {

QString at(const char* name, int index) {
    return QString::fromLatin1(name) + u'[' + QString::number(index) + u']';
}

// The mark is set before the record is written, so offsetOf() gives the record's first byte.
void entry(Builder& b, const Layout& layout, const QString& path) {
    b.mark(path);
    b.record(layout, path);
}

// The count is stored as given. A negative one is written too but followed by no entries.
void registerEntries(Builder& b, const Layout& layout, std::int32_t count) {
    b.mark(u"ShokuinListCount"_s);
    b.i32(count);
    for (int k = 0; k < count; ++k)
        entry(b, layout, at("ShokuinList", k));
}

void textList(Builder& b, std::int32_t count) {
    b.mark(u"TextListCount"_s);
    b.i32(count);
    for (int k = 0; k < std::max(count, 0); ++k)
        entry(b, layouts::TextListEntry, at("TextList", k));
}

// The number written is the highest index, so -1 stands for an empty list.
void gyosyuValues(Builder& b, int highest) {
    b.mark(u"GyosyuValueCount"_s);
    b.i16(highest);
    for (int k = 0; k <= highest; ++k)
        entry(b, layouts::GyosyuValue, at("GyosyuValueList", k));
}

// The page count appears twice in the file, here as a 16-bit number and again in the roster's
// dimension header. Setting rosterPages from the same argument keeps the two in agreement; it
// stays set afterwards.
void pagesThenRoster(Builder& b, const Layout& staff, int slot, int pages) {
    b.mark(at("GijyutuPages", slot));
    b.i16(pages);
    b.rosterPages = pages;
    entry(b, staff, at("GijyutuRecord", slot));
}

// The 7.x and the long 8.0-8.4 files hold the agency record later in the slot, behind the staff
// roster, so olderSlots() asks for it to be left out here and writes it itself.
void statementSlot(Builder& b, int p, bool withAgency) {
    entry(b, layouts::ZaimuLineFlags, at("ZaimuLineFlags", p));
    entry(b, layouts::HojinZaimu, at("HojinZaimu", p));
    entry(b, layouts::KojinZaimu, at("KojinZaimu", p));
    entry(b, layouts::ZaimuNotes, at("ZaimuNotes", p));
    entry(b, layouts::PeriodInfo, at("PeriodInfo", p));
    if (withAgency)
        entry(b, layouts::AgencyInfo, at("AgencyInfo", p));
}

// Entries 1 to 6 of the 7.x and 8.0-8.4 layouts.
void olderHead(Builder& b, const FileShape& s) {
    b.mark(u"FileVersion"_s);
    b.header(s.familyWord, s.major, s.minor);
    entry(b, layouts::KihonInfo, u"KihonInfo"_s);
    gyosyuValues(b, s.gyosyuValueCount);
    b.mark(u"Unused"_s);
    b.scalar(Kind::U8, u"Unused"_s);
    b.mark(u"YenMode"_s);
    b.scalar(Kind::U8, u"YenMode"_s);
}

// The order within the slot is part of the format. The review and staff layouts are passed in
// because 7.x has its own shapes of both, while the paths stay the same.
void olderSlots(Builder& b, const FileShape& s, const Layout& review, const Layout& staff) {
    for (int r = 0; r < 3; ++r) {
        statementSlot(b, r, false);
        entry(b, review, at("ShinsaRecord", r));
        b.mark(at("ShinsaRecordFlag", r));
        b.scalar(Kind::I16, at("ShinsaRecordFlag", r));
        pagesThenRoster(b, staff, r, s.pages[static_cast<std::size_t>(r)]);
        entry(b, layouts::AgencyInfo, at("AgencyInfo", r));
        entry(b, layouts::Bunseki, at("BunsekiRecord", r));
    }
}

void build7(Builder& b, const FileShape& s) {
    olderHead(b, s);
    olderSlots(b, s, layouts::Shinsa7, layouts::Gijyutu7);
    registerEntries(b, layouts::Shokuin7, s.registerCount);
    textList(b, s.textListCount);
    b.mark(u"Tdf7Trailer"_s);
    b.scalar(Kind::I32, u"Tdf7Trailer"_s);
    // The last entry may be absent, in which case the file ends straight after the trailer number.
    if (s.kihonExt7)
        entry(b, layouts::KihonExt, u"KihonExt"_s);
}

// Has no review records, staff rosters, register or text list, so the counts and pages of the
// shape have no effect here.
void buildShort81(Builder& b, const FileShape& s) {
    b.mark(u"FileVersion"_s);
    b.header(s.familyWord, s.major, s.minor);
    entry(b, layouts::KihonInfo, u"KihonInfo"_s);
    for (int r = 0; r < 3; ++r)
        statementSlot(b, r, true);
    entry(b, layouts::KihonExt, u"KihonExt"_s);
    entry(b, layouts::StoredBytes42, u"StoredBytes42"_s);
}

// Versions 8.0 to 8.4 share a common beginning, and later minors add entries at the end: 8.0 stops
// after StoredBytes260, 8.1 after StoredBytes42, and 8.2, 8.3 and 8.4 each add one more.
void build80(Builder& b, const FileShape& s) {
    const int v = s.minor;
    olderHead(b, s);
    olderSlots(b, s, layouts::Shinsa, layouts::Gijyutu);
    registerEntries(b, layouts::Shokuin7, s.registerCount);
    textList(b, s.textListCount);
    entry(b, layouts::KihonExt, u"KihonExt"_s);
    entry(b, layouts::KihonTexts, u"KihonTexts"_s);
    // Before 8.3 there is one set of 28 trades instead of three sets. The paths are spelled
    // GyosyuTexts[0].Trades[t] to match the nested names of the later form. The block has a single
    // mark, so its trades cannot be looked up by offset one by one.
    if (v < 3) {
        b.mark(u"GyosyuTexts80"_s);
        for (int t = 0; t < 28; ++t)
            b.record(layouts::GyosyuTexts80, u"GyosyuTexts[0]."_s + at("Trades", t));
    } else {
        for (int k = 0; k < 3; ++k)
            entry(b, layouts::GyosyuTexts, at("GyosyuTexts", k));
    }
    for (int k = 0; k < 15; ++k)
        entry(b, layouts::ExtraEntry, at("ExtraEntries", k));
    // The layout depends on the minor version but the path does not, so a value set for a field
    // present in both goes into either.
    entry(b, v < 4 ? layouts::ShinsaAddition80 : layouts::ShinsaAddition, u"ShinsaAddition"_s);
    entry(b, layouts::StoredBytes260, u"StoredBytes260"_s);
    if (v == 0)
        return;
    entry(b, layouts::ZaimuDetailTable, u"ZaimuDetailTable"_s);
    entry(b, layouts::DetailList151, u"ZaimuDetailList151"_s);
    entry(b, layouts::ZaimuDetailGroups84, u"ZaimuDetailGroups"_s);
    entry(b, layouts::ZaimuDetailTable101, u"ZaimuDetailTable101"_s);
    entry(b, layouts::DetailList101, u"ZaimuDetailList101"_s);
    entry(b, layouts::KojinDetailTableBS, u"KojinDetailTableBS"_s);
    entry(b, layouts::DetailList81, u"KojinDetailListBS"_s);
    entry(b, layouts::KojinDetailTablePL, u"KojinDetailTablePL"_s);
    entry(b, layouts::DetailList81, u"KojinDetailListPL"_s);
    entry(b, layouts::DetailTexts84, u"DetailTexts84"_s);
    entry(b, layouts::StoredBytes42, u"StoredBytes42"_s);
    if (v >= 2)
        entry(b, layouts::GenkaDetail, u"GenkaDetail"_s);
    if (v >= 3)
        entry(b, layouts::StoredSettings, u"StoredSettings"_s);
    if (v >= 4)
        entry(b, layouts::ShinsaExtraItems, u"ShinsaExtraItems"_s);
}

// Covers 8.5 and later and 9.x. Unlike the older files it writes the register near the start, all
// five statement slots together ahead of the three review slots, and the text and GyosyuValue
// lists near the end.
void build85(Builder& b, const FileShape& s) {
    const bool nine = s.major == 9;
    b.mark(u"FileVersion"_s);
    b.header(s.familyWord, s.major, s.minor);
    entry(b, layouts::KihonInfo, u"KihonInfo"_s);
    entry(b, layouts::PeriodDates, u"PeriodDates"_s);
    entry(b, layouts::KihonTexts, u"KihonTexts"_s);
    entry(b, layouts::KihonCodes, u"KihonCodes"_s);
    // Only 9.3 takes the current register shape; 8.5 and the other 9.x minors take the 8.5 one.
    registerEntries(b, nine && s.minor == 3 ? layouts::Shokuin : layouts::Shokuin85, s.registerCount);
    for (int p = 0; p < 5; ++p)
        statementSlot(b, p, true);
    for (int r = 0; r < 3; ++r) {
        entry(b, layouts::Shinsa, at("ShinsaRecord", r));
        entry(b, layouts::Bunseki, at("BunsekiRecord", r));
        b.mark(at("ShinsaRecordFlag", r));
        b.scalar(Kind::I16, at("ShinsaRecordFlag", r));
        pagesThenRoster(b, layouts::Gijyutu, r, s.pages[static_cast<std::size_t>(r)]);
    }
    entry(b, layouts::ZaimuDetailTable, u"ZaimuDetailTable"_s);
    entry(b, layouts::ZaimuDetailGroups, u"ZaimuDetailGroups"_s);
    entry(b, layouts::ZaimuDetailTable101, u"ZaimuDetailTable101"_s);
    entry(b, layouts::KojinDetailTableBS, u"KojinDetailTableBS"_s);
    entry(b, layouts::KojinDetailTablePL, u"KojinDetailTablePL"_s);
    entry(b, layouts::GenkaDetail, u"GenkaDetail"_s);
    entry(b, layouts::HankanTransfer, u"HankanTransferTable"_s);
    entry(b, layouts::RiekiDetailValues, u"RiekiDetailValues"_s);
    entry(b, layouts::KengyoDetail, u"KengyoDetail"_s);
    for (int p = 0; p < 5; ++p) {
        entry(b, layouts::OtherLineHojin, at("OtherLineHojin", p));
        entry(b, layouts::OtherLineKojin, at("OtherLineKojin", p));
    }
    entry(b, layouts::StoredSettings, u"StoredSettings"_s);
    entry(b, layouts::StoredBytes42, u"StoredBytes42"_s);
    entry(b, layouts::ShinsaExtraItems, u"ShinsaExtraItems"_s);
    entry(b, layouts::StoredBytes44, u"StoredBytes44"_s);
    for (int k = 0; k < 3; ++k)
        entry(b, layouts::GyosyuTexts, at("GyosyuTexts", k));
    // The major version is tested as well, so that a 9.x file with minor 5 would not take the 8.5
    // shape.
    const bool extra85 = !nine && s.minor == 5;
    for (int k = 0; k < 15; ++k)
        entry(b, extra85 ? layouts::ExtraEntry85 : layouts::ExtraEntry, at("ExtraEntries", k));
    entry(b, layouts::ShinsaAddition, u"ShinsaAddition"_s);
    entry(b, layouts::StoredBytes260, u"StoredBytes260"_s);
    b.mark(u"CurPeriod"_s);
    b.scalar(Kind::U8, u"CurPeriod"_s);
    b.mark(u"YenMode"_s);
    b.scalar(Kind::U8, u"YenMode"_s);
    textList(b, s.textListCount);
    gyosyuValues(b, s.gyosyuValueCount);
    entry(b, layouts::KihonRef, u"KihonRef"_s);
    if (!nine)
        return;
    entry(b, layouts::ShinZaimuFlags, u"ShinZaimuFlags"_s);
    // The 21 text records share one mark at the start of the block, as do the 21 sheets after
    // them.
    b.mark(u"ShinZaimuTexts"_s);
    for (int k = 0; k < 21; ++k)
        b.record(layouts::ShinZaimuTexts, at("ShinZaimuTexts", k));
    b.mark(u"ShinZaimuSheets"_s);
    for (int k = 0; k < 21; ++k)
        b.record(layouts::ShinZaimuSheet, at("ShinZaimuSheets", k));
    // A 9.0 file ends with the sheets; from 9.1 on two more records follow.
    if (s.minor >= 1) {
        entry(b, layouts::NewItems21, u"NewItems21"_s);
        entry(b, layouts::NewItems51, u"NewItems51"_s);
    }
}

} // namespace

// Clearing drops the bytes and marks of an earlier build but keeps the values set, so one builder
// can write the same company in several versions. The short layout applies only to 8.0-8.4 with
// the flag set, and any major other than 7 or 8 goes to build85().
QByteArray BuildCompanyFile(Builder& b, const FileShape& s) {
    b.clear();
    if (s.major == 7)
        build7(b, s);
    else if (s.major == 8 && s.minor <= 4 && s.short81)
        buildShort81(b, s);
    else if (s.major == 8 && s.minor <= 4)
        build80(b, s);
    else
        build85(b, s);
    // Lies one past the last byte, so its offset equals the file size and the last entry's length
    // can be found by subtraction.
    b.mark(u"End"_s);
    return b.bytes();
}

} // namespace nv::test::tdf
