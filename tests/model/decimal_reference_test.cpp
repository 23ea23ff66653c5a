// Checks the decimal arithmetic against exact rational arithmetic on many random operands.  The
// reference below knows nothing of the 128-bit kernels: it computes the exact quotient at 28
// decimals with plain long division and then applies the rounding rule digit by digit.

#include "model/decimal.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

namespace nv {
// GoogleTest finds this function through argument-dependent lookup in nv when it prints a Decimal.
// It has to be declared before the assertions that may print one.
void PrintTo(const Decimal& value, std::ostream* out);
}

namespace {

using nv::Decimal;
using nv::DecimalError;
using nv::UInt128;

constexpr UInt128 kMax = Decimal::MaxMantissa;

// Unsigned integer of any size, little-endian 32-bit limbs without leading zero limbs.
class BigUInt {
public:
    // A number without limbs is zero. Zero has no other form, which is what lets isZero look at
    // emptiness alone.
    BigUInt() = default;
    explicit BigUInt(UInt128 value) {
        // Takes the lowest 32 bits first and stops when nothing is left, so no leading zero limb
        // is stored, and 0 stores nothing.
        for (; value != 0; value >>= 32)
            m_limbs.push_back(static_cast<std::uint32_t>(value));
    }

    // An exponent of 0 gives 1. A negative exponent would also give 1 without notice, so callers
    // have to pass differences of scales that are not negative.
    static BigUInt pow10(int exponent) {
        BigUInt result(1);
        for (int i = 0; i < exponent; ++i)
            result.multiplySmall(10);
        return result;
    }

    bool isZero() const { return m_limbs.empty(); }
    bool isOdd() const { return !m_limbs.empty() && (m_limbs[0] & 1) != 0; }

    std::optional<UInt128> toUInt128() const {
        // Four limbs are the 128 bits that fit. roundExactly dereferences the result directly
        // because it has already compared the number with kMax.
        if (m_limbs.size() > 4)
            return std::nullopt;
        UInt128 value = 0;
        for (std::size_t i = m_limbs.size(); i-- > 0;)
            value = (value << 32) | m_limbs[i];
        return value;
    }

    void multiplySmall(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : m_limbs) {
            // Cannot overflow: the largest product plus the largest carry is (2^32 - 1)^2 + 2^32 -
            // 1, which is below 2^64.
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
        // Needed for a factor of 0, which turns the existing limbs into zeros.
        trim();
    }

    // Divides in place and returns the remainder.
    std::uint32_t divideSmall(std::uint32_t divisor) {
        // Works from the top limb down. The rest stays below the divisor, so the quotient of each
        // step fits 32 bits. The divisor must not be 0.
        std::uint64_t rest = 0;
        for (std::size_t i = m_limbs.size(); i-- > 0;) {
            const std::uint64_t current = (rest << 32) | m_limbs[i];
            m_limbs[i] = static_cast<std::uint32_t>(current / divisor);
            rest = current % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(rest);
    }

    friend BigUInt operator+(const BigUInt& a, const BigUInt& b) {
        BigUInt result;
        std::uint64_t carry = 0;
        // limb() reads as 0 past the end, so the shorter number needs no padding. No trim is
        // needed either: when the top sum wraps to 0, the carry limb follows it.
        for (std::size_t i = 0; i < std::max(a.m_limbs.size(), b.m_limbs.size()); ++i) {
            const std::uint64_t sum = std::uint64_t{a.limb(i)} + b.limb(i) + carry;
            result.m_limbs.push_back(static_cast<std::uint32_t>(sum));
            carry = sum >> 32;
        }
        if (carry != 0)
            result.m_limbs.push_back(static_cast<std::uint32_t>(carry));
        return result;
    }

    // a - b for a >= b.
    friend BigUInt operator-(const BigUInt& a, const BigUInt& b) {
        BigUInt result;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
            // The signed type lets the difference go below zero. For limbs 0 and 1 it is -1, which
            // becomes 4294967295 with a borrow of 1 from the next limb.
            std::int64_t difference = std::int64_t{a.limb(i)} - b.limb(i) - borrow;
            borrow = difference < 0 ? 1 : 0;
            if (difference < 0)
                difference += std::int64_t{1} << 32;
            result.m_limbs.push_back(static_cast<std::uint32_t>(difference));
        }
        // Equal high limbs cancel, as in 2^32 - 1, and would otherwise leave a leading zero limb
        // that breaks compare.
        result.trim();
        return result;
    }

