#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace nv {

// The mantissa type.  __int128 is a compiler extension; the marker keeps pedantic builds quiet
// in every file that includes this header.
__extension__ typedef unsigned __int128 UInt128;

// A failed decimal operation: the result does not fit 96 bits, or a division by zero.  The score
// and tax steps catch it and skip the step, so a bad figure leaves a partial result.
class DecimalError : public std::runtime_error {
public:
    enum class Kind { Overflow, DivideByZero, Conversion };
    DecimalError(Kind kind, const char* what) : std::runtime_error(what), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Exact scaled decimal: an unsigned 96-bit mantissa, a sign and a scale 0..28, value =
// (-1)^sign * mantissa / 10^scale.  Every result is rounded half to even to the largest scale
// that still fits 96 bits, which is what gives the official three-decimal results at the exact
// half-thousandth boundaries of the indicators.  Sums, differences and products keep their exact
// scale when it fits (1.50 * 2 is 3.00); an exact quotient takes the smallest scale that holds it
// (1 / 4 is 0.25).  A zero result is never negative.
class Decimal {
public:
    static constexpr int MaxScale = 28;
    static constexpr UInt128 MaxMantissa = (UInt128{1} << 96) - 1;

    constexpr Decimal() = default;
    Decimal(int value) : Decimal(static_cast<std::int64_t>(value)) {}
    Decimal(std::int64_t value);

    // From raw parts; throws DecimalError when the mantissa exceeds 96 bits (Overflow) or the scale
    // is outside 0..28 (Conversion).  A zero mantissa gives a plain zero whatever the sign.
    static Decimal fromParts(UInt128 mantissa, int scale, bool negative);
    // A 64-bit float is first rounded to 15 significant digits, a 32-bit float to 7, so that the
    // decimal is the number the user typed rather than its binary neighbour.
    static Decimal fromDouble(double value);
    static Decimal fromFloat(float value);
    // Plain decimal text: optional blanks, sign, digits with an optional point and an optional
    // exponent ("-12.50", "1e3").  No thousands separators.  The written scale is kept ("1.50"
    // has scale 2); more digits than fit are rounded half to even.  nullopt when it is not a
    // number or does not fit.
    static std::optional<Decimal> parse(QStringView text);

    UInt128 mantissa() const { return m_mantissa; }
    int scale() const { return m_scale; }
    bool isNegative() const { return m_negative; }
    bool isZero() const { return m_mantissa == 0; }
    int sign() const { return isZero() ? 0 : (m_negative ? -1 : 1); }

    // The nearest double.
    double toDouble() const;
    // Truncates toward zero; throws DecimalError when out of range.
    std::int64_t toInt64() const;
    // Shortest text without trailing zeros of the fraction, "-" for negatives, "." as point.
    QString toString() const;

    Decimal operator-() const;
    // The common case of the tax forms and the score engine (two amounts of one scale, each
    // below 2^64) is worked inline: its exact result always fits, so it is the result the full
    // kernels would give.  Everything else goes to the kernels.
    Decimal& operator+=(const Decimal& other) {
        if (m_scale == other.m_scale && isSmall() && other.isSmall())
            return addSmall(other, other.m_negative);
        if (isSmall() && other.isSmall() && addAligned(other, other.m_negative))
            return *this;
        return addSlow(other);
    }
    Decimal& operator-=(const Decimal& other) {
        if (m_scale == other.m_scale && isSmall() && other.isSmall())
            return addSmall(other, !other.m_negative);
        if (isSmall() && other.isSmall() && addAligned(other, !other.m_negative))
            return *this;
        return subtractSlow(other);
    }
    Decimal& operator*=(const Decimal& other) {
        if (isSmall() && other.isSmall() && m_scale + other.m_scale <= MaxScale) {
            const UInt128 product = UInt128{static_cast<std::uint64_t>(m_mantissa)} *
                                    static_cast<std::uint64_t>(other.m_mantissa);
            if (product <= MaxMantissa) {
                *this = make(product, m_scale + other.m_scale, m_negative != other.m_negative);
                return *this;
            }
        }
        return multiplySlow(other);
    }
    Decimal& operator/=(const Decimal& other) {
        // An exact quotient keeps the difference of the scales.
        if (isSmall() && other.isSmall() && other.m_mantissa != 0 && m_scale >= other.m_scale) {
            const auto a = static_cast<std::uint64_t>(m_mantissa);
            const auto b = static_cast<std::uint64_t>(other.m_mantissa);
            if (a % b == 0) {
                *this = make(a / b, m_scale - other.m_scale, m_negative != other.m_negative);
                return *this;
            }
        }
        return divideSlow(other);
    }
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    friend Decimal operator/(Decimal a, const Decimal& b) { return a /= b; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return compare(a, b) <=> 0;
    }

