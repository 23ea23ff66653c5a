/*
 * Supplies the fixed texts of the input window, chosen by column or option number.
 */
#include "simulation/financial/debt_forgiveness/saimu_input.h"

namespace nv {

QString SaimuInputHeading(int column) {
    switch (column) {
    case 0:
        return QStringLiteral("項目");
    case 1:
        return QStringLiteral("下限金額");
    case 2:
        return QStringLiteral("現在値");
    default:
        return QStringLiteral("最大債務免除額");
    }
}

QString SaimuBookingOption(int option) {
    // Only 1 selects non-operating income, the same test bookGain makes; the & marks the shortcut
    // letter.
    return option == 1 ? QStringLiteral("営業外収益(&E)") : QStringLiteral("特別利益(&T)");
}

QString SaimuBookingNote() {
    return QStringLiteral("振分先の設定は変更されるまで「全ておまかせシミュレーション」に影響されます。");
}

} // namespace nv