    friend BigUInt operator*(const BigUInt& a, const BigUInt& b) {
        BigUInt result;
        result.m_limbs.assign(a.m_limbs.size() + b.m_limbs.size(), 0);
        for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.m_limbs.size(); ++j) {
                // Product, old limb and carry together reach at most 2^64 - 1, so the sum just
                // fits.
                const std::uint64_t current =
                    std::uint64_t{a.m_limbs[i]} * b.m_limbs[j] + result.m_limbs[i + j] + carry;
                result.m_limbs[i + j] = static_cast<std::uint32_t>(current);
                carry = current >> 32;
            }
            // Earlier rows have not reached this limb yet, so the carry is stored and not added.
            result.m_limbs[i + b.m_limbs.size()] = static_cast<std::uint32_t>(carry);
        }
        result.trim();
        return result;
    }

    friend int compare(const BigUInt& a, const BigUInt& b) {
        // More limbs mean a larger number only because leading zero limbs are removed; an
        // untrimmed operand would compare wrongly.
        if (a.m_limbs.size() != b.m_limbs.size())
            return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
        for (std::size_t i = a.m_limbs.size(); i-- > 0;) {
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        }
        return 0;
    }

    // Schoolbook binary long division: slow, but too plain to share a fault with the kernels.
    static void divide(const BigUInt& numerator, const BigUInt& denominator, BigUInt& quotient,
                       BigUInt& remainder) {
        // Both outputs are cleared before the inputs are read, so neither may be the same object
        // as the numerator or the denominator. The denominator must not be zero.
        quotient = BigUInt();
        quotient.m_limbs.assign(numerator.m_limbs.size(), 0);
        remainder = BigUInt();
        for (std::size_t bit = numerator.m_limbs.size() * 32; bit-- > 0;) {
            // Brings down the next bit. The remainder was below the denominator, so after doubling
            // one subtraction is enough. For 7 / 2 the remainder runs 1, then 3 less 2, then 3
            // less 2, which gives quotient bits 011 and remainder 1.
            remainder.shiftLeftOne((numerator.m_limbs[bit / 32] >> (bit % 32)) & 1);
            if (compare(remainder, denominator) >= 0) {
                remainder = remainder - denominator;
                quotient.m_limbs[bit / 32] |= std::uint32_t{1} << (bit % 32);
            }
        }
        quotient.trim();
    }

private:
    std::uint32_t limb(std::size_t i) const { return i < m_limbs.size() ? m_limbs[i] : 0; }

    void shiftLeftOne(std::uint32_t lowBit) {
        std::uint32_t carry = lowBit;
        for (std::uint32_t& value : m_limbs) {
            const std::uint32_t next = value >> 31;
            value = (value << 1) | carry;
            carry = next;
        }
        // With no limbs and a low bit of 0 nothing is added, so a zero remainder stays empty while
        // the leading zero bits pass through.
        if (carry != 0)
            m_limbs.push_back(carry);
    }

    void trim() {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    std::vector<std::uint32_t> m_limbs;
};

// One result in comparable form, from the reference or from Decimal. On overflow the other fields
// keep their defaults, so two overflows compare equal.
struct Outcome {
    bool overflow = false;
    UInt128 mantissa = 0;
    int scale = 0;
    bool negative = false;
    bool tie = false; // the dropped part was exactly one half

    // Leaves out tie, because outcomeOf cannot tell from a finished Decimal whether rounding met a
    // half.
    friend bool operator==(const Outcome& a, const Outcome& b) {
        return a.overflow == b.overflow && a.mantissa == b.mantissa && a.scale == b.scale &&
               a.negative == b.negative;
    }
};

