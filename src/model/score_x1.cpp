/*
 * Forms average completed amounts and turns the average of one trade into its X1 score. An average
 * is tried in 64-bit whole numbers first and worked in decimals where that gives nothing, so both
 * ways must round alike. CalcX1 takes the first table row whose bound the average reaches and
 * applies its fixed score or its linear formula. A failed conversion ends as nullopt or as the
 * last row's fixed score.
 */
#include "model/score_common.h"
#include "model/score_engine.h"
#include "model/trade_slots.h"
#include "model/x1_average.h"

namespace nv {

using score::leadingNum;
using score::num;
using score::roundByMode;
using score::StepFailed;

namespace {

__extension__ typedef __int128 Int128;

} // namespace

// The slot indexes the amounts unchecked, so callers test its range first.
std::optional<std::int64_t> score::wholeAverage(const ScoreContext& context, int slot,
                                                const Decimal& increment) {
    const ShinsaData& shinsa = context.company.ShinsaRecord[context.company.CurPeriod];
    const auto s = static_cast<std::size_t>(slot);
    const auto k = score::plainInteger(context.work.KojidakaAmount[s]);
    const auto add = score::smallWhole(increment);
    const std::optional<std::int64_t>& y1 = score::storedAmount(context, s, 1);
    // Each amount must stay below 10^15, where leadingNum gives the same number as this reading;
    // the sums below then stay under 4 x 10^15.
    if (!k || !score::leadingAgrees(*k) || !add || !y1 || !score::leadingAgrees(*y1))
        return std::nullopt;
    const std::array<std::int32_t, 2>& fraction = context.options.Fraction;
    if (IsThreeYearAverage(shinsa)) {
        const std::optional<std::int64_t>& y2 = score::storedAmount(context, s, 2);
        if (!y2 || !score::leadingAgrees(*y2))
            return std::nullopt;
        const auto before = score::halfRounded(*y1 + *y2, fraction[0]);
        if (!before)
            return std::nullopt;
        // The earlier average is rounded before it is doubled, which shows in the result: with 50,
        // 100 and 101, fraction[0] 1 and fraction[1] 2, before is 100 and 250 / 3 gives 83, where
        // 251 / 3 in one step would give 84.
        return score::thirdRounded(*k + 2 * *before + *add, fraction[1]);
    }
    return score::halfRounded(*k + *add + *y1, fraction[1]);
}

std::optional<Decimal> GetKojidakaAverage(const ScoreContext& context, int slot, const Decimal& increment) {
    if (slot < 0 || slot >= KojidakaSlots)
        return std::nullopt;
    if (const auto whole = score::wholeAverage(context, slot, increment))
        return Decimal(*whole);
    try {
        const ShinsaData& shinsa = context.company.ShinsaRecord[context.company.CurPeriod];
        const auto s = static_cast<std::size_t>(slot);
        // The base-year amount goes through num, so a text that is no number fails the whole
        // average, while leadingNum takes an earlier year's text without a leading number as 0.
        const Decimal k = num(context.work.KojidakaAmount[s]);
        const Decimal y1 = leadingNum(shinsa.Kojidaka(s, 1));
        const std::array<std::int32_t, 2>& fraction = context.options.Fraction;
        if (IsThreeYearAverage(shinsa)) {
            const Decimal y2 = leadingNum(shinsa.Kojidaka(s, 2));
            const Decimal before = roundByMode(score::half(y1 + y2), fraction[0]);
            return roundByMode((k + Decimal(2) * before + increment) / Decimal(3), fraction[1]);
        }
        return roundByMode(score::half(k + increment + y1), fraction[1]);
    } catch (const StepFailed&) {
    } catch (const DecimalError&) {
    }
    return std::nullopt;
}

// Each trade's average is rounded before it is added, so the two options can differ: with mode 1,
// two trades of 1 and 2 give 1 + 1 = 2, while a total slot of 2 and 4 gives 3.
std::optional<Decimal> GetKojidakaTotal(const ScoreContext& context) {
    const ShinsaData& shinsa = context.company.ShinsaRecord[context.company.CurPeriod];
    const std::int32_t mode = context.options.Fraction[0];
    try {
        if (context.options.KankoCalc == 1) {
            return roundByMode(score::half(leadingNum(shinsa.Kojidaka(SlotTotal, 1)) +
                                           leadingNum(shinsa.Kojidaka(SlotTotal, 2))),
                               mode);
        }
        // The sum of the per-trade averages of the applied trades and of other work; a trade whose
        // amounts are not numbers adds nothing.
        Decimal total;
        // A reading has at most 17 digits, so a term is at most 10^17 and the sum over 33 slots
        // still fits 64 bits.
        std::int64_t wholeTotal = 0; // the terms of plain whole amounts, summed exactly
        const auto add = [&](std::size_t slot) {
            const std::optional<std::int64_t>& y1 = score::storedAmount(context, slot, 1);
            const std::optional<std::int64_t>& y2 = score::storedAmount(context, slot, 2);
            // No leadingAgrees test is needed, since the fallback below reads these cells with num
            // and not with leadingNum.
            if (y1 && y2) {
                if (const auto term = score::halfRounded(*y1 + *y2, mode)) {
                    wholeTotal += *term;
                    return;
                }
            }
            // Caught here, a failure costs this trade's term; the outer handler would drop the
            // whole total.
            try {
                total += roundByMode(
                    score::half(num(shinsa.Kojidaka(slot, 1)) + num(shinsa.Kojidaka(slot, 2))), mode);
            } catch (const StepFailed&) {
            } catch (const DecimalError&) {
            }
        };
        const ShinsaBaseData& base = shinsa.Base;
        for (std::size_t i = 0; i < static_cast<std::size_t>(TradeCount); ++i)
            if (base.AppliedTrade[i] == -1)
                add(i);
        add(SlotOther);
        return total + Decimal(wholeTotal);
    } catch (const StepFailed&) {
    } catch (const DecimalError&) {
    }
    return std::nullopt;
}

std::int16_t CalcX1(const ScoreContext& context, Scores& scores, int slot, const Decimal& increment) {
    if (slot < 0 || slot >= ScoredSlots)
        return 0;
    const auto s = static_cast<std::size_t>(slot);
    const auto& table = context.tables.X1Table;
    // Stored first, so that a missing average, a bound not reached or a failed formula leaves this
    // score.
    scores.X1Score[s] = table[X1TableRows - 1].FixedScore;
    // Most averages are whole numbers worked without decimals; the others go the decimal way.
    std::optional<std::int64_t> wholeAverage = score::wholeAverage(context, slot, increment);
    std::optional<Decimal> average;
    if (wholeAverage) {
        average = Decimal(*wholeAverage);
    } else {
        average = GetKojidakaAverage(context, slot, increment);
        if (!average)
            return scores.X1Score[s];
        wholeAverage = score::smallWhole(*average);
    }
    const std::int64_t floorAverage = wholeAverage ? *wholeAverage : score::floorInt(*average);
    // The first row reached wins, so the bounds must run from high to low.
    for (std::size_t r = 0; r < X1TableRows; ++r) {
        const X1TableRow& row = table[r];
        if (!(row.Bound <= floorAverage))
            continue;
        if (r == 0) {
            scores.X1Score[s] = row.FixedScore;
        } else if (wholeAverage && row.CoefB != 0) {
            // CoefA x A / CoefB + CoefC truncated, in whole numbers: a quotient that is not whole
            // stays at least 1 / CoefB away from every whole number, far more than the decimal
            // division can be off at these sizes, so both truncate alike.
            std::int64_t product = 0;
            std::int64_t numerator = 0;
            Int128 x1 = 0;
            // CoefC x CoefB joins the dividend so that the truncation falls on the final sum: 1 x
            // 7 / 2 - 5 becomes (7 - 10) / 2 = -1, while truncating 3.5 first would give -2.
            // INT64_MIN is kept out because dividing it by -1 overflows.
            if (!__builtin_mul_overflow(std::int64_t{row.CoefA}, *wholeAverage, &product) &&
                !__builtin_add_overflow(product, std::int64_t{row.CoefC} * row.CoefB, &numerator) &&
                numerator != INT64_MIN) {
                x1 = numerator / row.CoefB;
            } else {
                const Int128 b = row.CoefB;
                x1 = (Int128{row.CoefA} * *wholeAverage + Int128{row.CoefC} * b) / b;
            }
            if (x1 >= INT16_MIN && x1 <= INT16_MAX)
                scores.X1Score[s] = static_cast<std::int16_t>(x1);
        } else {
            score::bestEffort([&] {
                if (row.CoefB == 0)
                    throw StepFailed{};
                const Decimal x1 = Decimal(row.CoefA) * *average / Decimal(row.CoefB) + Decimal(row.CoefC);
                scores.X1Score[s] = score::toInt16(x1.truncated());
            });
        }
        break;
    }
    return scores.X1Score[s];
}

} // namespace nv
