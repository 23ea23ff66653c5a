#pragma once

// The score engine: Y from the management indicators, X1 per trade from the average completed
// amounts, X2 from equity and employees, W from the other review items, Z from the technical
// staff, and P.  Every routine is best effort: a step that fails (a figure that is not a number,
// an overflow) is skipped and the routine goes on; nothing is reported.

#include "model/company_data.h"
#include "model/decimal.h"
#include "model/scores.h"
#include "model/scoring_tables.h"
#include "model/working_data.h"

#include <array>
#include <cstdint>
#include <optional>

namespace nv {

// ---- Y ----

// The limits of the twelve indicators (index 1..12; 0 unused) and of the four group scores, and
// the change of P per unit of each indicator (which the result notice multiplies by the view and
// the limits).  The limits are those the chart positions are measured against.
extern const std::array<Decimal, YIndicatorCount + 1> YRatioMax;
extern const std::array<Decimal, YIndicatorCount + 1> YRatioMin;
extern const std::array<Decimal, YGroupCount> YGroupMax;
extern const std::array<Decimal, YGroupCount> YGroupMin;
inline constexpr std::array<double, YIndicatorCount + 1> YRatioWeight{
    0.0,          3.1715085144,  0.9813597912,   1.9736947152, -1.6541460246, -0.7847827098, -2.0427155892,
    0.3008382594, -4.9996897104, -11.4563804026, 0.0193050898, 0.0413165006,  0.0128099194};

// Builds the 40 inputs of the indicators from the working summary (and the previous period's
// summary and statements), and the equity figure into SummaryExtra(0, 0).
void CalcYInputs(const ScoreContext& context, Scores& scores);
// Whether CalcY works out the chart positions.  Only the windows draw them; the scoring of
// simulation cases, which keeps nothing but the score, leaves them (and what they were worked out
// from) as they were.
enum class YChart { Positions, NoPositions };
// The twelve indicators, the group scores, the chart positions, S and Y.
void CalcY(const ScoreContext& context, Scores& scores, YChart chart = YChart::Positions);

// ---- X1 ----

// The average completed-construction amount of one trade slot (0..32) with `increment` added to
// the base-year amount; nullopt when it cannot be formed.
std::optional<Decimal> GetKojidakaAverage(const ScoreContext& context, int slot, const Decimal& increment);
// The average of years 1 and 2 of the total amount, as the option KankoCalc chooses.
std::optional<Decimal> GetKojidakaTotal(const ScoreContext& context);
// X1 of one trade slot (0..30) into X1Score[slot]; returns it.
std::int16_t CalcX1(const ScoreContext& context, Scores& scores, int slot, const Decimal& increment);

// ---- X2 and W ----

// X2 with `kojidakaDelta` added to the base-year total amount and `staffDelta` to the employees.
void CalcX2(const ScoreContext& context, Scores& scores, const Decimal& kojidakaDelta,
            std::int32_t staffDelta);
// W with `kojidakaDelta` added to the base-year total amount.
void CalcW(const ScoreContext& context, Scores& scores, const Decimal& kojidakaDelta);

// ---- Z ----

// Counts the persons of the working roster per trade and point class into GijyutuCount and
// GijyutuClassCount of the working data.
void CountGijyutu(const ScoringTables& tables, WorkingData& work);
inline void CountGijyutu(const ScoreContext& context) {
    CountGijyutu(context.tables, context.work);
}
// The same counts, counted again only when the roster, the tables or the counts themselves
// changed since the last count; what a full recalculation uses.  A simulation that changes the
// roster may call either.
void RefreshGijyutuCount(const ScoringTables& tables, WorkingData& work);
// Technical-staff value and Z per construction trade.
void CalcZ(const ScoreContext& context, Scores& scores);

// ---- P ----

// P = 0.35 X1 + 0.1 X2 + 0.2 Y + 0.2 Z + 0.15 W, summed in binary floating point in this order and
// rounded half away from zero to a whole number.
std::int16_t CalcP(int x1, int x2, int y, int z, int w);

// Every score of the base period: Y, X2, W, the staff counts, Z, and X1 and P of each applied
// trade and its sub-trade.  X1 of a trade that is not applied is the lowest score; its P is left
// as it was.
void CalcAllScores(const ScoreContext& context, Scores& scores);

} // namespace nv