std::string digitsOf(UInt128 value) {
    std::string digits;
    // Runs once even for 0, which therefore prints as "0" and not as empty text.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    if (outcome.overflow)
        return out << "overflow";
    return out << (outcome.negative ? "-" : "") << digitsOf(outcome.mantissa) << " scale " << outcome.scale;
}

// Takes mantissa and scale as stored, without normalizing. 1.0 and 1.00 are thus different
// outcomes, and an operator that returns the right value at the wrong scale fails.
Outcome outcomeOf(const Decimal& value) {
    return {false, value.mantissa(), value.scale(), value.isNegative()};
}

template <typename Operation> Outcome attempt(Operation operation) {
    try {
        return outcomeOf(operation());
    } catch (const DecimalError& error) {
        // An overflow is a legitimate outcome to compare; a DecimalError of another kind fails the
        // test here, before the comparison.
        EXPECT_EQ(error.kind(), DecimalError::Kind::Overflow);
        return Outcome{true};
    }
}

// The decimal of numerator / denominator under the rule: the smallest scale from `exactFrom` on
// that holds the value exactly in 96 bits; failing that, the largest scale <= 28 at which the
// value rounded half to even fits 96 bits; failing that, overflow.
Outcome roundExactly(const BigUInt& numerator, const BigUInt& denominator, bool negative, int exactFrom) {
    // The value is whole plus rest / denominator, in units of 10^-28. Keeping rest means that
    // digits beyond the 28th decimal still count when the code decides between exact, below half,
    // half and above half.
    BigUInt whole;
    BigUInt rest;
    BigUInt::divide(numerator * BigUInt::pow10(28), denominator, whole, rest);
    // at[s]: the value times 10^s, truncated; below[s]: the digits cut off, times 10^(28 - s).
    std::array<BigUInt, 29> at;
    std::array<BigUInt, 29> below;
    at[28] = whole;
    // Cuts one digit per step. For 1/8, at[3] is 125; the step to s = 2 leaves 12, cuts the digit
    // 5 and sets below[2] to 5 x 10^25, which is 0.005 in units of 10^-28.
    for (int s = 27; s >= 0; --s) {
        at[s] = at[s + 1];
        const std::uint32_t digit = at[s].divideSmall(10);
        below[s] = BigUInt(digit) * BigUInt::pow10(27 - s) + below[s + 1];
    }
    const BigUInt max(kMax);
    // Tries exact results first. 1.10 + 2.20 starts at scale 2 and stays 3.30, while 1/8 starts at
    // 0 and stops at 3. A negative start, possible for quotients, becomes 0. A start above 28, as
    // for a product of scales 20 and 15, skips the loop and goes to rounding.
    for (int s = std::max(exactFrom, 0); s <= 28; ++s) {
        if (below[s].isZero() && rest.isZero() && compare(at[s], max) <= 0)
            return {false, *at[s].toUInt128(), s, negative && !at[s].isZero()};
    }
    // Each scale rounds the exact value afresh and not the result of the scale before. Rounding
    // twice would be wrong: 1.46 has to become 1, not 2 by way of 1.5.
    for (int s = 28; s >= 0; --s) {
        const BigUInt dropped = below[s] * denominator + rest;
        // Compares twice the dropped part with one unit of the last kept digit, both multiplied by
        // the denominator, so no fraction is needed. The result is positive above one half and 0
        // at exactly one half.
        const int half = compare(dropped + dropped, BigUInt::pow10(28 - s) * denominator);
        BigUInt rounded = at[s];
        // At exactly one half only an odd number moves up: 2.5 becomes 2 and 3.5 becomes 4.
        if (half > 0 || (half == 0 && rounded.isOdd()))
            rounded = rounded + BigUInt(1);
        // Rounding up can push a number that just fitted past kMax; the loop then goes on to the
        // next smaller scale. A result of zero drops its minus sign.
        if (compare(rounded, max) <= 0)
            return {false, *rounded.toUInt128(), s, negative && !rounded.isZero(), half == 0};
    }
    return Outcome{true};
}

