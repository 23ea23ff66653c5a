#include "simulation/financial/appropriation/rieki_input.h"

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

QString RiekiInputCaption() {
    return QStringLiteral("利益処分シミュレーション　－　増減金額の設定");
}

} // namespace nv
