#include "simulation/financial/appropriation/rieki_input.h"

#include "simulation/engine/limit_editing.h"
#include "simulation/engine/result_format.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/family_common.h"

namespace nv {

namespace {

const char16_t* const RowCaptions[RiekiGridRows] = {
    u"項目",
    u"当期未処分利益",
    u"任意積立金",
    u" 合計（利益処分可能額）",
    u"当期未処分利益",
    u"任意積立金取崩額",
    u" 合計",
    u"社外流出",
    u"　株主配当金・役員賞与金",
    u"社内留保",
    u" 利益準備金・資本金・積立金",
    u"次期繰越利益",
    u"その他資本剰余金処分額",
    u"　配当金",
};

constexpr int RowItems[RiekiGridRows] = {-1, 0, 1, 2, 3, 4, 5, -1, 6, -1, 7, 8, -1, 9};

bool validItem(int item) {
    return item >= 0 && item < static_cast<int>(RiekiItems);
}

} // namespace

QString RiekiRowCaption(int row) {
    return row >= 0 && row < RiekiGridRows ? QString::fromUtf16(RowCaptions[row]) : QString();
}

QString RiekiColumnHeading(int column) {
    switch (column) {
    case 0:
        return QStringLiteral("項目");
    case 1:
        return QStringLiteral("下限金額");
    case 2:
        return QStringLiteral("現在金額");
    default:
        return QStringLiteral("上限金額");
    }
}

int RiekiRowItem(int row) {
    return row >= 0 && row < RiekiGridRows ? RowItems[row] : -1;
}

int RiekiItemRow(int item) {
    for (int r = 0; r < RiekiGridRows; ++r)
        if (RowItems[r] == item && item >= 0)
            return r;
    return -1;
}

void LockRiekiLimits(RiekiSimSetData& set, const RiekiLimitFlags& flags) {
    for (std::size_t i = 0; i < RiekiItems; ++i) {
        if (!flags.lower[i])
            set.Lower[i] = set.Current[i];
        if (!flags.upper[i])
            set.Upper[i] = set.Current[i];
    }
}

bool RiekiLimitEditable(const RiekiSimSetData& set, const RiekiLimitFlags& flags, int item, bool upper) {
    if (!validItem(item) || RecordAmount(set.Tani).isZero())
        return false;
    const auto i = static_cast<std::size_t>(item);
    return upper ? flags.upper[i] : flags.lower[i];
}

bool TypeRiekiLimit(RiekiSimSetData& set, const RiekiLimitFlags& flags, int item, bool upper,
                    const QString& text) {
    if (!RiekiLimitEditable(set, flags, item, upper))
        return false;
    const auto i = static_cast<std::size_t>(item);
    return TypeLimit(upper ? set.Upper[i] : set.Lower[i], set.Current[i], set.Tani, Limit12Digits, text);
}

void StepRiekiLimit(RiekiSimSetData& set, const RiekiLimitFlags& flags, int item, bool upper, int direction) {
    if (!validItem(item))
        return;
    const auto i = static_cast<std::size_t>(item);
    if (!(upper ? flags.upper[i] : flags.lower[i]))
        return;
    StepLimit(upper ? set.Upper[i] : set.Lower[i], set.Tani, direction, Limit12Digits);
}

bool TakeRiekiStep(RiekiSimSetData& set, const QString& text) {
    if (!TakeStep(set.Tani, text))
        return false;
    set.Lower = set.Current;
    set.Upper = set.Current;
    return true;
}

QString RiekiInputCaption() {
    return QStringLiteral("利益処分シミュレーション　－　増減金額の設定");
}

QString RiekiDistributableText(const RiekiSimSetData& set) {
    return QStringLiteral("配当可能額：") + FormatWholeAmount(RecordAmount(set.HaitouKanou));
}

} // namespace nv