// The target scale must not be smaller than the value's own. 1.5 at scale 3 becomes 1500.
BigUInt scaledMantissa(const Decimal& value, int toScale) {
    return BigUInt(value.mantissa()) * BigUInt::pow10(toScale - value.scale());
}

Outcome expectedSum(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.scale(), b.scale());
    const BigUInt ma = scaledMantissa(a, scale);
    const BigUInt mb = scaledMantissa(b, scale);
    if (a.isNegative() == b.isNegative())
        return roundExactly(ma + mb, BigUInt::pow10(scale), a.isNegative(), scale);
    // With unlike signs the smaller magnitude is taken from the larger, as BigUInt has no negative
    // numbers, and the larger one gives the sign. 1.5 + (-0.25) is 150 - 25 at scale 2, so 1.25.
    if (compare(ma, mb) >= 0)
        return roundExactly(ma - mb, BigUInt::pow10(scale), a.isNegative(), scale);
    return roundExactly(mb - ma, BigUInt::pow10(scale), b.isNegative(), scale);
}

Outcome expectedProduct(const Decimal& a, const Decimal& b) {
    // Mantissas multiply and scales add: 1.5 x 0.25 is 15 x 25 at scale 3, so 0.375.
    return roundExactly(BigUInt(a.mantissa()) * BigUInt(b.mantissa()), BigUInt::pow10(a.scale() + b.scale()),
                        a.isNegative() != b.isNegative(), a.scale() + b.scale());
}

Outcome expectedQuotient(const Decimal& a, const Decimal& b) {
    // Moves both scales across the fraction so that numerator and denominator are whole. 1.5 /
    // 0.25 becomes 1500 / 250, which is 6; the start scale 1 - 2 is raised to 0. The divisor b
    // must not be zero.
    return roundExactly(BigUInt(a.mantissa()) * BigUInt::pow10(b.scale()),
                        BigUInt(b.mantissa()) * BigUInt::pow10(a.scale()), a.isNegative() != b.isNegative(),
                        a.scale() - b.scale());
}

