/*
 * Decides whether the depreciation simulation may start and supplies the refusal text.
 */
#include "simulation/financial/depreciation/depreciation_guard.h"

namespace nv {

bool DepreciationWithinCosts(const std::array<Decimal, SummaryItemCount>& workSummary) {
    const Decimal costs = workSummary[siKeihiRomu] + workSummary[siHankanhi] +
                          workSummary[siSonotaEigyogaiHiyo] + workSummary[siTokubetsuSonshitsu];
    // Equality passes: costs of 1,000 allow depreciation of 1,000 but not 1,001.
    return !(workSummary[siSyokyakuJisshi] > costs);
}

QString DepreciationOverCostsMessage() {
    return QStringLiteral("減価償却実施額が下記の金額の合計を超えているためシミュレーションできません。\r\n"
                          "・労務費・経費\r\n"
                          "・販売費及び一般管理費\r\n"
                          "・営業外費用費\r\n"
                          "・特別損失");
}

} // namespace nv
