#include "support/tsf_builder.h"

namespace nv::test::tsf {

using namespace Qt::StringLiterals;
using tdf::Builder;
using tdf::Kind;
using tdf::Layout;
using tdf::Value;

namespace layouts {

namespace {
constexpr Kind U8 = Kind::U8;
constexpr Kind I16 = Kind::I16;
constexpr Kind I32 = Kind::I32;
constexpr Kind F32 = Kind::F32;
constexpr Kind Text = Kind::Text;
constexpr Kind Tag = Kind::Tagged;
} // namespace

// One line of the working roster: name, mark, five qualification codes, two trade numbers.
const Layout GijyutuLineWork{
    "GijyutuLineWork", {{"LineName", Text}, {"LineMark", Text}, {"LineQual", I16, 5}, {"LineTrade", U8, 2}}};

// The tax sheet: tagged, int16, 8 bytes (int32 and two int16), five runs of three tagged, 22
// tagged, runs of 4, 6, 5 and 4 tagged, one tagged, three pairs, seven tagged, four tagged.
const Layout ZeigakuSheet{
    "ZeigakuSheet",
    {{"DepreciationYen", Tag},  {"Months", I16},           {"JigyoMode", I32},       {"Dozoku", I16},
     {"RyuhoKazei", I16},       {"NetProfit", Tag, 3},     {"TaxAddition", Tag, 3},  {"TaxDeduction", Tag, 3},
     {"TaxDeduction2", Tag, 3}, {"TaxableIncome", Tag, 3}, {"RyuhoTable", Tag, 22},  {"HojinZeiCalc", Tag, 4},
     {"KenminZeiCalc", Tag, 6}, {"SiminZeiCalc", Tag, 5},  {"JigyoZeiCalc", Tag, 4}, {"ReducedBracket", Tag},
     {"JigyoBracket", Tag, 2},  {"GaikeiBracket", Tag, 2}, {"RyuhoBracket", Tag, 2}, {"HojinZeiDue", Tag},
     {"KenminZeiDue", Tag},     {"SiminZeiDue", Tag},      {"JigyoZeiDue", Tag},     {"TaxTotal", Tag},
     {"carried25", Tag},        {"CapitalAdjust", Tag},    {"FukaValue", Tag, 4}}};

const Layout KojiSelSnapshot{"KojiSelSnapshot", {{"WorkGyosyu", I16, 10}, {"Work", Tag, 10, 9}}};
const Layout KoteiSnapshot{"KoteiSnapshot", {{"SellFlag", I16, 10}, {"Asset", Tag, 10, 3}}};

namespace {
const Layout WorkSummary{"WorkSummary", {{"WorkSummary", Tag, 81}}};
const Layout KojidakaAmount{"KojidakaAmount", {{"KojidakaAmount", Tag, 33}}};
const Layout WFukushi{"WFukushi", {{"WFukushi", U8, 7}}};
const Layout WSaigai{"WSaigai", {{"WSaigai", F32, 4}}};
const Layout WKeiri{"WKeiri", {{"WKeiri", I16, 3}}};
const Layout WBosai{"WBosai", {{"WBosai", I32}}};
// For class 0 to 2, the slots 0 to 27: the slot varies fastest.
const Layout GijyutuCount{"GijyutuCount", {{"GijyutuCount", I32, 28, 3}}};
const Layout GijyutuClassCount{"GijyutuClassCount", {{"GijyutuClassCount", I32, 3}}};
const Layout SyokuinCount{"SyokuinCount", {{"SyokuinCount", I32, 2}}};
} // namespace

} // namespace layouts

namespace {

QString indexed(const char* name, int i) {
    return QString::fromLatin1(name) + u'[' + QString::number(i) + u']';
}

QString indexed(const char* name, int i, int j) {
    return QString::fromLatin1(name) + u'[' + QString::number(i) + u',' + QString::number(j) + u']';
}

// A top-level entry whose fields are named by the layout alone.
void entry(Builder& b, const Layout& layout) {
    b.mark(QString::fromLatin1(layout.name));
    b.record(layout, QString());
}

void namedEntry(Builder& b, const Layout& layout) {
    const QString name = QString::fromLatin1(layout.name);
    b.mark(name);
    b.record(layout, name);
}

void putInt16(QByteArray& bytes, qsizetype at, int value) {
    const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
}

} // namespace

Value PatternDecimal(int item) {
    const auto n = static_cast<std::uint32_t>(item);
    const auto scale = static_cast<std::uint8_t>(n % 29);
    const bool negative = n % 2 == 1;
    const std::uint32_t high = (n * 2654435761u) ^ 0x9E3779B9u;
    const std::uint64_t low = (std::uint64_t{n} + 1) * 0x9E3779B97F4A7C15ull;
    return Value::tDecimal(scale, negative, high, low);
}

QByteArray BuildSimulationFile(Builder& b, const TsfShape& shape) {
    // The company part: the 9.3 layout stores the register and the extra entries in the shapes the
    // simulation file uses.  Its 9.x additions are cut out below and the version is put right.
    tdf::FileShape company;
    company.major = 9;
    company.minor = 3;
    company.familyWord = shape.familyWord;
    company.registerCount = shape.registerCount;
    company.textListCount = shape.textListCount;
    company.gyosyuValueCount = shape.gyosyuValueCount;
    company.pages = shape.pages;
    tdf::BuildCompanyFile(b, company);

    for (int i = 0; i < 81; ++i) {
        const auto it = shape.workSummary.find(i);
        b.set(indexed("WorkSummary", i), it != shape.workSummary.end() ? it->second : PatternDecimal(i));
    }
    entry(b, layouts::WorkSummary);
    entry(b, layouts::KojidakaAmount);

    b.mark(u"GijyutuListPages"_s);
    b.i16(shape.gijyutuListPages);
    b.mark(u"GijyutuList"_s);
    for (int page = 0; page < shape.gijyutuListPages; ++page) {
        for (int line = 0; line < 20; ++line)
            b.record(layouts::GijyutuLineWork, indexed("GijyutuList", page, line));
    }

    entry(b, layouts::WFukushi);
    entry(b, layouts::WSaigai);
    entry(b, layouts::WKeiri);
    entry(b, layouts::WBosai);
    entry(b, layouts::GijyutuCount);
    entry(b, layouts::GijyutuClassCount);

    // Four tagged values in the order [0][0], [0][1], [1][0], [1][1].
    b.mark(u"SummaryExtra"_s);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            b.scalar(Kind::Tagged, indexed("SummaryExtra", i, j));
    }

