/*
 * Does decimal arithmetic on a sign, an integer mantissa of up to 96 bits and a scale of 0 to 28,
 * the value being mantissa / 10^scale. The operators and parsing pass their work to DecimalOps,
 * whose kernels compute in 128 bits, or in the 256-bit Wide where that is too narrow, and round
 * once at the end. round128 and roundWide bring sums and products back into range; divide does its
 * own long division and rounding. The kernels round ties to even, while roundedHalfAwayFromZero
 * follows its own rule. A value too large throws DecimalError, except in parse, which returns
 * empty.
 */
#include "model/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace nv {

namespace {

using U128 = UInt128;
using U64 = std::uint64_t;

constexpr U128 kMax = Decimal::MaxMantissa;
constexpr U128 kTwo96 = U128{1} << 96;
constexpr U128 kAllOnes = ~U128{0};
// A quotient that rounds up to 2^96 at some scale lies in [2^96 - 1/2, 2^96) there, so one
// digit less it rounds to ceil(2^96 / 10).
constexpr U128 kRoundedPastTop = kTwo96 / 10 + 1;

// The multiplication after the last entry, 10^38, passes 128 bits and wraps; unsigned arithmetic
// allows that, and the result is not stored.
constexpr std::array<U128, 39> kPow10 = [] {
    std::array<U128, 39> table{};
    U128 value = 1;
    for (U128& entry : table) {
        entry = value;
        value *= 10;
    }
    return table;
}();

// kGuard[p]: a quotient below it can take p more digits whatever they are and still fit 96 bits.
constexpr std::array<U128, 29> kGuard = [] {
    std::array<U128, 29> table{};
    // Rounding down keeps the promise: q < kGuard[p] means (q + 1) * 10^p <= 2^96, so even p nines
    // after q still fit.
    for (std::size_t p = 0; p < table.size(); ++p)
        table[p] = kTwo96 / kPow10[p];
    return table;
}();

// kFit[d]: the largest value (exclusive) that still fits 96 bits after dropping d digits.
constexpr std::array<U128, 10> kFit = [] {
    // The table ends where 128 bits do: 2^96 * 10^9 is about 7.9 * 10^37, and ten times that would
    // pass 2^128.
    std::array<U128, 10> table{};
    for (std::size_t d = 0; d < table.size(); ++d)
        table[d] = kTwo96 * kPow10[d];
    return table;
}();

// kAlignLimit[k]: the largest mantissa that can be scaled by 10^k and still be added to a 96-bit
// value in 128 bits.
constexpr std::array<U128, 29> kAlignLimit = [] {
    std::array<U128, 29> table{};
    for (std::size_t k = 0; k < table.size(); ++k)
        table[k] = (kAllOnes >> 1) / kPow10[k];
    return table;
}();

// kScaleLimit[k]: the largest value that can be scaled by 10^k without leaving 128 bits.
constexpr std::array<U128, 29> kScaleLimit = [] {
    std::array<U128, 29> table{};
    for (std::size_t k = 0; k < table.size(); ++k)
        table[k] = kAllOnes / kPow10[k];
    return table;
}();

constexpr std::array<double, 23> kPow10Double = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

[[noreturn]] [[gnu::cold]] void throwOverflow() {
    throw DecimalError(DecimalError::Kind::Overflow, "decimal value out of range");
}

U64 low64(U128 v) {
    return static_cast<U64>(v);
}
U64 high64(U128 v) {
    return static_cast<U64>(v >> 64);
}

// __builtin_clzll is undefined for 0, so each half is tested before it is counted, and 0 as a
// whole gives 128.
int leadingZeros(U128 v) {
    if (high64(v) != 0)
        return __builtin_clzll(high64(v));
    if (low64(v) != 0)
        return 64 + __builtin_clzll(low64(v));
    return 128;
}

// Quotient and remainder, with the cheap 64-bit division when both sides allow it.
void divMod(U128 num, U128 den, U128& quo, U128& rem) {
    // den must not be 0. The remainder is found by multiplying back, which saves a second
    // division. num and den are copies, so a caller may name the same variable as input and as
    // result.
    if (high64(num) == 0 && high64(den) == 0) {
        const U64 q = low64(num) / low64(den);
        quo = q;
        rem = low64(num) - q * low64(den);
        return;
    }
    quo = num / den;
    rem = num - quo * den;
}

// A 256-bit unsigned value for the products, aligned sums and scaled quotients that leave 128
// bits before they are rounded back.
struct Wide {
    U128 lo = 0;
    U128 hi = 0;
};

// Schoolbook product of 64-bit halves. mid adds three numbers below 2^64, so it cannot overflow,
// and its upper half is the carry into hi.
Wide multiplyWide(U128 a, U128 b) {
    const U128 p00 = U128{low64(a)} * low64(b);
    const U128 p01 = U128{low64(a)} * high64(b);
    const U128 p10 = U128{high64(a)} * low64(b);
    const U128 p11 = U128{high64(a)} * high64(b);
    const U128 mid = (p00 >> 64) + low64(p01) + low64(p10);
    Wide result;
    result.lo = (mid << 64) | low64(p00);
    result.hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
    return result;
}

Wide addWide(const Wide& a, const Wide& b) {
    Wide result;
    result.lo = a.lo + b.lo;
    // An unsigned sum smaller than one of its parts has wrapped, and that is the carry.
    result.hi = a.hi + b.hi + (result.lo < a.lo ? 1 : 0);
    return result;
}

// a - b for a >= b.
Wide subtractWide(const Wide& a, const Wide& b) {
    Wide result;
    result.lo = a.lo - b.lo;
    result.hi = a.hi - b.hi - (a.lo < b.lo ? 1 : 0);
    return result;
}

bool lessWide(const Wide& a, const Wide& b) {
    return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
}

// Where the digits dropped so far stand against half a unit of the last kept digit, and whether
// any of them was not zero.
struct Dropped {
    int half = -1; // -1 below half, 0 exactly half, +1 above half
    bool inexact = false;
};

bool roundsUpHalfEven(U128 kept, const Dropped& dropped) {
    return dropped.half > 0 || (dropped.half == 0 && (kept & 1) != 0);
}

// Divides by 10^digits (digits <= 19), keeping track of what was dropped.
void dropDigitsChunk(Wide& value, int digits, Dropped& dropped) {
    // 10^19 is the largest power of ten that fits 64 bits, hence the limit on digits. digits must
    // also be at least 1: with a divisor of 1 the comparison with half below would report a tie
    // although nothing was dropped.
    const U64 divisor = low64(kPow10[static_cast<std::size_t>(digits)]);
    const U64 limbs[4] = {high64(value.hi), low64(value.hi), high64(value.lo), low64(value.lo)};
    U64 quotient[4];
    U128 rem = 0;
    for (int i = 0; i < 4; ++i) {
        // Long division in base 2^64 from the top limb down. rem is below divisor, so each
        // quotient limb fits 64 bits.
        const U128 current = (rem << 64) | limbs[i];
        const U64 q = static_cast<U64>(current / divisor);
        quotient[i] = q;
        rem = current - U128{q} * divisor;
    }
    value.hi = (U128{quotient[0]} << 64) | quotient[1];
    value.lo = (U128{quotient[2]} << 64) | quotient[3];
    const U64 remainder = low64(rem);
    const U64 halfDivisor = divisor / 2;
    // This chunk lies above those dropped before it, so it decides, and the earlier digits only
    // break a tie. Dropping 51 from 1251 one digit at a time: the 1 leaves 125 and sets inexact,
    // then the 5 looks like exactly half but counts as more, and 12 rounds up to 13. inexact must
    // be read here before the next line updates it, or a true tie would count as above half.
    dropped.half = remainder > halfDivisor ? 1 : (remainder < halfDivisor ? -1 : (dropped.inexact ? 1 : 0));
    dropped.inexact = dropped.inexact || remainder != 0;
}

// Works from the low end: 25 digits go as 19 and then 6, with dropped carried from one chunk to
// the next.
void dropDigits(Wide& value, int digits, Dropped& dropped) {
    while (digits > 0) {
        const int chunk = std::min(digits, 19);
        dropDigitsChunk(value, chunk, dropped);
        digits -= chunk;
    }
}

// Writes the decimal digits of a mantissa (at most 29 of them); returns how many.
int writeDigits(U128 value, char* out) {
    // out needs room for 40 characters, and no terminator is written. A value of 64 bits or less
    // is written in one go; a longer one is split so that both parts fit 64 bits.
    constexpr U64 kChunk = 10'000'000'000'000'000'000ULL;
    if (high64(value) == 0)
        return static_cast<int>(std::to_chars(out, out + 40, low64(value)).ptr - out);
    const U128 head = value / kChunk;
    const U64 tail = low64(value - head * kChunk);
    char* end = std::to_chars(out, out + 40, low64(head)).ptr;
    char tailDigits[20];
    const int tailLength =
        static_cast<int>(std::to_chars(tailDigits, tailDigits + 20, tail).ptr - tailDigits);
    // The lower part is 19 digits wide whatever its value: 2 * 10^19 + 5 splits into 2 and 5, and
    // 18 zeros go between them.
    for (int i = tailLength; i < 19; ++i)
        *end++ = '0';
    for (int i = 0; i < tailLength; ++i)
        *end++ = tailDigits[i];
    return static_cast<int>(end - out);
}

// ASCII blanks only; a full-width space makes parse fail.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// The arithmetic kernels; a friend so that they can build results without re-checking them.
struct DecimalOps {
    // `value` / 10^scale (scale may exceed 28) rounded half to even to the largest scale <= 28
    // that fits 96 bits.
    static Decimal round128(U128 value, int scale, bool negative) {
        // A result that fits keeps its scale, trailing zeros included: 1.50 + 0.50 comes out as
        // 200 at scale 2.
        if (value <= kMax && scale <= Decimal::MaxScale)
            return Decimal::make(value, scale, negative);
        int drop = 0;
        // Two needs set how many digits go, getting below 2^96 and bringing the scale down to 28,
        // and the larger one wins. 12345 at scale 30 loses two digits and becomes 123 at scale 28.
        // If kFit runs out, drop is 10, which is enough for any 128-bit value.
        while (drop < static_cast<int>(kFit.size()) && value >= kFit[static_cast<std::size_t>(drop)])
            ++drop;
        drop = std::max(drop, scale - Decimal::MaxScale);
        if (drop >= static_cast<int>(kPow10.size())) // 10^39 / 2 exceeds any 128-bit value
            return Decimal::make(0, scale - drop, negative);
        const U128 divisor = kPow10[static_cast<std::size_t>(drop)];
        U128 quotient = 0;
        U128 remainder = 0;
        divMod(value, divisor, quotient, remainder);
        // drop is at least 1 here, because a value that needs no drop has returned at the top;
        // with a divisor of 1 an odd quotient would look like a tie and be raised.
        const U128 half = divisor / 2;
        if (remainder > half || (remainder == half && (quotient & 1) != 0)) {
            ++quotient;
            if (quotient > kMax) {
                quotient = kRoundedPastTop;
                ++drop;
            }
        }
        // Only digits after the point may be given up. A negative scale means that the whole part
        // itself is wider than 96 bits.
        if (scale - drop < 0)
            throwOverflow();
        return Decimal::make(quotient, scale - drop, negative);
    }

