#include "simulation/financial/depreciation/syokyaku_input.h"

#include "simulation/engine/limit_editing.h"
#include "simulation/engine/simulation_bases.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/family_common.h"

namespace nv {

QString SyokyakuOpenRefusal(const WorkingData& work) {
    const SummaryFigures& w = work.WorkSummary;
    if (w[siSyokyakuJisshi] <=
        w[siKeihiRomu] + w[siHankanhi] + w[siSonotaEigyogaiHiyo] + w[siTokubetsuSonshitsu])
        return {};
    return QStringLiteral("減価償却実施額が下記の金額の合計を超えているためシミュレーションできません。"
                          "\r\n・労務費・経費\r\n・販売費及び一般管理費\r\n・営業外費用費\r\n・特別損失");
}

void LoadSyokyakuInput(SyokyakuSimSetData& set, const WorkingData& work) {
    SetSyokyakuSimBase(set, work);
}

namespace {

void sumShares(SyokyakuSimSetData& set) {
    Decimal sum;
    for (std::size_t i = 0; i < SyokyakuCostRows; ++i)
        sum += RecordAmount(set.Current[i]);
    set.Current[SyokyakuCostRows] = Tagged(sum);
}

} // namespace

bool TypeSyokyakuShare(SyokyakuSimSetData& set, int row, const QString& text) {
    if (row < 0 || row >= static_cast<int>(SyokyakuCostRows))
        return false;
    std::optional<Decimal> v = ParseTypedAmount(text);
    if (!v)
        return false;
    const auto r = static_cast<std::size_t>(row);
    const Decimal whole = RecordAmount(set.ItemTotal[r]);
    if (*v > whole)
        v = whole;
    set.Current[r] = Tagged(*v);
    set.Lower[r] = set.Current[r];
    set.Upper[r] = set.Current[r];
    sumShares(set);
    return true;
}

QString SyokyakuNextPageRefusal(const SyokyakuSimSetData& set) {
    if (RecordAmount(set.Current[SyokyakuCostRows]) == RecordAmount(set.ItemTotal[SyokyakuCostRows]))
        return {};
    return QStringLiteral("減価償却費の合計と当期減価償却実施額が一致していません。");
}

bool SyokyakuLimitEditable(const SyokyakuSimSetData& set, int row) {
    return row >= 0 && row < static_cast<int>(SyokyakuCostRows) && !RecordAmount(set.Tani).isZero();
}

bool TypeSyokyakuLimit(SyokyakuSimSetData& set, int row, bool upper, const QString& text) {
    if (!SyokyakuLimitEditable(set, row))
        return false;
    const auto r = static_cast<std::size_t>(row);
    return TypeLimit(upper ? set.Upper[r] : set.Lower[r], set.Current[r], set.Tani, Limit12Digits, text);
}

void StepSyokyakuLimit(SyokyakuSimSetData& set, int row, bool upper, int direction) {
    if (row < 0 || row >= static_cast<int>(SyokyakuCostRows))
        return;
    const auto r = static_cast<std::size_t>(row);
    StepLimit(upper ? set.Upper[r] : set.Lower[r], set.Tani, direction, Limit12Digits);
}

bool TakeSyokyakuStep(SyokyakuSimSetData& set, const QString& text) {
    if (!TakeStep(set.Tani, text))
        return false;
    for (std::size_t i = 0; i < SyokyakuItems; ++i) {
        set.Lower[i] = set.Current[i];
        set.Upper[i] = set.Current[i];
    }
    return true;
}

QString SyokyakuPageCaption(int page) {
    return page == 1 ? QStringLiteral("減価償却実施額シミュレーション　－　減価償却費の入力")
                     : QStringLiteral("減価償却実施額シミュレーション　－　増減金額の設定");
}

QString SyokyakuInputHeading(int column) {
    switch (column) {
    case 0:
        return QStringLiteral("項目");
    case 1:
        return QStringLiteral("現在金額");
    case 2:
        return QStringLiteral("うち減価償却費");
    case 3:
        return QStringLiteral("減価償却費\r下限金額");
    case 4:
        return QStringLiteral("減価償却費\r現在金額");
    default:
        return QStringLiteral("減価償却費\r上限金額");
    }
}

} // namespace nv
