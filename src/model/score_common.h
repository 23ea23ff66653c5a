#pragma once

// Helpers shared by the parts of the score engine; not for use outside it.

#include "model/best_effort.h"
#include "model/decimal.h"
#include "model/tagged.h"

#include <QStringView>

#include <cmath>
#include <cstdint>
#include <optional>

namespace nv {
struct ScoreContext;
struct Scores;
} // namespace nv

namespace nv::score {

using nv::bestEffort;
using nv::StepFailed;

// mantissa / 10^scale, for the constants of the rules.
inline Decimal dec(std::int64_t mantissa, int scale) {
    const bool negative = mantissa < 0;
    const auto magnitude = static_cast<std::uint64_t>(negative ? -mantissa : mantissa);
    return Decimal::fromParts(UInt128{magnitude}, scale, negative);
}

// The value as a number, as the arithmetic of a step converts it: empty is 0, a text is read as a
// whole (thousands commas allowed); anything else makes the step fail.
Decimal num(const Tagged& value);

// The leading number of a value: a text gives the number at its start (blanks, sign, digits,
// decimal point, exponent; 0 when it starts with no number), read as a 64-bit float; other values
// convert as numbers.
Decimal leadingNum(const Tagged& value);

// A sum of figures, exact: whole figures are added in 64 bits while they fit, anything else as
// decimals.  The inputs of the indicators are whole thousand-yen amounts, and adding them as
// decimals would cost a good part of every evaluation.
class WholeSum {
public:
    WholeSum& operator+=(const Decimal& d) {
        add(d, false);
        return *this;
    }
    WholeSum& operator-=(const Decimal& d) {
        add(d, true);
        return *this;
    }
    Decimal value() const { return m_hasRest ? Decimal(m_whole) + m_rest : Decimal(m_whole); }

private:
    void add(const Decimal& d, bool negate) {
        constexpr UInt128 limit = UInt128{1} << 62;
        if (d.scale() == 0 && d.mantissa() < limit) {
            const auto magnitude = static_cast<std::int64_t>(d.mantissa());
            const std::int64_t v = d.isNegative() != negate ? -magnitude : magnitude;
            std::int64_t sum = 0;
            if (!__builtin_add_overflow(m_whole, v, &sum)) {
                m_whole = sum;
                return;
            }
        }
        if (negate)
            m_rest -= d;
        else
            m_rest += d;
        m_hasRest = true;
    }