// Operands of many shapes: every bit length, every digit count, the extremes, and amounts.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : m_random(seed) {}

    Decimal next() {
        const bool negative = pick(0, 1) == 1;
        switch (pick(0, 4)) {
        case 0: { // any bit length
            const int bits = pick(0, 96);
            UInt128 mantissa = 0;
            // Sets the top bit and fills the lower ones at random, so the number has exactly the
            // chosen length: 4 bits give 8 to 15. Length 0 is kept apart because the shift by bits
            // - 1 would be negative.
            if (bits > 0)
                mantissa = (UInt128{1} << (bits - 1)) | (randomWord() & ((UInt128{1} << (bits - 1)) - 1));
            return Decimal::fromParts(mantissa, pick(0, 28), negative);
        }
        case 1: { // any digit count
            const int digits = pick(1, 29);
            UInt128 mantissa = 0;
            for (int i = 0; i < digits; ++i)
                mantissa = mantissa * 10 + static_cast<unsigned>(pick(0, 9));
            // 29 random digits can exceed kMax. Dropping the last digit leaves at most 28, which
            // fit.
            return Decimal::fromParts(mantissa > kMax ? mantissa / 10 : mantissa, pick(0, 28), negative);
        }
        case 2: { // extremes and round numbers
            // The largest entries are products, 10^28 and 5 x 10^27, because no 64-bit literal can
            // hold them.
            static const UInt128 special[] = {0,
                                              1,
                                              5,
                                              kMax,
                                              kMax - 1,
                                              kMax / 2,
                                              (UInt128{1} << 64) - 1,
                                              UInt128{1} << 64,
                                              UInt128{10'000'000'000'000'000'000ULL},
                                              UInt128{10'000'000'000'000'000'000ULL} * 1'000'000'000,
                                              UInt128{5'000'000'000'000'000'000ULL} * 1'000'000'000,
                                              12,
                                              3,
                                              7};
            return Decimal::fromParts(special[pick(0, std::size(special) - 1)], pick(0, 28), negative);
        }
        case 3: // yen amounts and small ratios
            return Decimal::fromParts(static_cast<UInt128>(pick(0, 1'000'000'000)), pick(0, 4), negative);
        default: // values that already went through a division: 28 or 29 digits at a high scale
            // The mantissa stays above two thirds of kMax, so adding two such values of like sign
            // and scale passes 96 bits and forces rounding.
            return Decimal::fromParts(kMax - (randomWord() % (kMax / 3)), pick(20, 28), negative);
        }
    }

    // Both ends are included, so indexes need size - 1 as the upper end. The bounds have to fit
    // int, the type returned.
    int pick(std::int64_t low, std::int64_t high) {
        return static_cast<int>(std::uniform_int_distribution<std::int64_t>(low, high)(m_random));
    }

    UInt128 randomWord() { return (UInt128{m_random()} << 64) | m_random(); }

private:
    std::mt19937_64 m_random;
};

// Pairs an operator of Decimal with its reference. Plain function pointers suffice, since the
// lambdas in the table capture nothing.
struct Operation {
    const char* name;
    Decimal (*actual)(const Decimal&, const Decimal&);
    Outcome (*expected)(const Decimal&, const Decimal&);
};

const Operation kOperations[] = {
    {"+", [](const Decimal& a, const Decimal& b) { return a + b; }, expectedSum},
    {"-", [](const Decimal& a, const Decimal& b) { return a - b; },
     [](const Decimal& a, const Decimal& b) { return expectedSum(a, -b); }},
    {"*", [](const Decimal& a, const Decimal& b) { return a * b; }, expectedProduct},
    {"/", [](const Decimal& a, const Decimal& b) { return a / b; }, expectedQuotient},
};

void checkOperation(const Operation& operation, const Decimal& a, const Decimal& b) {
    // The reference cannot divide by zero, so such pairs are left out before expected is computed.
    if (operation.name[0] == '/' && b.isZero())
        return;
    const Outcome expected = operation.expected(a, b);
    const Outcome actual = attempt([&] { return operation.actual(a, b); });
    EXPECT_EQ(actual, expected) << a.toString().toStdString() << " " << operation.name << " "
                                << b.toString().toStdString() << " (scales " << a.scale() << ", " << b.scale()
                                << ")";
}

TEST(DecimalReference, RandomOperandsMatchExactRoundedResult) {
    OperandSource source(20240601);
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.name);
        // HasFailure stops at the first mismatch, which keeps the output to one pair of operands;
        // the remaining operators are then skipped as well.
        for (int i = 0; i < 6000 && !HasFailure(); ++i)
            checkOperation(operation, source.next(), source.next());
    }
}