    static Decimal roundWide(Wide value, int scale, bool negative) {
        if (value.hi == 0)
            return round128(value.lo, scale, negative);
        // value >= 2^(bits-1) > 2^96 * 10^lowerBound, so at least lowerBound + 1 digits must go.
        const int bits = 256 - leadingZeros(value.hi);
        // 77/256 is slightly below log10(2), so the estimate can fall short but cannot take too
        // many digits. For 129 bits it gives 32 * 77 / 256 + 1 = 10. The second term brings the
        // scale down to 28.
        int drop = std::max((bits - 97) * 77 / 256 + 1, scale - Decimal::MaxScale);
        Dropped dropped;
        dropDigits(value, drop, dropped);
        // Takes off what the estimate left, with the same record of dropped digits, so the value
        // is rounded once from all its digits and not again at each step.
        while (value.hi != 0 || value.lo > kMax) {
            dropDigitsChunk(value, 1, dropped);
            ++drop;
        }
        U128 kept = value.lo;
        if (roundsUpHalfEven(kept, dropped)) {
            ++kept;
            if (kept > kMax) {
                kept = kRoundedPastTop;
                ++drop;
            }
        }
        if (scale - drop < 0)
            throwOverflow();
        return Decimal::make(kept, scale - drop, negative);
    }

