#pragma once

// P per trade of one case: the simulations that move a trade's completed amount (X1), the
// employee count or the works rank their cases by the P of each trade, not by 0.1 X2 + 0.2 Y.
// One entry computes X2, W and Y once for the case and X1 and P for every trade asked for, so the
// enumeration, the result windows (the current P of row 1) and the reports read the same figures.

#include "model/decimal.h"
#include "model/scores.h"

#include <array>
#include <cstdint>
#include <span>

namespace nv {

// What a case changes beyond the working summary that P reads.
struct TradePChange {
    Decimal totalKojidakaDelta;  // added to the base-year total completed amount (X2, W)
    std::int32_t staffDelta = 0; // added to the construction employees (X2)
};

// Z per construction trade, computed once per run: the staff roster is not moved by these cases.
using TradeZScores = std::array<std::int16_t, 28>;

// P of each trade slot tradeSlots[i] (0..30; a sub-trade takes the Z of its parent) into p[i], with
// X1 worked out from the base-year amount plus increments[i].  The context's working summary must
// already hold the case with its Y inputs built.  X2, W and Y are left in `scores` as the case
// gives them.  A slot outside 0..30 gets P 0.
void ScoreTradeP(const ScoreContext& context, Scores& scores, const TradeZScores& z,
                 const TradePChange& change, std::span<const int> tradeSlots,
                 std::span<const Decimal> increments, std::span<std::int16_t> p);

// As ScoreTradeP, with X1 of each trade already known (x1[i] for tradeSlots[i]): a run whose cases
// move no base-year trade amount works X1 out once per distinct increment, not once per case.
void ScoreTradePFromX1(const ScoreContext& context, Scores& scores, const TradeZScores& z,
                       const TradePChange& change, std::span<const int> tradeSlots,
                       std::span<const std::int16_t> x1, std::span<std::int16_t> p);

// The Z of a trade slot from the run's Z: a sub-trade shares its parent's; 0 outside 0..30.
std::int16_t TradeZ(const TradeZScores& z, int slot);

} // namespace nv