// Amounts below 2^64 take the inline paths of the operators; they must give the kernels' results
// exactly, scale included: same and nearby scales, sums that cross 96 bits, products that do or
// do not fit, scale sums past 28, and quotients that are or are not exact.
TEST(DecimalReference, AmountsBelowTwoToThe64MatchExactRoundedResult) {
    std::mt19937_64 random(20261214);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto amount = [&]() {
        const int bits = pick(0, 64);
        // Shifting a 64-bit value by 64 is undefined, so length 0 is handled apart.
        const UInt128 mantissa = bits == 0 ? 0 : (random() >> (64 - bits));
        // About a quarter of the amounts take a scale from the full range; the rest stay at 0 to 4
        // decimals.
        const int scale = pick(0, 3) == 0 ? pick(0, 28) : pick(0, 4);
        return Decimal::fromParts(mantissa, scale, pick(0, 1) == 1);
    };
    for (const Operation& operation : kOperations) {
        SCOPED_TRACE(operation.name);
        for (int i = 0; i < 20000 && !HasFailure(); ++i) {
            const Decimal a = amount();
            const Decimal b = amount();
            checkOperation(operation, a, b);
            // A multiple of b, so that the quotient is exact.
            if (operation.name[0] == '/' && !b.isZero() && b.mantissa() < (UInt128{1} << 32)) {
                // k has 31 bits and the mantissa of b fewer than 33, so the product stays below
                // 2^63. The dividend's scale is at least that of b, so the quotient is k at the
                // difference: with b = 0.25, k = 6 and scale 3, 0.150 / 0.25 is 0.6.
                const auto k = static_cast<std::uint64_t>(random() >> 33);
                checkOperation(operation,
                               Decimal::fromParts(b.mantissa() * k, pick(b.scale(), 28), pick(0, 1) == 1), b);
            }
            // Whole powers of ten, which only move the point.
            if (operation.name[0] == '/') {
                // The reference keeps the dividend's scale where it can: 1.50 / 10 is 0.15 at
                // scale 2, while 12.5 / 100 has to grow from scale 1 to 3.
                static const std::int64_t tens[] = {10, 100, 1000, 10'000, 1'000'000'000, 10'000'000'000};
                checkOperation(operation, a, Decimal(tens[pick(0, std::size(tens) - 1)]));
            }
        }
    }
}

// Results whose dropped part is exactly one half at the 96-bit or 28-decimal boundary: long
// mantissas against halves, fives and twos.
TEST(DecimalReference, HalfwayResultsRoundToEven) {
    OperandSource source(77);
    const Decimal partners[] = {Decimal::fromParts(5, 1, false),
                                Decimal::fromParts(5, 2, false),
                                Decimal::fromParts(15, 1, false),
                                Decimal::fromParts(25, 1, false),
                                Decimal::fromParts(5, 28, false),
                                Decimal(2),
                                Decimal(20),
                                Decimal::fromParts(2, 1, true)};
    int ties = 0;
    for (int i = 0; i < 3000 && !HasFailure(); ++i) {
        // The mantissa lies above a tenth of kMax, so it has no room for another decimal digit,
        // and a product or quotient that needs one has to round.
        UInt128 mantissa = kMax - (source.randomWord() % (kMax - kMax / 10));
        if (source.pick(0, 1) == 0)
            mantissa /= 10; // 28 digits
        const Decimal a = Decimal::fromParts(mantissa, source.pick(0, 28), source.pick(0, 1) == 1);
        // An odd mantissa at scale 28 times 0.5 needs 29 decimals and ends in 5, so exactly one
        // half is dropped. None of the partners is zero, so division is included for every pair.
        const Decimal b = partners[source.pick(0, std::size(partners) - 1)];
        for (const Operation& operation : kOperations) {
            checkOperation(operation, a, b);
            if (operation.expected(a, b).tie)
                ++ties;
        }
    }
    // Guards the test itself: if changed operands stopped producing halves, the comparisons above
    // would still pass without testing the even rule.
    EXPECT_GT(ties, 500);
}

TEST(DecimalReference, ComparisonMatchesExactOrder) {
    OperandSource source(4242);
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const Decimal a = source.next();
        // Often the same value at another scale, to catch comparisons that look at the scale.
        Decimal b = source.next();
        // Both conditions keep the rewritten value within range: 1.5 becomes 150 at scale 2, which
        // must compare equal to 15 at scale 1.
        if (i % 3 == 0 && a.scale() < 28 && a.mantissa() <= kMax / 10)
            b = Decimal::fromParts(a.mantissa() * 10, a.scale() + 1, a.isNegative());
        const int scale = std::max(a.scale(), b.scale());
        const int magnitude = compare(scaledMantissa(a, scale), scaledMantissa(b, scale));
        int expected = 0;
        // Magnitudes count only between like signs. Two negatives reverse the order: -3 against -2
        // has magnitude 1 and so expects -1.
        if (a.sign() != b.sign())
            expected = a.sign() < b.sign() ? -1 : 1;
        else
            expected = a.sign() < 0 ? -magnitude : magnitude;
        const auto actual = a <=> b;
        EXPECT_EQ(actual < 0 ? -1 : (actual > 0 ? 1 : 0), expected)
            << a.toString().toStdString() << " vs " << b.toString().toStdString();
        // Equality is checked against the same expectation, so == and <=> cannot disagree about
        // values that differ in scale alone.
        EXPECT_EQ(a == b, expected == 0);
    }
}