    Decimal abs() const;
    // Fix: drops the fraction toward zero.  Int: rounds toward minus infinity.
    Decimal truncated() const {
        if (m_scale == 0)
            return *this;
        return truncatedSlow();
    }
    Decimal floored() const;
    // Rounds half away from zero to `places` digits after the point (0..28; -1 rounds to tens and
    // so on).  A value with no more than `places` decimals is returned unchanged.
    Decimal roundedHalfAwayFromZero(int places) const;
    // Same value with trailing fraction zeros removed (smallest scale).
    Decimal normalized() const;
    // 10^exponent for exponent 0..28; -28..-1 give 0.1 .. 0.0000000000000000000000000001.
    static Decimal pow10(int exponent);

private:
    friend struct DecimalOps;
    bool isSmall() const { return (m_mantissa >> 64) == 0; }
    // Same scale, both below 2^64: the sum stays below 2^65, far inside 96 bits.
    Decimal& addSmall(const Decimal& other, bool otherNegative) {
        const UInt128 a = m_mantissa;
        const UInt128 b = other.m_mantissa;
        if (m_negative == otherNegative)
            *this = make(a + b, m_scale, m_negative);
        else if (a >= b)
            *this = make(a - b, m_scale, m_negative);
        else
            *this = make(b - a, m_scale, otherNegative);
        return *this;
    }
    // Scales apart by at most 19 digits: the lower-scaled side times 10^shift stays inside 128
    // bits; when the sum fits 96 bits it is exact and is the kernels' result.
    bool addAligned(const Decimal& other, bool otherNegative) {
        const int shift = m_scale - other.m_scale;
        if (shift > 19 || shift < -19)
            return false;
        UInt128 a = m_mantissa;
        UInt128 b = other.m_mantissa;
        if (shift > 0)
            b *= smallPow10(shift);
        else
            a *= smallPow10(-shift);
        const int scale = shift > 0 ? m_scale : other.m_scale;
        UInt128 sum;
        bool negative;
        if (m_negative == otherNegative) {
            sum = a + b;
            negative = m_negative;
        } else if (a >= b) {
            sum = a - b;
            negative = m_negative;
        } else {
            sum = b - a;
            negative = otherNegative;
        }
        if (sum > MaxMantissa)
            return false;
        *this = make(sum, scale, negative);
        return true;
    }
    static constexpr std::uint64_t smallPow10(int exponent) {
        std::uint64_t p = 1;
        for (int i = 0; i < exponent; ++i)
            p *= 10;
        return p;
    }
    Decimal& addSlow(const Decimal& other);
    Decimal& subtractSlow(const Decimal& other);
    Decimal& multiplySlow(const Decimal& other);
    Decimal& divideSlow(const Decimal& other);
    Decimal truncatedSlow() const;
    static int compare(const Decimal& a, const Decimal& b);
    static constexpr Decimal make(UInt128 mantissa, int scale, bool negative) {
        Decimal d;
        d.m_mantissa = mantissa;
        d.m_scale = static_cast<std::uint8_t>(scale);
        d.m_negative = negative && mantissa != 0;
        return d;
    }

    UInt128 m_mantissa = 0;
    std::uint8_t m_scale = 0;
    bool m_negative = false;
};

} // namespace nv