    static Decimal add(const Decimal& a, const Decimal& b, bool subtract) {
        // Subtraction is addition with the sign of b turned.
        const bool negativeB = b.m_negative != subtract;
        U128 ma = a.m_mantissa;
        U128 mb = b.m_mantissa;
        const int scale = std::max(a.m_scale, b.m_scale);
        const int shift = a.m_scale > b.m_scale ? a.m_scale - b.m_scale : b.m_scale - a.m_scale;
        // The operand with fewer decimals is the one to scale up: for 1.5 + 0.25, 15 becomes 150
        // and 25 is added, giving 175 at scale 2. With equal scales shift is 0 and the factor is
        // 1.
        U128& lower = a.m_scale < b.m_scale ? ma : mb;
        if (shift == 0 || lower <= kAlignLimit[static_cast<std::size_t>(shift)]) {
            lower *= kPow10[static_cast<std::size_t>(shift)];
            if (a.m_negative == negativeB)
                return round128(ma + mb, scale, a.m_negative);
            // With unlike signs the smaller magnitude is taken from the larger, since unsigned
            // values cannot go below 0, and the result has the sign of the larger.
            if (ma >= mb)
                return round128(ma - mb, scale, a.m_negative);
            return round128(mb - ma, scale, negativeB);
        }
        // Reached when alignment needs more room, for example a 96-bit whole number plus a value
        // with 28 decimals. The steps are those of the 128-bit path.
        const Wide scaled = multiplyWide(lower, kPow10[static_cast<std::size_t>(shift)]);
        const Wide other{a.m_scale < b.m_scale ? mb : ma, 0};
        const Wide wa = a.m_scale < b.m_scale ? scaled : other;
        const Wide wb = a.m_scale < b.m_scale ? other : scaled;
        if (a.m_negative == negativeB)
            return roundWide(addWide(wa, wb), scale, a.m_negative);
        if (!lessWide(wa, wb))
            return roundWide(subtractWide(wa, wb), scale, a.m_negative);
        return roundWide(subtractWide(wb, wa), scale, negativeB);
    }

