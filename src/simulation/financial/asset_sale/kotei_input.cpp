/*
 * Holds the editing rules of the asset table: loading it, taking typed amounts and leaving the
 * page. All of them work on the same KoteiSimSetData, where the gain is stored beside price and
 * book value and refreshed on each accepted entry. Leaving the page hands the stored ticks to
 * TakeKoteiAssets, which does the checks and totals.
 */
#include "simulation/financial/asset_sale/kotei_input.h"

#include "simulation/core/simulation_state.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/family_common.h"

namespace nv {

namespace {

std::array<bool, KoteiAssets> sellTicks(const KoteiSimSetData& set) {
    std::array<bool, KoteiAssets> ticks{};
    for (std::size_t a = 0; a < KoteiAssets; ++a)
        ticks[a] = set.SellFlag[a] != False16;
    return ticks;
}

} // namespace

QString KoteiAssetRowLabel(KoteiAssetRow row) {
    switch (row) {
    case KoteiAssetRow::Sell:
        return QStringLiteral("売却する");
    case KoteiAssetRow::Price:
        return QStringLiteral("売却予想価格");
    case KoteiAssetRow::Book:
        return QStringLiteral("帳簿価格");
    default:
        return QStringLiteral("売却予想損益");
    }
}

std::array<bool, KoteiAssets> LoadKoteiAssets(SimulationState& state) {
    KoteiSimSetData& set = state.KoteiSimSet;
    // The reset happens once per request: lowering the flag lets the next load keep what was
    // entered since.
    if (state.KoteiAssetReset) {
        for (std::size_t a = 0; a < KoteiAssets; ++a) {
            set.SellFlag[a] = False16;
            set.Candidate[a] = 0;
            for (std::size_t v = 0; v < KoteiAssetValues; ++v)
                set.Asset(a, v) = Tagged(Decimal());
        }
        state.KoteiAssetReset = false;
    }
    return sellTicks(set);
}

QString LeaveKoteiAssetPage(KoteiSimSetData& set, const Decimal& fixedAssets) {
    // The ticks are copied out first, so TakeKoteiAssets can write SellFlag without changing its
    // own input.
    return TakeKoteiAssets(set, sellTicks(set), fixedAssets);
}

bool TypeKoteiAssetAmount(KoteiSimSetData& set, int asset, KoteiAssetRow row, const QString& text) {
    if (asset < 0 || asset >= static_cast<int>(KoteiAssets) ||
        (row != KoteiAssetRow::Price && row != KoteiAssetRow::Book))
        return false;
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    // Commas are dropped, so "1,234" is read as 1234. An empty entry counts as 0, which
    // TakeKoteiAssets later refuses if the asset is ticked.
    const std::optional<Decimal> v = plain.isEmpty() ? Decimal() : Decimal::parse(plain);
    if (!v || v->isNegative() || *v > Limit10Digits)
        return false;
    const auto a = static_cast<std::size_t>(asset);
    set.Asset(a, row == KoteiAssetRow::Price ? 0 : 1) = Tagged(*v);
    // Must follow the store above, since the gain is computed from the stored values: price 800
    // and book value 750 give 50.
    set.Asset(a, 2) = Tagged(KoteiAssetGain(set, asset));
    return true;
}

Decimal KoteiAssetGain(const KoteiSimSetData& set, int asset) {
    const auto a = static_cast<std::size_t>(asset);
    return KoteiAssetPrice(set, a) - KoteiAssetBook(set, a);
}

QString KoteiPageCaption(int page) {
    return page == 1 ? QStringLiteral("固定資産売却シミュレーション　－　物件データ入力")
                     : QStringLiteral("固定資産売却シミュレーション　－　上限・下限の設定");
}

QString KoteiSelCaption() {
    return QStringLiteral("売却固定資産選択シミュレーション　－　物件データ入力");
}

} // namespace nv
