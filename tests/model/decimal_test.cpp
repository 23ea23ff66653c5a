/*
 * These GoogleTest cases pin down how nv::Decimal converts, parses, prints, calculates, compares
 * and rounds, down to the exact digits and scale of a result. Most operands start as text, go
 * through dec() into a Decimal, and come back through exactText(), because == ignores scale and
 * would accept "3.0" where "3.00" is due. Failures are tested by running a lambda through
 * errorOf() and comparing the error kind it caught. The tests share helpers and one constant but
 * no mutable state, so they can run in any order. Their tables sit mainly on the edges of the
 * type: a mantissa of 2^96 - 1, scale 28, and ties between two results.
 */
#include "model/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

using nv::Decimal;
using nv::DecimalError;
using nv::UInt128;

// The mantissa and scale as written, trailing zeros included ("3.00" is not "3").
std::string exactText(const Decimal& value) {
    // Text is built from mantissa and scale rather than with toString(), which drops trailing
    // zeros. Mantissa 5 with scale 3 gives "5", is padded to "0005", and gets its point three
    // digits from the end: "0.005".
    std::string digits;
    UInt128 mantissa = value.mantissa();
    // The body must run once even for a zero mantissa, so that zero yields the digit "0" and not
    // an empty string.
    do {
        // The remainder gives the lowest digit first, so each new digit goes in front.
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(mantissa % 10)));
        mantissa /= 10;
    } while (mantissa != 0);
    // There must be at least one digit more than the scale, or nothing would stand before the
    // decimal point. A size equal to the scale also needs a zero: mantissa 25 with scale 2 becomes
    // "025", then "0.25".
    if (static_cast<int>(digits.size()) <= value.scale())
        digits.insert(0, static_cast<std::size_t>(value.scale()) + 1 - digits.size(), '0');
    // Scale 0 gets no point at all, so whole numbers do not end in ".".
    if (value.scale() > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(value.scale()), 1, '.');
    return (value.isNegative() ? "-" : "") + digits;
}

} // namespace

namespace nv {
// GoogleTest finds this printer by argument-dependent lookup, so it has to live in the namespace
// of Decimal and not in the unnamed one. Failed comparisons then show the scale as well: 1.0 and
// 1.00 look different in the message.
void PrintTo(const Decimal& value, std::ostream* out) {
    *out << exactText(value);
}
} // namespace nv

