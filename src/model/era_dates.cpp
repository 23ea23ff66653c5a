#include "model/era_dates.h"

#include <QString>

#include <array>

namespace nv {

namespace {

struct Era {
    char16_t kanji; // first character of the era's name
    char16_t latin; // its one-letter abbreviation
    int yearBefore; // the Western year before the era's first year
};

// Meiji to Reiwa.  The year of a date is counted from the era's first year; the day on which an
// era began is not checked, as the files write the first days of an era both ways.
constexpr std::array<Era, 5> Eras{{
    {u'明', u'M', 1867},
    {u'大', u'T', 1911},
    {u'昭', u'S', 1925},
    {u'平', u'H', 1988},
    {u'令', u'R', 2018},
}};

QString normalized(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            out += QChar(u'0' + (u - u'０'));
        else if (u == u'／')
            out += u'/';
        else if (u == u'－')
            out += u'-';
        else if (u == u'．')
            out += u'.';
        else if (!c.isSpace())
            out += c;
    }
    return out;
}

// Reads a run of digits at `pos` (at most `maxDigits`); -1 when there is none.
int readNumber(const QString& text, qsizetype& pos, int maxDigits) {
    int value = 0;
    int digits = 0;
    while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128 && digits < maxDigits) {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos].isDigit())
        return -1; // too many digits
    return digits == 0 ? -1 : value;
}

} // namespace

QDate ParseJapaneseDate(QStringView input) {
    const QString text = normalized(input);
    if (text.isEmpty())
        return {};
    qsizetype pos = 0;
    int yearBefore = 0;
    bool era = false;
    for (const Era& e : Eras) {
        if (text[0] == QChar(e.kanji) || text[0].toUpper() == QChar(e.latin)) {
            yearBefore = e.yearBefore;
            era = true;
            pos = 1;
            // The era's full name has two characters ("平成"); its abbreviation one.
            if (text[0] == QChar(e.kanji) && pos < text.size() && !text[pos].isDigit() && text[pos] != u'元')
                ++pos;
            break;
        }
    }
    int year = -1;
    if (era && text.mid(pos).startsWith(u'元')) {
        year = 1;
        ++pos;
    } else {
        year = readNumber(text, pos, era ? 2 : 4);
    }
    if (year <= 0)
        return {};
    if (!era && year < 100)
        return {}; // a two-digit Western year is ambiguous
    year += yearBefore;

    // The separators: 年 月 日, or one of / - . used twice.
    const auto separator = [&](char16_t kanji) {
        if (pos >= text.size())
            return QChar();
        const QChar c = text[pos];
        if (c == QChar(kanji) || c == u'/' || c == u'-' || c == u'.') {
            ++pos;
            return c == QChar(kanji) ? QChar(u'年') : c;
        }
        return QChar();
    };
    const QChar first = separator(u'年');
    if (first.isNull())
        return {};
    const int month = readNumber(text, pos, 2);
    const QChar second = separator(u'月');
    if (month < 0 || second.isNull())
        return {};
    const int day = readNumber(text, pos, 2);
    if (day < 0)
        return {};
    if (first != second)
        return {}; // "2006/3.31", "18年3/31"
    if (first == u'年' && pos < text.size() && text[pos] == u'日')
        ++pos;
    if (pos != text.size())
        return {};
    return QDate(year, month, day);
}

} // namespace nv