TEST(DecimalReference, TextRoundTripsAndDoubleIsNearest) {
    OperandSource source(99);
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const Decimal value = source.next();
        const QString text = value.toString();
        const std::optional<Decimal> parsed = Decimal::parse(text);
        ASSERT_TRUE(parsed.has_value()) << text.toStdString();
        // Parsing the text has to give the normalized form, so the original is normalized before
        // mantissa and scale are compared.
        EXPECT_EQ(outcomeOf(*parsed), outcomeOf(value.normalized())) << text.toStdString();

        const std::string plain = text.toStdString();
        double nearest = 0;
        std::from_chars(plain.data(), plain.data() + plain.size(), nearest);
        EXPECT_EQ(value.toDouble(), nearest) << plain;
    }
}

// The binary conversions against the C library's own rounding to 15 (or 7) significant digits,
// across the whole range from below the 28th decimal to beyond the largest value.
TEST(DecimalReference, BinaryConversionsMatchPrintfDigits) {
    std::mt19937_64 random(5);
    // Drawing the exponent evenly gives small and large magnitudes equal weight. The upper end
    // passes the largest Decimal, about 7.9 x 10^28, so overflow is tested too.
    std::uniform_real_distribution<double> exponent(-31.0, 30.0);
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const double value = (random() % 2 == 0 ? 1.0 : -1.0) * std::pow(10.0, exponent(random));
        const bool asFloat = i % 4 == 0;
        char text[64];
        if (asFloat)
            std::snprintf(text, sizeof text, "%.6e", static_cast<double>(static_cast<float>(value)));
        else
            std::snprintf(text, sizeof text, "%.14e", value);
        for (char& c : text) {
            if (c == ',') // a decimal comma from the process locale
                c = '.';
        }
        const std::optional<Decimal> digits = Decimal::parse(QString::fromLatin1(text));
        // Text that parse refuses counts as overflow, so the conversion then has to throw the
        // overflow error to match.
        const Outcome expected = digits ? outcomeOf(digits->normalized()) : Outcome{true};
        const Outcome actual = attempt([&] {
            return asFloat ? Decimal::fromFloat(static_cast<float>(value)) : Decimal::fromDouble(value);
        });
        EXPECT_EQ(actual, expected) << text;
    }
}

// The same for the values the scores convert most: short decimals (whole numbers, tenths,
// twentieths, thousandths) and the binary values a few bits beside them, where the digits decide
// between the short decimal and its neighbours.
TEST(DecimalReference, ShortDecimalsMatchPrintfDigits) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 40000 && !HasFailure(); ++i) {
        const int scale = static_cast<int>(random() % 6);
        // The remainder is unsigned and is cast before the subtraction, so that values below the
        // midpoint become negative numbers and do not wrap.
        const auto whole = static_cast<std::int64_t>(random() % 2000000000000000) - 1000000000000000;
        // A limit between 2^0 and 2^49 spreads the whole numbers over many lengths; without it
        // nearly all would have 14 or 15 digits.
        const std::int64_t magnitude = std::int64_t{1} << (random() % 50);
        double value = static_cast<double>(whole % magnitude) / std::pow(10.0, scale);
        // Moves up to three representable doubles up or down, with the counter running towards 0
        // from either side. For steps = -2 the value drops to its second lower neighbour; for 0 it
        // stays.
        for (int steps = static_cast<int>(random() % 7) - 3; steps != 0; steps += steps > 0 ? -1 : 1)
            value = std::nextafter(value, steps > 0 ? 1e300 : -1e300);
        const bool asFloat = i % 3 == 0;
        char text[64];
        if (asFloat)
            std::snprintf(text, sizeof text, "%.6e", static_cast<double>(static_cast<float>(value)));
        else
            std::snprintf(text, sizeof text, "%.14e", value);
        for (char& c : text) {
            if (c == ',')
                c = '.';
        }
        const std::optional<Decimal> digits = Decimal::parse(QString::fromLatin1(text));
        const Outcome expected = digits ? outcomeOf(digits->normalized()) : Outcome{true};
        const Outcome actual = attempt([&] {
            return asFloat ? Decimal::fromFloat(static_cast<float>(value)) : Decimal::fromDouble(value);
        });
        EXPECT_EQ(actual, expected) << text;
    }
}

} // namespace