    static Decimal multiply(const Decimal& a, const Decimal& b) {
        // Can reach 56; the rounding functions bring it back to 28.
        const int scale = a.m_scale + b.m_scale;
        const bool negative = a.m_negative != b.m_negative;
        if (high64(a.m_mantissa) == 0 && high64(b.m_mantissa) == 0)
            return round128(U128{low64(a.m_mantissa)} * low64(b.m_mantissa), scale, negative);
        return roundWide(multiplyWide(a.m_mantissa, b.m_mantissa), scale, negative);
    }

    static Decimal divide(const Decimal& a, const Decimal& b) {
        const U128 divisor = b.m_mantissa;
        if (divisor == 0)
            throw DecimalError(DecimalError::Kind::DivideByZero, "decimal division by zero");
        const bool negative = a.m_negative != b.m_negative;
        // Can be negative: 6 / 0.02 is 6 / 2 at scale -2, and the quotient 3 is then multiplied by
        // 100 to give 300.
        int scale = a.m_scale - b.m_scale;
        U128 quotient = 0;
        U128 remainder = 0;
        divMod(a.m_mantissa, divisor, quotient, remainder);
        if (remainder == 0) {
            if (scale >= 0)
                return Decimal::make(quotient, scale, negative);
            const auto up = static_cast<std::size_t>(-scale);
            // Tested by division, since the product itself could pass 128 bits.
            if (quotient > kMax / kPow10[up])
                throwOverflow();
            return Decimal::make(quotient * kPow10[up], 0, negative);
        }
        // An exact quotient keeps the smallest scale from here on that holds it.
        const int minimumScale = std::max(scale, 0);
        // remainder * 10^step stays within 128 bits.
        const int stepLimit = std::min(19, leadingZeros(divisor) * 77 / 256);
        // Each round appends up to 19 digits to the quotient. 1 / 8 is done in one: 10^19 / 8
        // gives 1250000000000000000 without remainder, and stripping 16 zeros leaves 125 at scale
        // 3. 1 / 3 does not end and stops at scale 28.
        while (scale < Decimal::MaxScale) {
            int step = std::min(stepLimit, Decimal::MaxScale - scale);
            // A quotient that is already long takes fewer digits at a time, so that it stays
            // within 96 bits whatever they turn out to be.
            while (step > 0 && quotient >= kGuard[static_cast<std::size_t>(step)])
                --step;
            if (step == 0) {
                // Near the top: one more digit may or may not fit.
                const U128 scaled = remainder * 10;
                const U128 digit = scaled / divisor;
                const U128 next = quotient * 10 + digit;
                if (next > kMax) {
                    // A scale still below 0 means that whole digits are missing, so the result is
                    // too large. From 0 on, what remains is a fraction of the last digit and can
                    // be rounded.
                    if (scale < 0)
                        throwOverflow();
                    break;
                }
                quotient = next;
                remainder = scaled - digit * divisor;
                ++scale;
                if (remainder == 0 && scale >= 0)
                    return Decimal::make(quotient, scale, negative);
                continue;
            }
            const U128 scaled = remainder * kPow10[static_cast<std::size_t>(step)];
            U128 chunk = 0;
            divMod(scaled, divisor, chunk, remainder);
            // Kept so that trailing zeros can be removed by rebuilding the quotient from it and
            // the shortened chunk, with 64-bit divisions alone.
            const U128 previous = quotient;
            quotient = quotient * kPow10[static_cast<std::size_t>(step)] + chunk;
            scale += step;
            if (remainder == 0 && scale >= 0) {
                // The step may have brought trailing zeros the exact quotient does not need.
                U64 digits = low64(chunk);
                int zeros = 0;
                // Stripping stops at minimumScale, since a scale cannot go below 0. 3 / 0.0008
                // arrives here as 375 followed by 16 zeros at scale 15; 15 zeros go, and 3750 is
                // left at scale 0.
                while (zeros < scale - minimumScale && digits % 10 == 0) {
                    digits /= 10;
                    ++zeros;
                }
                if (zeros > 0)
                    quotient = previous * kPow10[static_cast<std::size_t>(step - zeros)] + digits;
                return Decimal::make(quotient, scale - zeros, negative);
            }
        }
        // Doubling the remainder compares it with half the divisor without losing a bit of an odd
        // divisor: 2 / 3 ends with remainder 2, and 4 > 3 turns the last 6 into 7.
        const U128 twice = remainder * 2;
        if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) {
            ++quotient;
            if (quotient > kMax) {
                quotient = kRoundedPastTop;
                --scale;
            }
        }
        // Rounding past the top gives up a digit; from scale 0 that would be a whole digit, so the
        // value is out of range.
        if (scale < 0)
            throwOverflow();
        return Decimal::make(quotient, scale, negative);
    }

