#pragma once

// Helpers shared by the parts of the score engine; not for use outside it.

#include "model/decimal.h"
#include "model/tagged.h"

#include <QStringView>

#include <cmath>
#include <cstdint>
#include <optional>

namespace nv::score {

// A step of a calculation that cannot be done: a figure that is not a number, a value that does
// not fit its store.  The step is skipped and its targets keep their values.
struct StepFailed {};

template <class F> void bestEffort(F&& step) {
    try {
        step();
    } catch (const StepFailed&) {
    } catch (const DecimalError&) {
    }
}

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

// The result of a rounding mode of the average amounts: 0 away from zero, 1 toward zero, 2 half
// away from zero, to a whole number.  Any other mode leaves the value as it is.
Decimal roundByMode(const Decimal& value, std::int32_t mode);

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
