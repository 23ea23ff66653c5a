/*
 * Converts between Gregorian dates and Japanese era dates, with one constant table behind both
 * directions. Going out, EraDateText takes the era and year from EraYearOf and adds month and day.
 * Coming back, ParseDateText normalises the digits, matches a single pattern, turns an era year
 * into a Gregorian one through GregorianYear and lets QDate judge the result. Input that cannot be
 * converted gives an empty result, not an error.
 */
#include "platform/era_date.h"

#include <QRegularExpression>

#include <array>

namespace nv {

namespace {

// The order, oldest first, matters: EraYearOf searches from the back, and ParseDateText takes the
// next element as the following era.
const std::array<Era, 5>& Eras() {
    static const std::array<Era, 5> eras = {{
        {u"明治", u'M', QDate(1868, 1, 1)},
        {u"大正", u'T', QDate(1912, 7, 30)},
        {u"昭和", u'S', QDate(1926, 12, 25)},
        {u"平成", u'H', QDate(1989, 1, 8)},
        {u"令和", u'R', QDate(2019, 5, 1)},
    }};
    return eras;
}

// The result points into the static table, so it stays valid and its neighbours can be reached
// from it. A single letter matches in either case.
const Era* FindEra(QStringView name) {
    for (const Era& era : Eras()) {
        if (name == era.name || (name.size() == 1 && name.front().toUpper() == era.letter)) {
            return &era;
        }
    }
    return nullptr;
}

// Full-width digits to ASCII, so that "１８" reads as 18.
QString NormaliseDigits(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() >= u'０' && c.unicode() <= u'９') {
            out.append(QChar(u'0' + (c.unicode() - u'０')));
        } else {
            out.append(c);
        }
    }
    return out.trimmed();
}

} // namespace

std::span<const Era> EraTable() {
    return Eras();
}

std::optional<EraYear> EraYearOf(QDate date) {
    if (!date.isValid()) {
        return std::nullopt;
    }
    const auto& eras = Eras();
    // Newest first, so the first era that had begun by the date wins: 2019-04-30 skips 令和 and
    // gives 平成 2019 - 1989 + 1 = 31, while 2019-05-01 gives 令和 1.
    for (auto it = eras.rbegin(); it != eras.rend(); ++it) {
        if (date >= it->start) {
            return EraYear{it->name, date.year() - it->start.year() + 1};
        }
    }
    return std::nullopt;
}

QString EraDateText(QDate date) {
    if (!date.isValid()) {
        return {};
    }
    const QString monthDay = QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
    // The first year is written as 1, not 元; ParseDateText reads both.
    if (const auto era = EraYearOf(date)) {
        return era->name.toString() + QString::number(era->year) + u'年' + monthDay;
    }
    return QString::number(date.year()) + u'年' + monthDay;
}

std::optional<int> GregorianYear(QStringView eraName, int eraYear) {
    const Era* era = FindEra(eraName);
    if (era == nullptr || eraYear < 1) {
        return std::nullopt;
    }
    // 平成18 gives 1989 + 18 - 1 = 2006. There is no upper limit here; ParseDateText checks that
    // itself.
    return era->start.year() + eraYear - 1;
}

std::optional<QDate> ParseDateText(QStringView text) {
    const QString t = NormaliseDigits(text);
    // An optional era (name or letter), a year (元 for 1), then month and day, separated either by
    // 年 and 月 (with an optional 日) or twice by the same slash, dash or dot.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(明治|大正|昭和|平成|令和|[MTSHRmtshr])?\s*(\d{1,4}|元)\s*([年/.\-])\s*(\d{1,2})\s*([月/.\-])\s*(\d{1,2})\s*(日?)$)"));
    const QRegularExpressionMatch m = pattern.match(t);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QString first = m.captured(3);
    const QString second = m.captured(5);
    const bool kanjiForm = first == u"年" && second == u"月";
    const bool symbolForm = first == second && first != u"年" && m.captured(7).isEmpty();
    if (!kanjiForm && !symbolForm) {
        return std::nullopt; // "2006/03-31", "2006年3/31"
    }
    const QString eraName = m.captured(1);
    int year = m.captured(2) == u"元" ? 1 : m.captured(2).toInt();
    if (!eraName.isEmpty()) {
        const auto gregorian = GregorianYear(eraName, year);
        if (!gregorian) {
            return std::nullopt;
        }
        // An era year past the year in which the next era began names no real date ("平成100年").
        const Era* era = FindEra(eraName);
        const auto& eras = Eras();
        // The last era has no successor to compare with. The change year itself passes: 平成31 is
        // 2019, but 平成32 is 2020 and is refused.
        if (era != &eras.back() && *gregorian > (era + 1)->start.year()) {
            return std::nullopt;
        }
        year = *gregorian;
    } else if (m.captured(2) == u"元" || m.captured(2).size() < 4) {
        return std::nullopt; // a bare two-digit year is ambiguous
    }
    // The pattern limits only the digit count; a month 13 or a February 30 is caught by isValid.
    const QDate date(year, m.captured(4).toInt(), m.captured(6).toInt());
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

} // namespace nv
