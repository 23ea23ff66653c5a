#include "simulation/engine/trade_p.h"

#include "model/best_effort.h"
#include "model/score_engine.h"
#include "model/trade_slots.h"

namespace nv {

std::int16_t TradeZ(const TradeZScores& z, int slot) {
    if (slot >= TradeCount && slot < ScoredSlots)
        slot = GyosyuParentSlot(slot);
    if (slot < 0 || slot >= TradeCount)
        return 0;
    return z[static_cast<std::size_t>(slot)];
}

void ScoreTradeP(const ScoreContext& context, Scores& scores, const TradeZScores& z,
                 const TradePChange& change, std::span<const int> tradeSlots,
                 std::span<const Decimal> increments, std::span<std::int16_t> p) {
    CalcX2(context, scores, change.totalKojidakaDelta, change.staffDelta);
    CalcW(context, scores, change.totalKojidakaDelta);
    CalcY(context, scores, YChart::NoPositions);
    for (std::size_t i = 0; i < tradeSlots.size() && i < p.size(); ++i) {
        const int slot = tradeSlots[i];
        if (slot < 0 || slot >= ScoredSlots) {
            p[i] = 0;
            continue;
        }
        const Decimal increment = i < increments.size() ? increments[i] : Decimal();
        const std::int16_t x1 = CalcX1(context, scores, slot, increment);
        p[i] = CalcP(x1, scores.X2Score, scores.YScore, TradeZ(z, slot), scores.WScore);
    }
}

} // namespace nv
