#include "simulation/financial/debt_forgiveness/saimu_input.h"

#include "simulation/engine/limit_editing.h"
#include "simulation/engine/simulation_bases.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/family_common.h"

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

void LoadSaimuInput(SaimuSimSetData& set, const WorkingData& work) {
    SetSaimuSimBase(set, work);
}

bool SaimuLowerEditable(const SaimuSimSetData& set) {
    return !RecordAmount(set.Tani).isZero();
}

bool TypeSaimuLower(SaimuSimSetData& set, int row, const QString& text) {
    if (!SaimuLowerEditable(set))
        return false;
    const auto r = static_cast<std::size_t>(row);
    return TypeLimit(set.Lower[r], set.Current[r], set.Tani, Limit12Digits, text);
}

void StepSaimuLower(SaimuSimSetData& set, int row, int direction) {
    StepLimit(set.Lower[static_cast<std::size_t>(row)], set.Tani, direction, Limit12Digits);
}

Decimal SaimuLargestForgiveness(const SaimuSimSetData& set, int row) {
    const auto r = static_cast<std::size_t>(row);
    return RecordAmount(set.Current[r]) - RecordAmount(set.Lower[r]);
}

bool TakeSaimuStep(SaimuSimSetData& set, const QString& text) {
    if (!TakeStep(set.Tani, text))
        return false;
    for (std::size_t i = 0; i < SaimuItems; ++i)
        set.Lower[i] = set.Current[i];
    return true;
}

QString SaimuBookingOption(int option) {
    return option == 1 ? QStringLiteral("営業外収益(&E)") : QStringLiteral("特別利益(&T)");
}

QString SaimuBookingNote() {
    return QStringLiteral("振分先の設定は変更されるまで「全ておまかせシミュレーション」に影響されます。");
}

} // namespace nv
