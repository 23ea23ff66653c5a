#pragma once

// The particulars of the head of the official notice form (address, name, permit, base date,
// phone, capital, ratio) and the dates it prints, as texts ready to draw.  Read from the company
// once per print, so that the drawer only places texts; the capital and the ratio come from the
// notice's pages, which work them out from the working data.

#include <QDate>
#include <QString>

namespace nv {

struct CompanyData;

struct NoticeFormHead {
    QString postcode;      // "〒123-4567"
    QString address;       // address lines 1 and 2 joined
    QString addressSecond; // address line 2 alone (a joined address too long for its line breaks there)
    QString companyName;
    QString representative;
    QString authority; // permit authority name, empty for an unknown code
    QString permit;    // "00 － 000000", empty without an authority code
    QString baseEra;   // the era of the base date ("令和")
    QString baseDate;  // "　　 7年　 6月　30日" style pieces
    QString phone;
    QString cityCode;
    QString capital; // "#,###", empty for zero
    QString ratio;   // "0.0", empty when the sales total is 0
    QString rulesNote;
};

// The permit authority's name for the numeric code text: 0 to 47 the minister and the prefectures,
// 51 to 64 (the branch offices of Hokkaido) "北海道知事", anything else empty.
QString PermitAuthorityName(const QString& code);

// The permit number as its field prints it: a number in six places ("012345"), any other text in
// half-width forms without the "号" that the form prints after the field.
QString PermitNumberText(const QString& stored);

// The base date pieces (era year, month, day) as the form prints them right-aligned.
QString BaseDatePieces(int eraYear, int month, int day);

// The stored base date (an era year counted in 平成, as the data files keep it) as a calendar
// date, or an invalid date when it does not form one.
QDate StoredBaseDate(int heiseiYear, int month, int day);

// The date of notification: era name, era year, "年", month, "月", day, "日", each number
// right-aligned in four places.  Through the era table, so 2025 prints as 令和.
QString NotificationDateText(QDate date);

// The phone number from its three parts, with blanks standing in for empty parts.
QString PhoneText(const QString& part1, const QString& part2, const QString& part3);

// Every particular but the capital and the ratio (left empty).
NoticeFormHead BuildNoticeFormHead(const CompanyData& company, int useTables2006);

} // namespace nv
