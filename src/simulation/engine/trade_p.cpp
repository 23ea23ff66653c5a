/*
 * Scores P for a list of trade slots within one case. Both entry points share ScoreCaseP, which
 * first leaves X2, W and Y in the scores and then combines them with the X1 and Z of each slot.
 * They differ only in the callable that supplies X1: one calculates it from an increment, the
 * other reads it from a list.
 */
#include "simulation/engine/trade_p.h"

#include "model/best_effort.h"
#include "model/score_engine.h"
#include "model/trade_slots.h"

namespace nv {

std::int16_t TradeZ(const TradeZScores& z, int slot) {
    if (slot >= TradeCount && slot < ScoredSlots)
        slot = GyosyuParentSlot(slot);
    // Checked after the parent lookup, so it also catches a parent outside the trades before z is
    // indexed.
    if (slot < 0 || slot >= TradeCount)
        return 0;
    return z[static_cast<std::size_t>(slot)];
}

namespace {

// X2, W and Y of the case, then P of every trade from its X1.
template <typename X1Of>
void ScoreCaseP(const ScoreContext& context, Scores& scores, const TradeZScores& z,
                const TradePChange& change, std::span<const int> tradeSlots, std::span<std::int16_t> p,
                X1Of x1Of) {
    // These three must run before the loop, which reads their results from scores for every slot.
    CalcX2(context, scores, change.totalKojidakaDelta, change.staffDelta);
    CalcW(context, scores, change.totalKojidakaDelta);
    CalcY(context, scores, YChart::NoPositions);
    // Stops at the shorter span; entries of p beyond tradeSlots keep their old values.
    for (std::size_t i = 0; i < tradeSlots.size() && i < p.size(); ++i) {
        const int slot = tradeSlots[i];
        if (slot < 0 || slot >= ScoredSlots) {
            p[i] = 0;
            continue;
        }
        p[i] = CalcP(x1Of(i, slot), scores.X2Score, scores.YScore, TradeZ(z, slot), scores.WScore);
    }
}

} // namespace

void ScoreTradeP(const ScoreContext& context, Scores& scores, const TradeZScores& z,
                 const TradePChange& change, std::span<const int> tradeSlots,
                 std::span<const Decimal> increments, std::span<std::int16_t> p) {
    ScoreCaseP(context, scores, z, change, tradeSlots, p, [&](std::size_t i, int slot) {
        // A slot without an entry in increments is scored with an increment of 0.
        const Decimal increment = i < increments.size() ? increments[i] : Decimal();
        return CalcX1(context, scores, slot, increment);
    });
}

void ScoreTradePFromX1(const ScoreContext& context, Scores& scores, const TradeZScores& z,
                       const TradePChange& change, std::span<const int> tradeSlots,
                       std::span<const std::int16_t> x1, std::span<std::int16_t> p) {
    ScoreCaseP(context, scores, z, change, tradeSlots, p,
               [&](std::size_t i, int) { return i < x1.size() ? x1[i] : std::int16_t{0}; });
}

} // namespace nv