namespace {

// Being a namespace-scope constant, this can be used inside lambdas that capture nothing. The
// tables below show its value as 79228162514264337593543950335, which is 2^96 - 1.
constexpr UInt128 kMax = Decimal::MaxMantissa;

// Builds an operand from its written form, keeping the written scale: "1.00" and "1.000" give
// equal values that can lead to quotients of different scale.
Decimal dec(const char* text) {
    const std::optional<Decimal> value = Decimal::parse(QString::fromLatin1(text));
    if (!value) {
        // ADD_FAILURE marks the test as failed but lets it go on. The fatal macros cannot be used
        // here, since they return without a value and this function must return one.
        ADD_FAILURE() << "test operand does not parse: " << text;
        // The default value only lets the caller continue; the test has already failed by now.
        return Decimal();
    }
    return *value;
}

// Runs the operation, drops its result and reports the kind of DecimalError it threw. An empty
// optional means nothing was thrown, and since it equals no Kind, a missing error fails the
// EXPECT_EQ. Exceptions of other types are not caught here and reach GoogleTest, which fails the
// test.
template <typename Operation> std::optional<DecimalError::Kind> errorOf(Operation operation) {
    try {
        operation();
    } catch (const DecimalError& error) {
        return error.kind();
    }
    return std::nullopt;
}

// The figures the scores are known to depend on: a typed 2.675 stored as a double, the P sum
// that lands just below 368.5 in doubles, and a 7.2 tax rate stored as a 32-bit float.
TEST(DecimalConversion, TypedFiguresSurviveBinaryStorage) {
    const Decimal typed = Decimal::fromDouble(2.675);
    EXPECT_EQ(exactText(typed), "2.675");
    EXPECT_EQ(exactText(typed.roundedHalfAwayFromZero(2)), "2.68");

    // In exact arithmetic the terms are 128.8 + 55.5 + 0 + 180 + 4.2 = 368.5. The sum is left in
    // doubles on purpose, to pick up their rounding error.
    const double p = 0.35 * 368 + 0.1 * 555 + 0.2 * 0 + 0.2 * 900 + 0.15 * 28;
    // An exact comparison is meant here: it proves that the input really lies below the tie.
    // Rounded directly to a whole number, this double would give 368 instead of the 369 expected
    // below.
    EXPECT_EQ(p, 368.49999999999994);
    // At 15 significant digits 368.49999999999994 becomes 368.500000000000, so the tie is restored
    // before any rounding to places happens.
    const Decimal pDecimal = Decimal::fromDouble(p);
    EXPECT_EQ(exactText(pDecimal), "368.5");
    EXPECT_EQ(exactText(pDecimal.roundedHalfAwayFromZero(0)), "369");

    // The float nearest to 7.2 is about 7.1999998. Taken at full precision it would give about
    // 71999.998, while seven digits bring back 7.2 and so exactly 72000.
    const Decimal income = Decimal::fromFloat(7.2f) * Decimal(1000000) / Decimal(100);
    EXPECT_EQ(income, Decimal(72000));
    // toString() drops zeros after the point, so the text is the plain whole number whatever scale
    // the quotient carries.
    EXPECT_EQ(income.toString().toStdString(), "72000");
}

TEST(DecimalConversion, FromDoubleTakesFifteenSignificantDigits) {
    // Digits past the fifteenth are rounded away and filled with zeros in large values:
    // 123456789012345678 becomes 123456789012346000. The row 7.92281625142643e28 is the largest
    // 15-digit value that still fits; one step higher in the last digit is an overflow, as the
    // rejection test checks.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.5, "2.5"},
        {100.0, "100"},
        {1e-5, "0.00001"},
        {-1234.5678, "-1234.5678"},
        {123456789012345678.0, "123456789012346000"},
        {-0.0, "0"},
        {1e28, "10000000000000000000000000000"},
        {7.92281625142643e28, "79228162514264300000000000000"},
        // Below the 28th decimal the digits are rounded half to even.
        {1.5e-28, "0.0000000000000000000000000002"},
        {2.5e-28, "0.0000000000000000000000000002"},
        {1e-29, "0"},
        {std::numeric_limits<double>::denorm_min(), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exactText(Decimal::fromDouble(c.value)), c.expected) << c.value;
}

TEST(DecimalConversion, FromFloatTakesSevenSignificantDigits) {
    // A float holds no odd integers above 2^24, so 16777217.0f is already 16777216 when it
    // arrives. Seven digits then round 1677721.6 tens up to 1677722 tens, giving 16777220.
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {7.2f, "7.2"}, {0.1f, "0.1"}, {-2.5f, "-2.5"}, {1.0f / 3.0f, "0.3333333"}, {16777217.0f, "16777220"},
        {0.0f, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exactText(Decimal::fromFloat(c.value)), c.expected) << c.value;
}

TEST(DecimalConversion, NonFiniteAndHugeFloatsAreRejected) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    using Kind = DecimalError::Kind;
    // NaN and the infinities have no decimal value at all and report Conversion, while finite
    // numbers that are merely too large report Overflow. Callers can tell the two apart.
    EXPECT_EQ(errorOf([&] { Decimal::fromDouble(nan); }), Kind::Conversion);
    EXPECT_EQ(errorOf([&] { Decimal::fromDouble(inf); }), Kind::Conversion);
    EXPECT_EQ(errorOf([&] { Decimal::fromDouble(-inf); }), Kind::Conversion);
    EXPECT_EQ(errorOf([] { Decimal::fromFloat(std::numeric_limits<float>::quiet_NaN()); }), Kind::Conversion);
    // This is finite and has 15 digits, but 7.92281625142644e28 is just above the largest
    // mantissa, 7.92281625142643375...e28.
    EXPECT_EQ(errorOf([] { Decimal::fromDouble(7.92281625142644e28); }), Kind::Overflow);
    EXPECT_EQ(errorOf([] { Decimal::fromDouble(-1e300); }), Kind::Overflow);
    EXPECT_EQ(errorOf([] { Decimal::fromDouble(std::numeric_limits<double>::max()); }), Kind::Overflow);
    EXPECT_EQ(errorOf([] { Decimal::fromFloat(3.4e38f); }), Kind::Overflow);
}