    std::int64_t m_whole = 0;
    Decimal m_rest;
    bool m_hasRest = false;
};

// The largest whole number not above the value, held within 64 bits (a value beyond them is
// clamped, which no 32-bit bound can tell apart).  A table bound b is at most the value exactly
// when b <= floorInt(value), so the lookups compare plain integers.
std::int64_t floorInt(const Decimal& value);

// The indicators, groups, S and Y of CalcY from the Y inputs in whole numbers: the same values as
// the decimal formulas.  False, with nothing written, where the inputs or a quotient need the
// decimal path.
bool calcYWhole(const ScoreContext& context, Scores& scores);
// The same by the decimal formulas alone.
void calcYByDecimals(const ScoreContext& context, Scores& scores);

// value / 2, exactly as the decimal division gives it, without a long division: the quotient of a
// halving always fits one more decimal place.
Decimal half(const Decimal& value);

// The value when it is a whole number that both text readings agree on (a text of plain digits
// with an optional sign and blanks, a whole 16- or 32-bit integer or 64-bit float) of at most 17
// digits; nullopt for anything else, which the caller then converts in full.  The fast path of
// the amounts that the averages read on every evaluation.
std::optional<std::int64_t> plainInteger(const Tagged& value);

// (a + b) / 2 of whole numbers rounded by a rounding mode of the averages (see roundByMode);
// nullopt for a mode that leaves halves as they are.
inline std::optional<std::int64_t> halfRounded(std::int64_t sum, std::int32_t mode) {
    const std::int64_t truncated = sum / 2; // toward zero
    if (sum % 2 == 0 || mode == 1)
        return truncated;
    // An odd sum has the fraction .5: up and half both go away from zero.
    if (mode == 0 || mode == 2)
        return truncated + (sum < 0 ? -1 : 1);
    return std::nullopt;
}

// sum / 3 of a whole number rounded by a rounding mode of the averages, as the decimal division
// followed by roundByMode gives it: below 10^18 the quotient keeps at least ten decimals, which
// can never carry a third across a whole number or a half.  nullopt for a mode that leaves
// fractions, or a sum too large.
inline std::optional<std::int64_t> thirdRounded(std::int64_t sum, std::int32_t mode) {
    constexpr std::int64_t limit = 1000000000000000000;
    if (sum <= -limit || sum >= limit)
        return std::nullopt;
    const std::int64_t truncated = sum / 3; // toward zero
    const std::int64_t rest = sum % 3;      // the sign of sum
    if (rest == 0 || mode == 1)
        return truncated;
    const std::int64_t away = truncated + (sum < 0 ? -1 : 1);
    if (mode == 0)
        return away;
    if (mode == 2) // a third rounds toward zero, two thirds away
        return rest == 1 || rest == -1 ? truncated : away;
    return std::nullopt;
}

// plainInteger of the stored amount of `year` (1 or 2) of a trade slot (0..32) of the base review
// record, read again only when the cell changed since the last reading kept in the working data.
const std::optional<std::int64_t>& storedAmount(const ScoreContext& context, std::size_t slot,
                                                std::size_t year);

// A decimal that is a whole number below 10^15 in magnitude, as an integer; nullopt otherwise.
inline std::optional<std::int64_t> smallWhole(const Decimal& value) {
    constexpr UInt128 limit = 1000000000000000;
    if (value.mantissa() >= limit)
        return std::nullopt;
    if (value.scale() != 0) {
        // A whole number may still carry zero decimals.
        const Decimal whole = value.truncated();
        if (whole != value)
            return std::nullopt;
        return smallWhole(whole);
    }
    const auto magnitude = static_cast<std::int64_t>(value.mantissa());
    return value.isNegative() ? -magnitude : magnitude;
}

// Whether a plainInteger reading is one that a reading by the leading number agrees with: a
// whole number below 10^15 (beyond 15 digits a text is read through a 64-bit float).
inline bool leadingAgrees(std::int64_t whole) {
    constexpr std::int64_t limit = 1000000000000000;
    return whole > -limit && whole < limit;
}

// The result of a rounding mode of the average amounts: 0 away from zero, 1 toward zero, 2 half
// away from zero, to a whole number.  Any other mode leaves the value as it is.
Decimal roundByMode(const Decimal& value, std::int32_t mode);

// The average of GetKojidakaAverage (slot 0..32) worked in whole numbers, when every amount and
// the increment are whole and the rounding modes make whole numbers; nullopt where the decimals
// are needed.
std::optional<std::int64_t> wholeAverage(const ScoreContext& context, int slot, const Decimal& increment);

// The average completed-construction amount of all trades, which measures the company's size for
// X2 and W, with `kojidakaDelta` added to the base year; 0 when it cannot be formed.  CalcX2 and
// CalcW with that average given, so that a full recalculation forms it once for both.
Decimal averageTotal(const ScoreContext& context, const Decimal& kojidakaDelta);
void calcX2(const ScoreContext& context, Scores& scores, const Decimal& averageTotal,
            std::int32_t staffDelta);
void calcW(const ScoreContext& context, Scores& scores, const Decimal& averageTotal);

// A 32-bit or 64-bit float stored into an unsigned 8-bit value: rounded half to even; a value
// outside 0..255 fails the step.
inline std::uint8_t toByte(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= 0.0 && r <= 255.0))
        throw StepFailed{};
    return static_cast<std::uint8_t>(r);
}

// A whole decimal stored into a 16-bit integer; a value that does not fit fails the step.
inline std::int16_t toInt16(const Decimal& whole) {
    const std::int64_t v = whole.toInt64();
    if (v < INT16_MIN || v > INT16_MAX)
        throw StepFailed{};
    return static_cast<std::int16_t>(v);
}

} // namespace nv::score
