#include "model/numeric.h"
#include "model/score_common.h"
#include "model/score_engine.h"
#include "model/trade_slots.h"

#include <cmath>
#include <cstdint>

namespace nv {

std::int16_t CalcP(int x1, int x2, int y, int z, int w) {
    // The weighted sum is a binary floating-point sum in this order; its decimal form (15 digits)
    // is what is rounded, so 368.49999999999994 counts as 368.5.
    const double sum = 0.35 * x1 + 0.1 * x2 + 0.2 * y + 0.2 * z + 0.15 * w;
    // Below a million the 15-digit form lies within 5e-10 of the sum, so a sum that is clearly
    // not near a half rounds to the same whole number without the decimal conversion.
    if (std::abs(sum) < 1e6) {
        const double whole = std::floor(sum);
        const double fraction = sum - whole; // exact at this size
        if (std::abs(fraction - 0.5) > 1e-7) {
            const double rounded = fraction > 0.5 ? whole + 1 : whole;
            return rounded >= INT16_MIN && rounded <= INT16_MAX ? static_cast<std::int16_t>(rounded) : 0;
        }
    }
    std::int16_t p = 0;
    score::bestEffort([&] { p = score::toInt16(RoundHalf(Decimal::fromDouble(sum), 1)); });
    return p;
}

void CalcAllScores(const ScoreContext& context, Scores& scores) {
    const Decimal zero;
    CalcYInputs(context, scores);
    CalcY(context, scores);
    CalcX2(context, scores, zero, 0);
    CalcW(context, scores, zero);
    RefreshGijyutuCount(context.tables, context.work);
    CalcZ(context, scores);

    const ShinsaBaseData& base = context.company.ShinsaRecord[context.company.CurPeriod].Base;
    const std::int16_t lowest = context.tables.X1Table[X1TableRows - 1].FixedScore;
    for (int i = 0; i < TradeCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const int sub = i == 0 ? SlotPrestressed : i == 4 ? SlotSlope : i == 10 ? SlotSteelBridge : -1;
        if (base.AppliedTrade[slot] != 0) {
            const std::int16_t z = scores.ZScore[slot];
            CalcX1(context, scores, i, zero);
            scores.PScore[slot] =
                CalcP(scores.X1Score[slot], scores.X2Score, scores.YScore, z, scores.WScore);
            if (sub >= 0) {
                const auto s = static_cast<std::size_t>(sub);
                CalcX1(context, scores, sub, zero);
                scores.PScore[s] = CalcP(scores.X1Score[s], scores.X2Score, scores.YScore, z, scores.WScore);
            }
        } else {
            scores.X1Score[slot] = lowest;
            if (sub >= 0)
                scores.X1Score[static_cast<std::size_t>(sub)] = lowest;
        }
    }
}

} // namespace nv
