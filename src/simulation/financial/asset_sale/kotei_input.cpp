#include "simulation/financial/asset_sale/kotei_input.h"

#include "simulation/core/simulation_state.h"
#include "simulation/engine/limit_editing.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/family_common.h"

namespace nv {

namespace {

constexpr std::size_t FirstLimitRow = 3; // Repay row of cash, then the two loans

std::size_t repayRow(int gridRow) {
    return FirstLimitRow + static_cast<std::size_t>(gridRow);
}

bool loanRow(int gridRow) {
    return gridRow == 1 || gridRow == 2;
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
    if (state.KoteiAssetReset) {
        for (std::size_t a = 0; a < KoteiAssets; ++a) {
            set.SellFlag[a] = False16;
            set.Candidate[a] = 0;
            for (std::size_t v = 0; v < KoteiAssetValues; ++v)
                set.Asset(a, v) = Tagged(Decimal());
        }
        state.KoteiAssetReset = false;
    }
    std::array<bool, KoteiAssets> ticks{};
    for (std::size_t a = 0; a < KoteiAssets; ++a)
        ticks[a] = set.SellFlag[a] != False16;
    return ticks;
}

bool TypeKoteiAssetAmount(KoteiSimSetData& set, int asset, KoteiAssetRow row, const QString& text) {
    if (asset < 0 || asset >= static_cast<int>(KoteiAssets) ||
        (row != KoteiAssetRow::Price && row != KoteiAssetRow::Book))
        return false;
    const std::optional<Decimal> v = ParseTypedAmount(text);
    if (!v || v->isNegative() || *v > Limit10Digits)
        return false;
    const auto a = static_cast<std::size_t>(asset);
    set.Asset(a, row == KoteiAssetRow::Price ? 0 : 1) = Tagged(*v);
    set.Asset(a, 2) = Tagged(KoteiAssetGain(set, asset));
    return true;
}

Decimal KoteiAssetGain(const KoteiSimSetData& set, int asset) {
    const auto a = static_cast<std::size_t>(asset);
    return KoteiAssetPrice(set, a) - KoteiAssetBook(set, a);
}

QString KoteiRepayRowLabel(int gridRow) {
    return KoteiRowLabel(static_cast<int>(repayRow(gridRow)));
}

QString KoteiRepayHeading(int column) {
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

Decimal KoteiRepayLower(const KoteiSimSetData& set, int gridRow) {
    return RecordAmount(set.Repay[2 * KoteiRepayRows + repayRow(gridRow)]);
}

Decimal KoteiRepayCurrent(const KoteiSimSetData& set, int gridRow) {
    return RecordAmount(set.Repay[KoteiRepayRows + repayRow(gridRow)]);
}

Decimal KoteiRepayUpper(const KoteiSimSetData& set, int gridRow) {
    return RecordAmount(set.Repay[repayRow(gridRow)]);
}

bool KoteiLowerEditable(const KoteiSimSetData& set, int gridRow) {
    return loanRow(gridRow) && !RecordAmount(set.Tani).isZero();
}

bool TypeKoteiLower(KoteiSimSetData& set, int gridRow, const QString& text) {
    if (!KoteiLowerEditable(set, gridRow))
        return false;
    const std::size_t r = repayRow(gridRow);
    return TypeLimit(set.Repay[2 * KoteiRepayRows + r], set.Repay[KoteiRepayRows + r], set.Tani, Limit9Digits,
                     text);
}

void StepKoteiLower(KoteiSimSetData& set, int gridRow, int direction) {
    if (!loanRow(gridRow))
        return;
    StepLimit(set.Repay[2 * KoteiRepayRows + repayRow(gridRow)], set.Tani, direction, Limit9Digits);
}

bool TakeKoteiStep(KoteiSimSetData& set, const QString& text) {
    if (!TakeStep(set.Tani, text))
        return false;
    for (int g = 1; g <= 2; ++g)
        set.Repay[2 * KoteiRepayRows + repayRow(g)] = set.Repay[KoteiRepayRows + repayRow(g)];
    return true;
}

QString KoteiPageCaption(int page) {
    return page == 1 ? QStringLiteral("固定資産売却シミュレーション　－　物件データ入力")
                     : QStringLiteral("固定資産売却シミュレーション　－　上限・下限の設定");
}

QString KoteiSelCaption() {
    return QStringLiteral("売却固定資産選択シミュレーション　－　物件データ入力");
}

} // namespace nv
