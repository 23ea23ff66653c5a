/*
 * Gives ParseDateText era and Gregorian date texts and compares the results with calendar dates,
 * then gives it texts that must yield no value.
 */
#include "platform/era_date.h"

#include <gtest/gtest.h>

using namespace nv;

TEST(ParseDateText, ReadsTheFormsTheFilesHold) {
    struct Case {
        const char16_t* text;
        QDate expected;
    };
    // Era year n is the era's first year plus n - 1, so 平成18 is 1989 + 17 = 2006. 元 stands for
    // year 1.
    const Case cases[] = {
        {u"平成18年03月31日", QDate(2006, 3, 31)}, {u"平成１８年３月３１日", QDate(2006, 3, 31)},
        {u"令和元年5月1日", QDate(2019, 5, 1)},    {u"昭和64年1月7日", QDate(1989, 1, 7)},
        {u"明治45年7月29日", QDate(1912, 7, 29)},  {u"大正15年12月24日", QDate(1926, 12, 24)},
        {u"H18.3.31", QDate(2006, 3, 31)},         {u"r2/2/29", QDate(2020, 2, 29)},
        {u"2006年3月31日", QDate(2006, 3, 31)},    {u"2006/03/31", QDate(2006, 3, 31)},
        {u" 2006-3-31 ", QDate(2006, 3, 31)},
    };
    // A refused text becomes a null date, which equals none of the expected dates, so its case
    // fails without reading an empty optional.
    for (const Case& c : cases)
        EXPECT_EQ(ParseDateText(QString::fromUtf16(c.text)).value_or(QDate()), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(ParseDateText, RefusesWhatIsNotADate) {
    // 平成17 is 2005, not a leap year, so its 29 February is refused. Mixed separators and short
    // years without an era are refused too.
    const char16_t* cases[] = {
        u"",
        u"平成18年04月31日",
        u"平成18年13月01日",
        u"平成17年2月29日",
        u"未定",
        u"18年3月31日",
        u"06/03/31",
        u"2006/03-31",
        u"2006/03/31x",
        u"平成18年03月",
        u"X18.3.31",
        u"2006年3/31",
        u"平成100年1月1日",
    };
    for (const char16_t* text : cases)
        EXPECT_FALSE(ParseDateText(QString::fromUtf16(text)).has_value())
            << QString::fromUtf16(text).toStdString();
}
