/*
 * Checks the era calendar in both directions: dates written as era text, era years turned into
 * Gregorian years, and stored texts read back as dates. The tables lean on the days where one era
 * ends and the next begins, because there the same Gregorian year belongs to two eras.
 */
#include "platform/era_date.h"

#include <gtest/gtest.h>

using namespace nv;

TEST(EraDateText, WritesEachEraFromItsFirstDay) {
    struct Case {
        QDate date;
        const char16_t* text;
    };
    // Neighbouring days pin each change of era: 30 April 2019 is still 平成31, and the next day is
    // 令和1. Year 1 is written with the digit, not 元. The day before 明治1 falls back to the Gregorian
    // year.
    const Case cases[] = {
        {QDate(2025, 6, 30), u"令和7年6月30日"},   {QDate(2019, 5, 1), u"令和1年5月1日"},
        {QDate(2019, 4, 30), u"平成31年4月30日"},  {QDate(2006, 6, 30), u"平成18年6月30日"},
        {QDate(1989, 1, 8), u"平成1年1月8日"},     {QDate(1989, 1, 7), u"昭和64年1月7日"},
        {QDate(1926, 12, 25), u"昭和1年12月25日"}, {QDate(1926, 12, 24), u"大正15年12月24日"},
        {QDate(1912, 7, 30), u"大正1年7月30日"},   {QDate(1912, 7, 29), u"明治45年7月29日"},
        {QDate(1868, 1, 1), u"明治1年1月1日"},     {QDate(1867, 12, 31), u"1867年12月31日"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EraDateText(c.date), QString::fromUtf16(c.text)) << c.date.toString().toStdString();
    }
    EXPECT_EQ(EraDateText(QDate()), QString());
}

TEST(GregorianYear, TurnsEraYearsBackByNameOrLetter) {
    EXPECT_EQ(GregorianYear(u"令和", 7), 2025);
    EXPECT_EQ(GregorianYear(u"R", 1), 2019);
    EXPECT_EQ(GregorianYear(u"平成", 18), 2006);
    // The letter may be in lower case, and 1989 + 30 = 2019 holds although 令和1 is the same year.
    EXPECT_EQ(GregorianYear(u"h", 31), 2019);
    EXPECT_EQ(GregorianYear(u"昭和", 64), 1989);
    EXPECT_EQ(GregorianYear(u"明治", 1), 1868);
    EXPECT_FALSE(GregorianYear(u"天保", 3));
    // Era years count from 1, so 0 gives no value, just as an unknown era name does.
    EXPECT_FALSE(GregorianYear(u"平成", 0));
}

TEST(ParseDateText, ReadsTheStoredDateForms) {
    struct Case {
        const char16_t* text;
        QDate date;
    };
    const Case cases[] = {
        {u"平成18年03月31日", QDate(2006, 3, 31)}, {u"令和7年6月30日", QDate(2025, 6, 30)},
        {u"平成元年1月8日", QDate(1989, 1, 8)},    {u"平成１８年６月３０日", QDate(2006, 6, 30)},
        {u"2006/06/30", QDate(2006, 6, 30)},       {u"2025-6-1", QDate(2025, 6, 1)},
        {u"2025年6月1日", QDate(2025, 6, 1)},      {u"H18.6.30", QDate(2006, 6, 30)},
        {u"R7/6/30", QDate(2025, 6, 30)},          {u" 2006/6/30 ", QDate(2006, 6, 30)},
    };
    for (const Case& c : cases) {
        // The optional is compared directly with the date, so an empty result counts as unequal.
        EXPECT_EQ(ParseDateText(QStringView(c.text)), c.date) << QString::fromUtf16(c.text).toStdString();
    }
    for (const char16_t* bad :
         {u"", u"abc", u"18/6/30", u"2006/2/30", u"平成18年13月1日", u"天保3年1月1日", u"2006/06/30 extra"}) {
        EXPECT_FALSE(ParseDateText(QStringView(bad))) << QString::fromUtf16(bad).toStdString();
    }
}