    static int compareMagnitude(U128 ma, int sa, U128 mb, int sb) {
        // The side with the smaller scale is brought up to the other's scale, so 1.5 and 1.50
        // compare as 150 and 150. If that would leave 128 bits, the side is the larger one anyway,
        // as the other has at most 96.
        if (sa < sb) {
            const auto shift = static_cast<std::size_t>(sb - sa);
            if (ma > kScaleLimit[shift])
                return 1;
            ma *= kPow10[shift];
        } else if (sb < sa) {
            const auto shift = static_cast<std::size_t>(sa - sb);
            if (mb > kScaleLimit[shift])
                return -1;
            mb *= kPow10[shift];
        }
        return ma < mb ? -1 : (ma > mb ? 1 : 0);
    }

    // Text of plain decimal digits, already checked: `digitAt(i)` for i in [0, count) are the
    // digits, the value is digits / 10^scale.
    template <typename DigitAt>
    static std::optional<Decimal> fromDigits(DigitAt digitAt, std::int64_t count, std::int64_t scale,
                                             bool negative) {
        // Leading zeros are passed over so that they do not use up the 29 places a mantissa can
        // have.
        std::int64_t first = 0;
        while (first < count && digitAt(first) == 0)
            ++first;
        const std::int64_t significant = count - first;
        // Zero keeps its decimals, up to 28, but loses its sign: -0.00 becomes 0 at scale 2.
        if (significant == 0)
            return Decimal::make(0, static_cast<int>(std::clamp<std::int64_t>(scale, 0, Decimal::MaxScale)),
                                 false);
        if (scale <= 0) {
            // A 96-bit number has at most 29 digits, and any 29-digit number fits the 128 bits of
            // value, so the exact limit can be tested after the digits are read.
            if (significant - scale > 29)
                return std::nullopt;
            U128 value = 0;
            for (std::int64_t i = first; i < count; ++i)
                value = value * 10 + digitAt(i);
            value *= kPow10[static_cast<std::size_t>(-scale)];
            if (value > kMax)
                return std::nullopt;
            return Decimal::make(value, 0, negative);
        }
        std::int64_t drop = std::max<std::int64_t>({scale - Decimal::MaxScale, significant - 29, 0});
        // Each try reads the digits again with one fewer kept, so a value that was already rounded
        // is not rounded a second time. Too large a whole part ends the tries once no decimals are
        // left to drop.
        for (;;) {
            if (scale - drop < 0)
                return std::nullopt;
            const std::int64_t keep = significant - drop;
            U128 value = 0;
            for (std::int64_t i = 0; i < keep; ++i)
                value = value * 10 + digitAt(first + i);
            // With keep at 0 the first digit alone decides: 6 * 10^-29 becomes 10^-28. Below 0 the
            // value is under a tenth of the last place and stays 0.
            if (drop > 0 && keep >= 0) {
                const int next = digitAt(first + keep);
                bool rest = false;
                for (std::int64_t i = first + keep + 1; i < count && !rest; ++i)
                    rest = digitAt(i) != 0;
                if (next > 5 || (next == 5 && (rest || (value & 1) != 0)))
                    ++value;
            }
            if (value <= kMax)
                return Decimal::make(value, static_cast<int>(scale - drop), negative);
            ++drop;
        }
    }

