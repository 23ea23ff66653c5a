#include "model/numeric.h"
#include "model/score_common.h"
#include "model/score_engine.h"
#include "model/trade_slots.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace nv {

std::int16_t CalcP(int x1, int x2, int y, int z, int w) {
    // The weighted sum is a binary floating-point sum in this order; its decimal form (15 digits)
    // is what is rounded, so 368.49999999999994 counts as 368.5.
    const double sum = 0.35 * x1 + 0.1 * x2 + 0.2 * y + 0.2 * z + 0.15 * w;
    // Below a million the sum is rounded without the decimal conversion wherever its 15-digit
    // form is certain: a sum clearly away from a half rounds as it is; one near a half n + 0.5
    // lies an exact distance from it, and the 15-digit form is that half when the distance is
    // well inside half a unit of the 15th digit, or lies on the side of the sum when it is well
    // outside.  Only a distance close to half a unit needs the conversion.
    if (std::abs(sum) < 1e6) {
        const double whole = std::floor(sum);
        const double fraction = sum - whole; // exact at this size
        bool up = fraction > 0.5;
        bool certain = std::abs(fraction - 0.5) > 1e-7;
        if (!certain) {
            const double halfway = whole + 0.5;
            const double distance = sum - halfway; // exact: the two are this close
            const double magnitude = std::abs(halfway);
            // Half a unit of the 15th digit by the number of digits of the whole part (0 to 6).
            static constexpr std::array<double, 7> halfUnits{0.5e-15, 0.5e-14, 0.5e-13, 0.5e-12,
                                                             0.5e-11, 0.5e-10, 0.5e-9};
            std::size_t digits = 0;
            for (double ten = 1; magnitude >= ten; ten *= 10)
                ++digits;
            const double halfUnit = halfUnits[digits];
            if (std::abs(distance) < 0.9 * halfUnit) {
                up = halfway > 0; // exactly the half: away from zero
                certain = true;
            } else if (std::abs(distance) > 1.1 * halfUnit) {
                up = distance > 0;
                certain = true;
            }
        }
        if (certain) {
            const double rounded = up ? whole + 1 : whole;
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
    const Decimal averageTotal = score::averageTotal(context, zero);
    score::calcX2(context, scores, averageTotal, 0);
    score::calcW(context, scores, averageTotal);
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
