#pragma once

// A byte builder for the company data files (and, later, the simulation file) used by the tests.
// It writes files from its own tables of the documented record layouts (tdf_layouts.cpp) and
// never from the program's record walkers, so a reader is never only checked against itself.
//
// Every field has a path that names it, built from the names of the layout tables:
// "HojinZaimu[2].BSValue[57]", "ShinsaRecord[0].Kojidaka[5,1]", "GijyutuRecord[1].Roster[0,19]
// .QualCode[2]", "ShokuinList[4].t18[3]".  A field's value is the one set for its path, else (in
// the pattern fill) a value derived from the path, else (in the empty fill) zero, an empty text
// or an empty tagged value.  Older record shapes name their fields like the current shapes, so
// the same path holds the same value in every file version.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace nv::test::tdf {

enum class Kind { U8, I16, I32, F32, F64, Text, Tagged, Record, Roster };

struct Layout;

// One member of a record: a plain value, a fixed array of one or two dimensions (the first index
// varies fastest in the file), a nested record or array of records, or the roster (a dynamic
// array of pages x 20 lines with its dimension header).
struct Field {
    const char* name;
    Kind kind;
    int n1 = 0; // 0: a single value; else the count of the first dimension
    int n2 = 0; // 0: one dimension; else the count of the second dimension
    const Layout* record = nullptr;
};

struct Layout {
    const char* name;
    std::vector<Field> fields;
};

// A value as it is laid down.  Texts are code-page-932 bytes; a tagged value carries its type
// code and its payload in the member of that kind.
struct Value {
    Kind kind = Kind::U8;
    std::int64_t integer = 0;
    double real = 0;
    QByteArray text;
    std::uint16_t tag = 0;
    // Tag 14: the decimal's scale, sign and 96-bit mantissa.
    std::uint8_t scale = 0;
    bool negative = false;
    std::uint32_t high = 0;
    std::uint64_t low = 0;

    static Value u8(int v);
    static Value i16(int v);
    static Value i32(std::int32_t v);
    static Value f32(float v);
    static Value f64(double v);
    static Value str(QByteArray cp932);
    // A text given in Unicode, converted to code page 932 by the system converter (not the
    // program's own codec).
    static Value jstr(const QString& text);

    static Value tEmpty();
    static Value tNull();
    static Value tI16(int v);
    static Value tI32(std::int32_t v);
    static Value tF32(float v);
    static Value tF64(double v);
    static Value tCurrency(std::int64_t raw);
    static Value tDate(double days);
    static Value tText(QByteArray cp932);
    static Value tJText(const QString& text);
    static Value tBool(bool v);
    static Value tByte(int v);
    static Value tDecimal(std::uint8_t scale, bool negative, std::uint32_t high, std::uint64_t low);
};

// Code page 932 through the system's iconv.
QByteArray Cp932(const QString& text);

// The layouts of every record of the files.
namespace layouts {
extern const Layout FileVersion;
extern const Layout PeriodInfo, AgencyInfo, ShinsaBase, WInputs, WInputs7, ShinsaSub, Shinsa, Shinsa7;
extern const Layout BunsekiHeader, Bunseki, GijyutuLine, GijyutuLine7, Gijyutu, Gijyutu7;
extern const Layout Shokuin, Shokuin85, Shokuin7;
extern const Layout KihonInfo, PeriodDates, KihonExt, KihonTexts, KihonCodes, KihonRef;
extern const Layout GyosyuTextsTrade, GyosyuTexts, GyosyuTexts80, ExtraEntry, ExtraEntry85;
extern const Layout ShinsaAddition, ShinsaAddition80, StoredSettings, TextListEntry, GyosyuValue;
extern const Layout NewItems21, NewItems51;
extern const Layout HojinZaimu, KojinZaimu, ZaimuLineFlags, ZaimuNotes;
extern const Layout ZaimuDetailTable, ZaimuDetailGroups, ZaimuDetailGroups84, DetailList151, DetailList101,
    DetailList81, ZaimuDetailTable101, KojinDetailTableBS, KojinDetailTablePL;
extern const Layout GenkaGroup10, GenkaGroup20, GenkaGroup40, GenkaGroup5, GenkaDetail;
extern const Layout HankanRow, HankanTransfer, RiekiDetailValues, KengyoDetail, DetailList41, DetailList21;
extern const Layout OtherLineHojin, OtherLineKojin, DetailTexts84;
extern const Layout StoredBytes42, StoredBytes44, StoredBytes260, ShinsaExtraItems;
extern const Layout ShinZaimuFlags, ShinZaimuTexts, ShinZaimuSheet;
} // namespace layouts

class Builder {
public:
    enum class Fill { Empty, Pattern };
    explicit Builder(Fill fill = Fill::Pattern, std::uint32_t seed = 1);

    // The value of the field at `path` (a plain or tagged value, or a text).
    void set(const QString& path, Value value);
    // The value that the field at `path` of kind `kind` gets.
    Value valueAt(const QString& path, Kind kind) const;

    // Plain writes.
    void u8(int v);
    void i16(int v);
    void i32(std::int32_t v);
    void raw(const QByteArray& bytes);
    void write(const Value& value);
    // The field at `path` as its value says.
    void scalar(Kind kind, const QString& path);
    // A whole record at `path`.
    void record(const Layout& layout, const QString& path);
    // The header record.
    void header(const QByteArray& familyWord, int major, int minor);

    // The plain values of a record at `path` in file order, with their paths and the values this
    // builder gives them (a roster of `pages` pages).
    struct Leaf {
        QString path;
        Value value;
    };
    std::vector<Leaf> leaves(const Layout& layout, const QString& path, int pages = 1) const;

    // Pages of the roster written next (set before a staff record).
    int rosterPages = 1;
    // Whether the roster's dimension header names the line dimension first.
    bool rosterLinesFirst = false;

    // Named places in the bytes (every top-level entry is marked by the file builders).
    void mark(const QString& name) { m_marks.insert(name, m_bytes.size()); }
    qsizetype offsetOf(const QString& name) const { return m_marks.value(name, -1); }

    // Forgets the bytes and marks (not the values set).
    void clear() {
        m_bytes.clear();
        m_marks.clear();
    }

    const QByteArray& bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

private:
    Fill m_fill;
    std::uint32_t m_seed;
    QHash<QString, Value> m_values;
    QHash<QString, qsizetype> m_marks;
    QByteArray m_bytes;
};

// The shape of a company data file to build.
struct FileShape {
    int major = 9;
    int minor = 3;
    QByteArray familyWord = "TalisoCeravit";
    std::int32_t registerCount = 3;
    std::int32_t textListCount = 2;
    int gyosyuValueCount = 1; // the highest index: count + 1 entries are written
    std::array<int, 3> pages{1, 2, 1};
    bool kihonExt7 = true; // 7.x: the optional trailing KihonExt
    bool short81 = false;  // 8.1: the short layout
};

// Writes a whole company data file of the shape's version into `builder` (which starts afresh)
// and returns its bytes.
QByteArray BuildCompanyFile(Builder& builder, const FileShape& shape);

} // namespace nv::test::tdf