    template <typename Char> static std::optional<Decimal> parse(const Char* text, std::int64_t length) {
        // Takes blanks, a sign, digits with at most one point, an exponent and blanks again, and
        // nothing else. ".5" and "5." are read; ".", "1e" and "1,000" give empty.
        std::int64_t begin = 0;
        std::int64_t end = length;
        while (begin < end && isBlank(static_cast<char16_t>(text[begin])))
            ++begin;
        while (end > begin && isBlank(static_cast<char16_t>(text[end - 1])))
            --end;
        auto at = [&](std::int64_t i) { return static_cast<char16_t>(text[i]); };
        std::int64_t i = begin;
        bool negative = false;
        if (i < end && (at(i) == u'+' || at(i) == u'-')) {
            negative = at(i) == u'-';
            ++i;
        }
        const std::int64_t intBegin = i;
        while (i < end && isDigit(at(i)))
            ++i;
        const std::int64_t intEnd = i;
        std::int64_t fracBegin = i;
        std::int64_t fracEnd = i;
        if (i < end && at(i) == u'.') {
            fracBegin = ++i;
            while (i < end && isDigit(at(i)))
                ++i;
            fracEnd = i;
        }
        const std::int64_t intCount = intEnd - intBegin;
        const std::int64_t fracCount = fracEnd - fracBegin;
        if (intCount + fracCount == 0)
            return std::nullopt;
        std::int64_t exponent = 0;
        if (i < end && (at(i) == u'e' || at(i) == u'E')) {
            ++i;
            bool negativeExponent = false;
            if (i < end && (at(i) == u'+' || at(i) == u'-')) {
                negativeExponent = at(i) == u'-';
                ++i;
            }
            if (i == end || !isDigit(at(i)))
                return std::nullopt;
            // Anything this large is zero or out of range anyway; the cap keeps the sums exact.
            constexpr std::int64_t kExponentCap = 1'000'000'000'000;
            while (i < end && isDigit(at(i))) {
                exponent = std::min(exponent * 10 + (at(i) - u'0'), kExponentCap);
                ++i;
            }
            if (negativeExponent)
                exponent = -exponent;
        }
        if (i != end)
            return std::nullopt;
        // Joins the digits before and after the point into one row. 1.25e1 gives the digits 125
        // with scale 2 - 1 = 1, which is 12.5.
        auto digitAt = [&](std::int64_t k) {
            return static_cast<int>(k < intCount ? at(intBegin + k) - u'0'
                                                 : at(fracBegin + k - intCount) - u'0');
        };
        return fromDigits(digitAt, intCount + fracCount, fracCount - exponent, negative);
    }

    // The shortest round trip through `significantDigits` digits of scientific notation.
    template <typename Float> static Decimal fromBinary(Float value, int significantDigits) {
        if (!std::isfinite(value))
            throw DecimalError(DecimalError::Kind::Conversion, "not a finite number");
        // Also turns a negative zero into plain 0.
        if (value == 0)
            return Decimal();
        // A value that is a short decimal (a float exactly; a double to within half its last bit,
        // far less than half a unit of its 15th digit) has that decimal for its digits: no text
        // is needed.  The scores and figures converted here mostly are such values.
        const double v = static_cast<double>(value);
        // 0.25 is not whole at s = 0 or 1 but gives 25 at s = 2, so it becomes 25 at scale 2. A
        // product that reaches 10^significantDigits has more digits than are wanted and is left to
        // the text path, which rounds it.
        for (std::size_t s = 0; s <= 4; ++s) {
            const double x = std::fabs(v * kPow10Double[s]);
            if (!(x < kPow10Double[static_cast<std::size_t>(significantDigits)]))
                break;
            if (x == std::trunc(x)) {
                auto mantissa = static_cast<U64>(x);
                int scale = static_cast<int>(s);
                while (scale > 0 && mantissa % 10 == 0) {
                    mantissa /= 10;
                    --scale;
                }
                return Decimal::make(mantissa, scale, v < 0);
            }
        }
        // Scientific notation puts one digit before the point, hence significantDigits - 1 after
        // it. The float 0.1f prints as 1.000000e-01, and normalized then removes the zeros. A
        // number beyond 96 bits makes parse return empty, which is reported as overflow.
        char text[64];
        const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                          significantDigits - 1);
        const std::optional<Decimal> decimal = parse(text, result.ptr - text);
        if (!decimal)
            throwOverflow();
        return decimal->normalized();
    }
};

