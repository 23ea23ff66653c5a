#include "reports/pages/statement_headings.h"

#include "model/string_table.h"
#include "reports/pages/report_formats.h"

namespace nv {

ColumnHeading SplitHeading(const QString& label, int first, bool blankAfter) {
    return {label.left(first), (blankAfter ? label + QLatin1Char(' ') : label).mid(first)};
}

std::vector<ColumnHeading> SyokyakuAmountHeadings() {
    // The first is shorter than its string (労務費（労務外注費除く）・経費) to fit its column.
    return {{QStringLiteral("労務費・経費"), {}},
            SplitHeading(LoadResString(41453), 5),
            SplitHeading(LoadResString(41454), 5),
            {LoadResString(41455), {}},
            SplitHeading(LoadResString(41456), 6)};
}

std::vector<ColumnHeading> SaimuDebtHeadings() {
    return {{LoadResString(41700), {}},
            SplitHeading(LoadResString(41701), 6, true),
            SplitHeading(LoadResString(41702), 6, true),
            SplitHeading(LoadResString(41703), 4),
            SplitHeading(LoadResString(41704), 4)};
}

QString SaimuGainHeading(bool nonOperating) {
    return nonOperating ? QStringLiteral("営業外収益") : QStringLiteral("特別利益");
}

QString ReportUnitPageText(std::int32_t page) {
    return QStringLiteral("[金額単位:千円]    ") + QString::number(page) + QStringLiteral("ページ");
}

QString TradeLetterInBrackets(int slot) {
    return QStringLiteral("(") + TradeShortName(slot) + QStringLiteral(")");
}

} // namespace nv
