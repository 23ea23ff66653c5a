/*
 * Takes the depreciation share typed for each cost item and lets the user go on only when the
 * shares match the period's depreciation. Each accepted entry rewrites the row's limits and the
 * total in row 4, which the page check then compares.
 */
#include "simulation/financial/depreciation/syokyaku_input.h"

#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/family_common.h"

namespace nv {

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
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    // Empty text means zero; text that does not parse or is negative is refused with set
    // unchanged.
    std::optional<Decimal> v = plain.isEmpty() ? Decimal() : Decimal::parse(plain);
    if (!v || v->isNegative())
        return false;
    const auto r = static_cast<std::size_t>(row);
    const Decimal whole = RecordAmount(set.ItemTotal[r]);
    // Typing 1,200 into an item of 1,000 stores 1,000 and still returns true, so the stored share
    // can differ from the typed one.
    if (*v > whole)
        v = whole;
    set.Current[r] = Tagged(*v);
    set.Lower[r] = set.Current[r];
    set.Upper[r] = set.Current[r];
    sumShares(set);
    return true;
}

QString SyokyakuNextPageRefusal(const SyokyakuSimSetData& set) {
    // The comparison is exact: shares adding up to 999 against 1,000 are refused.
    if (RecordAmount(set.Current[SyokyakuCostRows]) == RecordAmount(set.ItemTotal[SyokyakuCostRows]))
        return {};
    return QStringLiteral("減価償却費の合計と当期減価償却実施額が一致していません。");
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
        return QStringLiteral("減価償却費\n下限金額");
    case 4:
        return QStringLiteral("減価償却費\n現在金額");
    default:
        return QStringLiteral("減価償却費\n上限金額");
    }
}

} // namespace nv