// The magnitude is formed in unsigned arithmetic, because -value would overflow for the smallest
// 64-bit integer.
Decimal::Decimal(std::int64_t value)
    : m_mantissa(value < 0 ? U128{0 - static_cast<U64>(value)} : U128{static_cast<U64>(value)}),
      m_negative(value < 0) {}

// Checks what the kernels take for granted, and keeps the form it is given: 50 at scale 1 stays
// 5.0.
Decimal Decimal::fromParts(UInt128 mantissa, int scale, bool negative) {
    if (mantissa > kMax)
        throwOverflow();
    if (scale < 0 || scale > MaxScale)
        throw DecimalError(DecimalError::Kind::Conversion, "decimal scale out of range");
    return make(mantissa, scale, negative);
}

Decimal Decimal::fromDouble(double value) {
    return DecimalOps::fromBinary(value, 15);
}

Decimal Decimal::fromFloat(float value) {
    return DecimalOps::fromBinary(value, 7);
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    return DecimalOps::parse(text.utf16(), text.size());
}

double Decimal::toDouble() const {
    if (m_mantissa < (U128{1} << 53) && m_scale < static_cast<int>(kPow10Double.size())) {
        // Both operands are exact doubles, so the one division rounds correctly.
        const double magnitude = static_cast<double>(low64(m_mantissa)) / kPow10Double[m_scale];
        return m_negative ? -magnitude : magnitude;
    }
    // Longer values go through text such as -123e-25, because from_chars rounds once to the
    // nearest double, where converting and then dividing could round twice.
    char text[48];
    int length = 0;
    if (m_negative)
        text[length++] = '-';
    length += writeDigits(m_mantissa, text + length);
    text[length++] = 'e';
    text[length++] = '-';
    length = static_cast<int>(std::to_chars(text + length, text + sizeof text, int{m_scale}).ptr - text);
    double result = 0;
    std::from_chars(text, text + length, result);
    return result;
}

std::int64_t Decimal::toInt64() const {
    // The fraction is cut toward zero, so -1.9 gives -1. The negative side reaches one further
    // than the positive, to -2^63.
    const U128 whole = m_mantissa / kPow10[m_scale];
    constexpr U128 kLimit = U128{1} << 63;
    if (m_negative) {
        if (whole > kLimit)
            throwOverflow();
        return static_cast<std::int64_t>(0 - static_cast<U64>(whole));
    }
    if (whole >= kLimit)
        throwOverflow();
    return static_cast<std::int64_t>(whole);
}

QString Decimal::toString() const {
    // Zero has one text, whatever its scale or sign.
    if (m_mantissa == 0)
        return QStringLiteral("0");
    char digits[40];
    int count = writeDigits(m_mantissa, digits);
    int scale = m_scale;
    // 1500 at scale 3 is shown as 1.5. A nonzero mantissa has a nonzero digit, so this stops
    // before count reaches 0.
    while (scale > 0 && digits[count - 1] == '0') {
        --count;
        --scale;
    }
    char text[64];
    int length = 0;
    if (m_negative)
        text[length++] = '-';
    // No digit is left for the whole part: 5 at scale 3 gets a leading 0, the point and two zeros,
    // giving 0.005.
    if (count <= scale) {
        text[length++] = '0';
        text[length++] = '.';
        for (int i = count; i < scale; ++i)
            text[length++] = '0';
        for (int i = 0; i < count; ++i)
            text[length++] = digits[i];
    } else {
        for (int i = 0; i < count - scale; ++i)
            text[length++] = digits[i];
        if (scale > 0) {
            text[length++] = '.';
            for (int i = count - scale; i < count; ++i)
                text[length++] = digits[i];
        }
    }
    return QString::fromLatin1(text, length);
}

Decimal Decimal::operator-() const {
    return make(m_mantissa, m_scale, !m_negative);
}

// The assignment comes after the kernel has returned, so an overflow leaves the left operand as it
// was.
Decimal& Decimal::addSlow(const Decimal& other) {
    *this = DecimalOps::add(*this, other, false);
    return *this;
}

Decimal& Decimal::subtractSlow(const Decimal& other) {
    *this = DecimalOps::add(*this, other, true);
    return *this;
}

Decimal& Decimal::multiplySlow(const Decimal& other) {
    *this = DecimalOps::multiply(*this, other);
    return *this;
}