    entry(b, layouts::SyokuinCount);
    namedEntry(b, layouts::ZeigakuSheet);
    namedEntry(b, layouts::KojiSelSnapshot);
    namedEntry(b, layouts::KoteiSnapshot);
    b.mark(u"RirekiFile"_s);
    b.scalar(Kind::Text, u"RirekiFile"_s);
    b.mark(u"TsfTrailer"_s);
    b.scalar(Kind::I32, u"TsfTrailer"_s);
    b.mark(u"TsfEnd"_s);

    const qsizetype cutFrom = b.offsetOf(u"ShinZaimuFlags"_s);
    const qsizetype cutTo = b.offsetOf(u"End"_s);
    QByteArray bytes = b.bytes();
    bytes.remove(cutFrom, cutTo - cutFrom);
    const qsizetype version = 2 + shape.familyWord.size();
    putInt16(bytes, version, shape.major);
    putInt16(bytes, version + 2, shape.minor);
    return bytes;
}

qsizetype OffsetOf(const Builder& b, const QString& name) {
    const qsizetype at = b.offsetOf(name);
    const qsizetype cutFrom = b.offsetOf(u"ShinZaimuFlags"_s);
    const qsizetype cutTo = b.offsetOf(u"End"_s);
    if (at < 0 || cutFrom < 0 || cutTo < 0)
        return -1;
    if (at < cutFrom)
        return at;
    if (at < cutTo)
        return -1; // inside the part that the simulation file does not have
    return at - (cutTo - cutFrom);
}

} // namespace nv::test::tsf
