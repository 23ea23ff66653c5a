#pragma once

// The Japanese era calendar (明治 to 令和): the one place where a Gregorian date becomes an era
// date text and back.  Qt has no Japanese calendar, and a fixed "平成" or an offset from 1988 goes
// wrong from May 2019 on.

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace nv {

struct Era {
    QStringView name; // "令和"
    QChar letter;     // 'R'
    QDate start;      // the first day of the era's year 1
};

// Oldest first.  Meiji starts on 1868-01-01, as in the Windows Japanese calendar whose date
// formats the stored texts follow.
std::span<const Era> EraTable();

struct EraYear {
    QStringView name;
    int year = 0; // 1 for the era's first year
};

// The era and era year of `date`; nothing for an invalid date or one before 明治.
std::optional<EraYear> EraYearOf(QDate date);

// "令和7年6月30日": era name, era year, month and day without leading zeros.  A date before 明治
// is written with its Gregorian year ("1867年1月1日"); an invalid date gives an empty text.
QString EraDateText(QDate date);

// The Gregorian year of `eraYear` of the era named `eraName` (name or letter, "平成" or "H");
// nothing when the era is unknown or the year is below 1.
std::optional<int> GregorianYear(QStringView eraName, int eraYear);

// Reads a date text as the data files store them: "2006/06/30", "2006-6-30", "2006年6月30日",
// "平成18年6月30日", "平成元年1月8日", "H18.6.30" or "R7/6/30"; full-width digits are accepted.
// Nothing for a text that is not a valid date.
std::optional<QDate> ParseDateText(QStringView text);

} // namespace nv