Decimal& Decimal::divideSlow(const Decimal& other) {
    // A whole power of ten (thousand-yen figures from yen) only moves the point: the exact
    // quotient at the smallest scale not below this one's, as the long division ends.
    if (other.m_scale == 0 && other.m_mantissa > 1 && m_mantissa <= kMax) {
        // For a divisor of 1000 k becomes 3; 12500 turns into 12500 at scale 3 and, stripped, into
        // 125 at scale 1, or 12.5. Powers up to 10^9 are covered. Other divisors, and quotients
        // that might need more than 28 decimals, go to the long division.
        int k = 0;
        while (k < 10 && kPow10[static_cast<std::size_t>(k)] < other.m_mantissa)
            ++k;
        if (k < 10 && kPow10[static_cast<std::size_t>(k)] == other.m_mantissa && m_scale + k <= MaxScale) {
            U128 mantissa = m_mantissa;
            int scale = m_scale + k;
            while (scale > m_scale && mantissa % 10 == 0) {
                mantissa /= 10;
                --scale;
            }
            *this = make(mantissa, scale, m_negative != other.m_negative);
            return *this;
        }
    }
    *this = DecimalOps::divide(*this, other);
    return *this;
}

Decimal Decimal::abs() const {
    return make(m_mantissa, m_scale, false);
}

Decimal Decimal::truncatedSlow() const {
    return make(m_mantissa / kPow10[m_scale], 0, m_negative);
}

Decimal Decimal::floored() const {
    if (m_scale == 0)
        return *this;
    U128 whole = 0;
    U128 rest = 0;
    divMod(m_mantissa, kPow10[m_scale], whole, rest);
    // Cutting the fraction has moved a negative value up, so its magnitude grows by 1 to reach the
    // floor: -1.2 gives -2, while -3.0 stays -3.
    if (m_negative && rest != 0)
        ++whole;
    return make(whole, 0, m_negative);
}

Decimal Decimal::roundedHalfAwayFromZero(int places) const {
    // A value with no more decimals than asked for is returned in its own form, without added
    // zeros.
    if (places >= m_scale)
        return *this;
    const int drop = m_scale - places;
    if (drop >= static_cast<int>(kPow10.size())) // far beyond the largest value
        return Decimal();
    const U128 divisor = kPow10[static_cast<std::size_t>(drop)];
    U128 kept = 0;
    U128 rest = 0;
    divMod(m_mantissa, divisor, kept, rest);
    // Works on the magnitude, so -2.5 goes to -3 just as 2.5 goes to 3. Negative places round to
    // tens, hundreds and so on: 1250 with -2 keeps 12, the rest 50 is half of 100, and 13 is
    // scaled back to 1300.
    if (rest >= divisor / 2)
        ++kept;
    if (places >= 0)
        return make(kept, places, m_negative);
    // Comes before the range check, so that 5 rounded to -30 places is 0 and not an overflow.
    if (kept == 0)
        return Decimal();
    const auto up = static_cast<std::size_t>(-places);
    if (up > static_cast<std::size_t>(MaxScale) || kept > kMax / kPow10[up])
        throwOverflow();
    return make(kept * kPow10[up], 0, m_negative);
}

// Gives the same value at its smallest scale: 2.500 becomes 25 at scale 1. The zeros of a whole
// number stay, as the scale does not go below 0.
Decimal Decimal::normalized() const {
    U128 mantissa = m_mantissa;
    int scale = m_scale;
    if (mantissa == 0)
        return Decimal();
    while (scale > 0) {
        U128 quotient = 0;
        U128 rest = 0;
        divMod(mantissa, 10, quotient, rest);
        if (rest != 0)
            break;
        mantissa = quotient;
        --scale;
    }
    return make(mantissa, scale, m_negative);
}

// The two ends differ: 10^29 throws, while 10^-29 is too small to hold and gives 0 at scale 28.
Decimal Decimal::pow10(int exponent) {
    if (exponent > MaxScale)
        throwOverflow();
    if (exponent >= 0)
        return make(kPow10[static_cast<std::size_t>(exponent)], 0, false);
    if (exponent >= -MaxScale)
        return make(1, -exponent, false);
    return make(0, MaxScale, false);
}

// Different signs settle the order without aligning scales. Of two negative values the one with
// the larger magnitude is the smaller, so the result is turned round.
int Decimal::compare(const Decimal& a, const Decimal& b) {
    const int signA = a.sign();
    const int signB = b.sign();
    if (signA != signB)
        return signA < signB ? -1 : 1;
    if (signA == 0)
        return 0;
    const int magnitude = DecimalOps::compareMagnitude(a.m_mantissa, a.m_scale, b.m_mantissa, b.m_scale);
    return signA < 0 ? -magnitude : magnitude;
}

} // namespace nv
