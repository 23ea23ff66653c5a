#include "reports/pages/report_formats.h"

#include "model/string_table.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace nv {

namespace {

QString commas(std::int64_t value) {
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(value));
}

} // namespace

QString ReportGrouped(std::int64_t value) {
    return commas(value);
}

QString ReportSignedGrouped(std::int64_t value, const QString& zeroText) {
    if (value == 0)
        return zeroText;
    return (value > 0 ? QStringLiteral("+") : QString()) + commas(value);
}

QString ReportSignedScore(std::int64_t value, const QString& zeroText) {
    if (value == 0)
        return zeroText;
    return (value > 0 ? QStringLiteral("+") : QString()) + QString::number(value);
}

QString ReportTwoDigits(int value) {
    if (value == 0)
        return {};
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString ReportFootnote(int useTables2006) {
    return LoadResString(40102 + (useTables2006 != 0 ? 1 : 0));
}

std::int32_t ReportPageCount(std::int64_t items, std::int64_t perPage) {
    if (perPage < 1)
        perPage = 1;
    const std::int64_t pages = items <= 0 ? 1 : (items - 1) / perPage + 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(pages, std::numeric_limits<std::int32_t>::max()));
}

QString TradeShortName(int slot) {
    return LoadResString(40000 + slot);
}

} // namespace nv