TEST(DecimalConversion, ToDoubleIsNearest) {
    EXPECT_EQ(dec("0.1").toDouble(), 0.1);
    EXPECT_EQ(dec("-368.5").toDouble(), -368.5);
    EXPECT_EQ(dec("2.675").toDouble(), 2.675);
    EXPECT_EQ(dec("0.0000000000000000000000000001").toDouble(), 1e-28);
    // The largest Decimal is 2^96 - 1, which needs 96 bits where a double has 53. The nearest
    // double is 2^96 itself, so the result is slightly larger than the operand.
    EXPECT_EQ(dec("79228162514264337593543950335").toDouble(), std::ldexp(1.0, 96));
    // 2^53 + 1 lies halfway between two doubles and goes to the even one.
    EXPECT_EQ(dec("9007199254740993").toDouble(), 9007199254740992.0);
    // 2^53 + 3 is also a tie, between ...994 and ...996, but here the even neighbour is the upper
    // one. With the line above, this rules out a conversion that breaks ties always down or always
    // up.
    EXPECT_EQ(dec("9007199254740995").toDouble(), 9007199254740996.0);
    EXPECT_EQ(dec("0.3333333333333333333333333333").toDouble(), 1.0 / 3.0);
}

TEST(DecimalConversion, ToInt64TruncatesTowardZero) {
    // The fraction is cut off before the range matters: 9223372036854775807.9 is above the largest
    // int64, yet converts because its whole part fits. The same holds for the minimum.
    const struct {
        const char* text;
        std::int64_t expected;
    } cases[] = {
        {"12.9", 12},
        {"-12.9", -12},
        {"-0.9", 0},
        {"9223372036854775807.9", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808.9", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dec(c.text).toInt64(), c.expected) << c.text;
    // The minimum has magnitude 2^63, which a signed 64-bit integer cannot hold as a positive
    // number, so both directions of the conversion need care with the sign.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).toInt64(),
              std::numeric_limits<std::int64_t>::min());
    // The first two values are one past each end of the int64 range; the third is the largest
    // Decimal.
    for (const char* outside :
         {"9223372036854775808", "-9223372036854775809", "79228162514264337593543950335"})
        EXPECT_EQ(errorOf([&] { dec(outside).toInt64(); }), DecimalError::Kind::Overflow) << outside;
}

TEST(DecimalText, ParseAcceptsPlainNumbersOnly) {
    // Rounding happens once, on the full text: 2.50001 units of the last place go to 3, although
    // 2.50 goes to 2. If rounding up reaches 2^96, one more digit is dropped when there is a
    // decimal to give up, so 7.92281625142643375935439503355 ends in ...034. Without a decimal
    // left the text is rejected: ...335.5 ties to the even ...336, which is 2^96, while
    // ...335.4999 rounds down and fits.
    const struct {
        const char* text;
        const char* expected; // nullptr: not a number or out of range
    } cases[] = {
        // plain forms; the written scale is kept
        {"0", "0"},
        {"  12.50 ", "12.50"},
        {"\t-3\r\n", "-3"},
        {"+7", "7"},
        {"-0", "0"},
        {"-0.00", "0.00"},
        {"00012", "12"},
        {"1.", "1"},
        {".5", "0.5"},
        {"-.5", "-0.5"},
        // exponents
        {"1e3", "1000"},
        {"1.5E-3", "0.0015"},
        {"1.50e1", "15.0"},
        {"150e-2", "1.50"},
        {"1e+28", "10000000000000000000000000000"},
        {"0e999", "0"},
        {"0e-999", "0.0000000000000000000000000000"},
        {"1e-999", "0.0000000000000000000000000000"},
        {"-1e-99999999999999999999999", "0.0000000000000000000000000000"},
        // the extremes
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"-7.9228162514264337593543950335", "-7.9228162514264337593543950335"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {"79228162514264337593543950335.4999", "79228162514264337593543950335"},
        // more digits than fit: rounded half to even
        {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000250", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000250001", "0.0000000000000000000000000003"},
        {"1.00000000000000000000000000005", "1.0000000000000000000000000000"},
        {"1.00000000000000000000000000015", "1.0000000000000000000000000002"},
        {"1234567890123456789012345678.9012345", "1234567890123456789012345678.9"},
        {"7.92281625142643375935439503355", "7.922816251426433759354395034"},
        // not numbers
        {"", nullptr},
        {"   ", nullptr},
        {"-", nullptr},
        {"+", nullptr},
        {".", nullptr},
        {"-.", nullptr},
        {"e5", nullptr},
        {".e5", nullptr},
        {"1e", nullptr},
        {"1e+", nullptr},
        {"1e-", nullptr},
        {"1e5.5", nullptr},
        {"1..2", nullptr},
        {"1.2.3", nullptr},
        {"--1", nullptr},
        {"+-1", nullptr},
        {"- 1", nullptr},
        {"1 2", nullptr},
        {"1,000", nullptr},
        {"0x10", nullptr},
        {"12a", nullptr},
        {"inf", nullptr},
        {"nan", nullptr},
        // out of range
        {"79228162514264337593543950335.5", nullptr},
        {"79228162514264337593543950336", nullptr},
        {"-79228162514264337593543950336", nullptr},
        {"1e29", nullptr},
        {"12345678901234567890123456789012345", nullptr},
        {"1e99999999999999999999999", nullptr},
    };
    // The quotes in the messages keep the empty and blank inputs visible in a failure report.
    for (const auto& c : cases) {
        // Calls parse() directly and not through dec(), since here an empty result is an expected
        // outcome for many rows.
        const std::optional<Decimal> parsed = Decimal::parse(QString::fromLatin1(c.text));
        if (c.expected == nullptr)
            EXPECT_FALSE(parsed.has_value()) << '"' << c.text << '"';
        else
            EXPECT_EQ(parsed ? exactText(*parsed) : "(nothing)", c.expected) << '"' << c.text << '"';
    }
    // Digits outside ASCII are not numbers here.
    EXPECT_FALSE(Decimal::parse(u"１２").has_value());
}

TEST(DecimalText, ToStringIsShortestPlainForm) {
    // Zeros are dropped only after the decimal point: 1250 with scale 2 prints "12.5", but 1000
    // with scale 0 stays "1000". The last two rows use mantissas above the signed 64-bit maximum,
    // so the digits cannot be produced through an int64.
    const struct {
        UInt128 mantissa;
        int scale;
        bool negative;
        const char* expected;
    } cases[] = {
        {0, 5, false, "0"},
        {1250, 2, false, "12.5"},
        {100, 2, false, "1"},
        {1000, 0, false, "1000"},
        {5, 3, false, "0.005"},
        {5, 3, true, "-0.005"},
        {1, 28, false, "0.0000000000000000000000000001"},
        {kMax, 28, false, "7.9228162514264337593543950335"},
        {kMax, 0, true, "-79228162514264337593543950335"},
        {UInt128{10'000'000'000'000'000'000ULL}, 0, false, "10000000000000000000"},
        {UInt128{10'000'000'000'000'000'000ULL} + 5, 19, false, "1.0000000000000000005"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::fromParts(c.mantissa, c.scale, c.negative).toString().toStdString(), c.expected);
}

// The scale of a result, not only its value: sums and products keep their exact scale, an exact
// quotient takes the smallest scale from the operands' on, anything else the most digits that fit.
TEST(DecimalArithmetic, ResultsKeepThePlatformScale) {
    // Ties go to the even mantissa: ...334 + 0.5 stays ...334, and ...333 + 0.5 also becomes
    // ...334. For quotients, 1.00 / 4 starts at scale 2 and gives 0.25, while 1.000 / 4 starts at
    // 3 and gives 0.250. Inexact quotients stop at scale 28 or at the mantissa limit: 100 / 3 has
    // 29 digits, but 1000 / 12 has 28, because 29 digits starting with 83 would exceed 2^96 - 1.
    // They keep trailing zeros, as in 0.125 / 83.33...
    const struct {
        const char* a;
        char op;
        const char* b;
        const char* expected;
    } cases[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"1.1", '-', "1.10", "0.00"},
        {"-0.5", '+', "0.5", "0.0"},
        {"5", '-', "7.5", "-2.5"},
        {"79228162514264337593543950335", '+', "0.49", "79228162514264337593543950335"},
        {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334"},
        {"79228162514264337593543950333", '+', "0.5", "79228162514264337593543950334"},
        {"1.50", '*', "2", "3.00"},
        {"-2.50", '*', "-4", "10.00"},
        {"-2.50", '*', "0", "0.00"},
        {"0.0000000000000000000000000001", '*', "0.1", "0.0000000000000000000000000000"},
        {"0.0000000000000000000000000003", '*', "0.5", "0.0000000000000000000000000002"},
        {"79228162514264337593543950335", '*', "0.5", "39614081257132168796771975168"},
        {"79228162514264337593543950333", '*', "0.5", "39614081257132168796771975166"},
        // rounding up into 2^96 costs one more digit
        {"7.9228162514264337593543950335", '*', "1.0000000000000000000000000001",
         "7.922816251426433759354395034"},
        {"3.9614081257132168796771975168", '/', "0.5", "7.922816251426433759354395034"},
        {"1", '/', "4", "0.25"},
        {"1.00", '/', "4", "0.25"},
        {"1.000", '/', "4", "0.250"},
        {"6.00", '/', "2", "3.00"},
        {"10", '/', "4", "2.5"},
        {"4", '/', "0.50", "8"},
        {"1", '/', "8", "0.125"},
        {"0", '/', "5", "0"},
        {"0.00", '/', "-5", "0.00"},
        {"123456789", '/', "12", "10288065.75"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"7", '/', "3", "2.3333333333333333333333333333"},
        {"100", '/', "3", "33.333333333333333333333333333"},
        {"1", '/', "7", "0.1428571428571428571428571429"},
        {"1000", '/', "12", "83.33333333333333333333333333"},
        {"1000000000", '/', "12", "83333333.33333333333333333333"},
        {"0.125", '/', "83.333333333333333333333333333", "0.0015000000000000000000000000"},
        {"0.0000000000000000000000000003", '/', "2", "0.0000000000000000000000000002"},
        {"79228162514264337593543950335", '/', "2", "39614081257132168796771975168"},
        {"79228162514264337593543950335", '/', "-1", "-79228162514264337593543950335"},
        {"1e10", '/', "0.000000000000000001", "10000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        const Decimal a = dec(c.a);
        const Decimal b = dec(c.b);
        Decimal result;
        switch (c.op) {
        case '+':
            result = a + b;
            break;
        case '-':
            result = a - b;
            break;
        case '*':
            result = a * b;
            break;
        // Division is the fallback, so a row with a new operator sign needs its own case above or
        // it would be divided.
        default:
            result = a / b;
            break;
        }
        // Compared as text, since == would let a wrong scale pass.
        EXPECT_EQ(exactText(result), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(DecimalArithmetic, OverflowAndDivisionByZeroThrow) {
    using Kind = DecimalError::Kind;
    const Decimal max = dec("79228162514264337593543950335");
    EXPECT_EQ(errorOf([&] { max + Decimal(1); }), Kind::Overflow);
    EXPECT_EQ(errorOf([&] { max + dec("0.5"); }), Kind::Overflow); // the tie rounds up to 2^96
    EXPECT_EQ(errorOf([&] { -max - Decimal(1); }), Kind::Overflow);
    // A product of about 8.7e28 has too many digits before the point, and dropping decimals cannot
    // help. Overflow is raised only when the whole part itself does not fit.
    EXPECT_EQ(errorOf([&] { max* dec("1.1"); }), Kind::Overflow);
    EXPECT_EQ(errorOf([&] { dec("1e28") * Decimal(10); }), Kind::Overflow);
    EXPECT_EQ(errorOf([&] { max / dec("0.9"); }), Kind::Overflow);
    EXPECT_EQ(errorOf([&] { max / dec("0.5"); }), Kind::Overflow);
    // This quotient is 1e29, ten times the largest power of ten that fits; the arithmetic table
    // has the matching row that just succeeds with 1e28.
    EXPECT_EQ(errorOf([&] { dec("1e11") / dec("0.000000000000000001"); }), Kind::Overflow);
    EXPECT_EQ(errorOf([&] { Decimal(1) / Decimal(0); }), Kind::DivideByZero);
    // A zero divisor is recognised whatever its scale, and a zero dividend makes no difference.
    EXPECT_EQ(errorOf([&] { Decimal(0) / dec("0.000"); }), Kind::DivideByZero);
    // A compound assignment that throws must leave its left operand as it was, so the old value 5
    // is checked after the failed division.
    Decimal kept = Decimal(5);
    EXPECT_TRUE(errorOf([&] { kept /= Decimal(0); }).has_value());
    EXPECT_EQ(kept, Decimal(5));
}

// Zero can come from a given sign flag, negation, cancelling, a zero factor, truncation or
// rounding, and in none of these cases may the minus sign survive. Otherwise exactText() would
// print "-0".
TEST(DecimalArithmetic, ZeroIsNeverNegative) {
    EXPECT_FALSE(Decimal::fromParts(0, 3, true).isNegative());
    EXPECT_EQ(Decimal::fromParts(0, 3, true), Decimal(0));
    EXPECT_FALSE((-Decimal(0)).isNegative());
    EXPECT_FALSE((Decimal(-1) + Decimal(1)).isNegative());
    EXPECT_FALSE((Decimal(-3) * Decimal(0)).isNegative());
    EXPECT_FALSE((dec("-0.4")).truncated().isNegative());
    // The exact product is -1e-29, below the smallest step of 1e-28, so it rounds to zero.
    EXPECT_EQ(dec("-0.0000000000000000000000000001") * dec("0.1"), Decimal(0));
    EXPECT_EQ(Decimal(0).sign(), 0);
}

TEST(DecimalArithmetic, ComparisonIgnoresScale) {
    EXPECT_EQ(dec("1.0"), Decimal(1));
    EXPECT_EQ(dec("-2.500"), dec("-2.5"));
    EXPECT_NE(dec("0.1"), dec("0.01"));
    // Ascending, with the widest scale gaps the type allows.
    const char* ascending[] = {"-79228162514264337593543950335",
                               "-1",
                               "-0.0000000000000000000000000001",
                               "0",
                               "0.0000000000000000000000000001",
                               "7.9228162514264337593543950335",
                               "10",
                               "79228162514264337593543950334",
                               "79228162514264337593543950335"};
    // Each neighbouring pair is checked in both directions. Raw mantissas cannot decide the order:
    // 7.9228162514264337593543950335 has a far larger mantissa than 10. Bringing 10 to scale 28
    // would take a mantissa of 1e29, which is over the 96-bit limit, so the comparison needs wider
    // intermediate room.
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(dec(ascending[i]), dec(ascending[i + 1])) << ascending[i] << " < " << ascending[i + 1];
        EXPECT_GT(dec(ascending[i + 1]), dec(ascending[i]));
    }
}

TEST(DecimalRounding, FixIntAndRoundHalfAwayFromZero) {
    // Truncating and flooring differ only for negative values with a fraction: -2.5 gives -2 and
    // -3, but -3.00 gives -3 for both. Rounding never adds decimals, so 12.34 at 5 places keeps
    // scale 2. Negative places round to tens, hundreds and so on: at -5 the unit is 100000, so
    // 49999 falls to 0 and 50000 goes up.
    const struct {
        const char* value;
        const char* truncated;
        const char* floored;
        int places;
        const char* rounded;
    } cases[] = {
        {"2.5", "2", "2", 0, "3"},
        {"-2.5", "-2", "-3", 0, "-3"},
        {"-0.4", "0", "-1", 0, "0"},
        {"3.49", "3", "3", 0, "3"},
        {"-3.00", "-3", "-3", 1, "-3.0"},
        {"7", "7", "7", 0, "7"},
        {"1.005", "1", "1", 2, "1.01"},
        {"-1.005", "-1", "-2", 2, "-1.01"},
        {"1.0049999", "1", "1", 2, "1.00"},
        {"1.996", "1", "1", 2, "2.00"},
        {"0.0015", "0", "0", 3, "0.002"},
        {"12.34", "12", "12", 5, "12.34"},
        {"1234.5", "1234", "1234", -1, "1230"},
        {"1235", "1235", "1235", -1, "1240"},
        {"-1235", "-1235", "-1235", -1, "-1240"},
        {"49999", "49999", "49999", -5, "0"},
        {"50000", "50000", "50000", -5, "100000"},
        {"7.9228162514264337593543950335", "7", "7", 27, "7.922816251426433759354395034"},
        {"-79228162514264337593543950335", "-79228162514264337593543950335", "-79228162514264337593543950335",
         0, "-79228162514264337593543950335"},
    };
    for (const auto& c : cases) {
        const Decimal value = dec(c.value);
        EXPECT_EQ(exactText(value.truncated()), c.truncated) << c.value;
        EXPECT_EQ(exactText(value.floored()), c.floored) << c.value;
        EXPECT_EQ(exactText(value.roundedHalfAwayFromZero(c.places)), c.rounded)
            << c.value << " at " << c.places;
    }
    // The unit of 10^40 is too large for the type, but no power has to be represented: the value
    // is less than half a unit, so the result is simply 0.
    EXPECT_EQ(exactText(dec("79228162514264337593543950335").roundedHalfAwayFromZero(-40)), "0");
    // Rounding to tens turns ...335 into ...340, which is above the largest mantissa, and there
    // are no decimals to give up.
    EXPECT_EQ(errorOf([] { dec("79228162514264337593543950335").roundedHalfAwayFromZero(-1); }),
              DecimalError::Kind::Overflow);
}

TEST(DecimalRounding, NormalizedAbsAndPowersOfTen) {
    EXPECT_EQ(exactText(dec("1.2300").normalized()), "1.23");
    // Zeros before the point stay, because they belong to the value and a scale cannot go below 0.
    EXPECT_EQ(exactText(dec("-100").normalized()), "-100");
    EXPECT_EQ(exactText(dec("0.000").normalized()), "0");
    EXPECT_EQ(exactText(dec("2.000000000000000000000000000").normalized()), "2");
    EXPECT_EQ(exactText(dec("-2.50").abs()), "2.50");

    // An independent reference for pow10(), built by repeated multiplication.
    Decimal power(1);
    for (int exponent = 0; exponent <= Decimal::MaxScale; ++exponent) {
        EXPECT_EQ(exactText(Decimal::pow10(exponent)), exactText(power)) << exponent;
        // Even at exponent 28 this holds without rounding: the product is mantissa 1e28 with scale
        // 28, which fits and equals 1.
        EXPECT_EQ(Decimal::pow10(-exponent) * Decimal::pow10(exponent), Decimal(1)) << exponent;
        // Stops before the last multiplication, since 1e28 * 10 would throw Overflow and end the
        // test.
        if (exponent < Decimal::MaxScale)
            power *= Decimal(10);
    }
    EXPECT_EQ(exactText(Decimal::pow10(-28)), "0.0000000000000000000000000001");
    EXPECT_EQ(errorOf([] { Decimal::pow10(29); }), DecimalError::Kind::Overflow);
}

TEST(DecimalParts, FromPartsChecksItsInput) {
    EXPECT_EQ(exactText(Decimal::fromParts(kMax, 28, true)), "-7.9228162514264337593543950335");
    // The mantissa parameter is wider than the allowed 96 bits, so 2^96 arrives intact and must be
    // refused rather than cut. A mantissa that is too large is an Overflow, whereas a scale
    // outside 0 to 28 is a Conversion error.
    EXPECT_EQ(errorOf([] { Decimal::fromParts(kMax + 1, 0, false); }), DecimalError::Kind::Overflow);
    EXPECT_EQ(errorOf([] { Decimal::fromParts(1, 29, false); }), DecimalError::Kind::Conversion);
    EXPECT_EQ(errorOf([] { Decimal::fromParts(1, -1, false); }), DecimalError::Kind::Conversion);
    EXPECT_EQ(exactText(Decimal(std::numeric_limits<std::int64_t>::min())), "-9223372036854775808");
}

} // namespace
