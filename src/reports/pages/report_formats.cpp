/*
 * Number forms built on Qt's locale and formatting calls, with non-zero changes handed to
 * ReportChangeText and ReportScoreChangeText.
 */
#include "reports/pages/report_formats.h"

#include "model/string_table.h"
#include "reports/pages/sim_report_frame.h"

#include <QLocale>

namespace nv {

QString ReportGrouped(std::int64_t value) {
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(value));
}

QString ReportChangeTextPlainZero(std::int64_t value) {
    return value == 0 ? QStringLiteral("0") : ReportChangeText(value);
}

QString ReportScoreChangeTextPlainZero(std::int64_t value) {
    return value == 0 ? QStringLiteral("0") : ReportScoreChangeText(value);
}

QString ReportTwoDigits(int value) {
    if (value == 0)
        return {};
    // The field is padded, not cut: 7 gives "07", 12 stays "12" and 123 would print all three
    // digits.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString TradeShortName(int slot) {
    return LoadResString(40000 + slot);
}

} // namespace nv
