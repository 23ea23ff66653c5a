/*
 * Checks trade code and slot conversion, decimal rounding, number reading and yen unit conversion
 * against tables of worked cases. Decimals are built from text by dec, so no binary fraction slips
 * into an expectation. The two quotient tests have no fixed results: each divides and rounds in
 * separate steps and holds the combined function to that answer, first on chosen edges, then on
 * 20,000 random pairs. The tests share no state, so their order does not matter.
 */
#include "model/amount_units.h"
#include "model/numeric.h"
#include "model/trade_slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

using namespace nv;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid decimal; use it for
// literals only.
Decimal dec(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

} // namespace

TEST(TradeSlots, CodesAndSlotsConvertBothWays) {
    struct Case {
        std::int16_t code;
        std::int16_t slot;
    };
    // The codes 20, 130 and 280 fit slot = code / 10 - 1, as in 130 / 10 - 1 = 12; 11, 51 and 111
    // do not and take slots 28 to 30 after them.
    const Case cases[] = {{20, 1}, {280, 27}, {11, 28}, {51, 29}, {111, 30}, {130, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(GyosyuIndexFromCode(c.code), c.slot) << c.code;
        EXPECT_EQ(GyosyuCodeFromIndex(c.slot), c.code) << c.slot;
    }
    // Slot 0 is both the slot of code 10 and the answer for an unknown code such as 999, so a
    // caller cannot tell the two apart by the slot alone.
    EXPECT_EQ(GyosyuIndexFromCode(10), 0);
    EXPECT_EQ(GyosyuIndexFromCode(999), 0);
    EXPECT_EQ(GyosyuIndexFromCode(0), 0);
    EXPECT_EQ(GyosyuCodeFromIndex(0), 10);
    EXPECT_EQ(GyosyuCodeFromIndex(31), 0);
    EXPECT_EQ(GyosyuCodeFromIndex(32), 0);
    EXPECT_EQ(GyosyuCodeFromIndex(-1), 0);
    EXPECT_EQ(GyosyuCodeText(10), QStringLiteral("010"));
    EXPECT_EQ(GyosyuCodeText(51), QStringLiteral("051"));
    EXPECT_EQ(GyosyuName(28), QStringLiteral("ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ"));
    // Slot 32 has a name although it has no code: the reverse lookup above gives 0 for it.
    EXPECT_EQ(GyosyuName(32), QStringLiteral("合計"));
    EXPECT_EQ(GyosyuParentSlot(30), 10);
}

TEST(Rounding, HalfAwayFromZeroUpAndSignificant) {
    struct Case {
        const char* name;
        Decimal (*round)(const Decimal&, int);
        const char* value;
        // The decimal place that is rounded away, so position - 1 decimals stay: 1.2345 at 4 gives
        // 1.235, 2.5 at 1 gives 3. Zero rounds to tens and -1 to hundreds, as 1250 becomes 1300.
        // For RoundSignificant it counts digits from the left instead: 56789 at 2 gives 60000.
        int position;
        const char* expected;
    };
    // RoundUp moves away from zero on any remainder, so -1.01 becomes -2. RoundSignificant looks
    // only at the one digit, so 1449 gives 1000, and the cases below 100 or below zero give 0.
    const Case cases[] = {
        {"half", RoundHalf, "2.5", 1, "3"},
        {"half", RoundHalf, "-2.5", 1, "-3"},
        {"half", RoundHalf, "1.2345", 4, "1.235"},
        {"half", RoundHalf, "0", 1, "0"},
        {"half", RoundHalf, "2.675", 3, "2.68"},
        {"half", RoundHalf, "1234", 0, "1230"},
        {"half", RoundHalf, "1250", -1, "1300"},
        {"half", RoundHalf, "-1249.9", -1, "-1200"},
        {"half", RoundHalf, "0.0005", 4, "0.001"},
        {"up", RoundUp, "1.01", 1, "2"},
        {"up", RoundUp, "-1.01", 1, "-2"},
        {"up", RoundUp, "3", 1, "3"},
        {"up", RoundUp, "0", 1, "0"},
        {"up", RoundUp, "1.231", 3, "1.24"},
        {"up", RoundUp, "1201", 0, "1210"},
        {"sig", RoundSignificant, "56789", 2, "60000"},
        {"sig", RoundSignificant, "1449", 2, "1000"},
        {"sig", RoundSignificant, "95", 2, "0"},
        {"sig", RoundSignificant, "99", 2, "0"},
        {"sig", RoundSignificant, "150", 2, "200"},
        {"sig", RoundSignificant, "-500", 2, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.round(dec(c.value), c.position), dec(c.expected)) << c.name << ' ' << c.value;
}

// The rounded quotient must be the very decimal RoundHalf(a / b) gives, scale included: on random
// amounts and indicator-like ratios, on quotients that fall exactly on a half or end within the
// rounding position, and on divisors and quotients beyond the whole-number shortcut.
TEST(Rounding, TheRoundedQuotientIsTheRoundedDecimalQuotient) {
    const auto same = [](const Decimal& a, const Decimal& b, int position) {
        const Decimal expected = RoundHalf(a / b, position);
        const Decimal got = RoundHalfQuotient(a, b, position);
        // Comparing the parts is stricter than comparing values: 1 and 1.0 are equal numbers but
        // differ in mantissa and scale.
        return got.mantissa() == expected.mantissa() && got.scale() == expected.scale() &&
               got.isNegative() == expected.isNegative();
    };
    struct Case {
        const char* a;
        const char* b;
    };
    // 1 / 8 is 0.125, an exact half at position 3, and -2469 / 2000 is -1.2345, one at position 4.
    const Case edges[] = {
        {"1", "8"},         {"-1", "8"},         {"3", "4"},
        {"1", "3"},         {"2", "3"},          {"0", "7"},
        {"5.0", "2"},       {"100", "3"},        {"12345", "0.5"},
        {"1", "0.0003"},    {"123.4567", "1"},   {"1", "16"},
        {"-2469", "2000"},  {"7", "20000"},      {"99999999", "7"},
        {"1", "999999999"}, {"1", "1000000000"}, {"123456789012", "7"},
        {"1e15", "3"},      {"1", "12.0000"},    {"0.00005", "1"},
        {"4.5", "9"},       {"2.0001", "0.002"}, {"1", "-6"},
    };
    for (int position = 1; position <= 6; ++position) {
        for (const Case& c : edges)
            EXPECT_TRUE(same(dec(c.a), dec(c.b), position)) << c.a << " / " << c.b << " at " << position;
    }
    std::mt19937_64 random(1214);
    const auto between = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    for (int k = 0; k < 20000; ++k) {
        // Drawing the exponent first makes small and large amounts equally likely; a plain draw up
        // to 2^50 would hardly ever give a small one.
        const std::int64_t reach = std::int64_t{1} << between(0, 50);
        const std::int64_t a = between(-reach, reach);
        // The two bounds are shifted separately, so the range is often lopsided: a reach of 8 with
        // shifts 1 and 3 gives -4 to 1. It always contains 0, which must be replaced before
        // dividing.
        std::int64_t b = between(-(reach >> between(0, 20)), reach >> between(0, 20));
        if (b == 0)
            b = 1;
        const Decimal da =
            Decimal::fromParts(static_cast<UInt128>(a < 0 ? -a : a), static_cast<int>(between(0, 5)), a < 0);
        const Decimal db =
            Decimal::fromParts(static_cast<UInt128>(b < 0 ? -b : b), static_cast<int>(between(0, 5)), b < 0);
        const int position = static_cast<int>(between(1, 5));
        ASSERT_TRUE(same(da, db, position))
            << da.toString().toStdString() << " / " << db.toString().toStdString() << " at " << position;
    }
}

// The same for a quotient over a monthly figure (a yearly one / 12), whose own rounding decides at
// an exact half: 1 / (16000 / 12) is 0.00075 exactly, but the twelfth 1333.33... is rounded down,
// so the decimal quotient lies just above the half.
TEST(Rounding, TheRoundedQuotientOverATwelfthIsTheRoundedDecimalQuotient) {
    const auto same = [](const Decimal& a, const Decimal& whole, int position) {
        // The twelfth has to be rounded here, before the second division. Working out 12 * a /
        // whole in one step could land on the other side of a half.
        const Decimal twelfth = whole / Decimal(12);
        const Decimal expected = RoundHalf(a / twelfth, position);
        const Decimal got = RoundHalfTwelfthQuotient(a, whole, position);
        return got.mantissa() == expected.mantissa() && got.scale() == expected.scale() &&
               got.isNegative() == expected.isNegative();
    };
    struct Case {
        const char* a;
        const char* whole;
    };
    const Case edges[] = {
        {"1", "16000"},
        {"-1", "16000"},
        {"1", "32000"},
        {"5", "8"},
        {"1", "24"},
        {"7", "36"},
        {"0", "12"},
        {"1", "7"},
        {"2", "3"},
        {"123456", "999"},
        {"1", "999999999"},
        {"12.5", "100"},
        {"1", "1000000000"},
        {"1e15", "7"},
        {"3", "2.5"},
        // Quotients of 2^64 and more, which must not pass for small ones.
        {"1076060070966392", "7"},
        {"9007199254740991", "1"},
        {"-9007199254740991", "3"},
    };
    // At position 5 four decimals are kept, so 1076060070966392 * 12 / 7 counts about
    // 18446744073709577143 ten-thousandths, just over 2^64; cut to 64 bits it would look like
    // 25527.
    for (int position = 1; position <= 6; ++position) {
        for (const Case& c : edges)
            EXPECT_TRUE(same(dec(c.a), dec(c.whole), position))
                << c.a << " / (" << c.whole << " / 12) at " << position;
    }
    std::mt19937_64 random(20261214);
    const auto between = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    for (int k = 0; k < 20000; ++k) {
        // The lower bound of 1 keeps the divisor above zero, so no replacement is needed here.
        const std::int64_t whole = between(1, std::int64_t{1} << between(1, 31));
        const std::int64_t reach = std::int64_t{1} << between(0, 40);
        const std::int64_t a = between(-reach, reach);
        const int position = static_cast<int>(between(1, 5));
        ASSERT_TRUE(same(Decimal(a), Decimal(whole), position))
            << a << " / (" << whole << " / 12) at " << position;
    }
}

TEST(Rounding, TaggedFormsConvertFirstAndYieldEmptyOnFailure) {
    // The double nearest 2.675 lies slightly below it, so the conversion must yield the short
    // decimal 2.675; the exact binary value would round to 2.67.
    EXPECT_EQ(RoundHalf(Tagged(2.675), 3), Tagged(dec("2.68")));
    EXPECT_EQ(RoundHalf(Tagged(QStringLiteral("1,234.5")), 1), Tagged(dec("1235")));
    EXPECT_TRUE(RoundHalf(Tagged(QStringLiteral("abc")), 1).isEmpty());
    EXPECT_EQ(RoundUp(Tagged(1.01), 1), Tagged(2.0));
    EXPECT_EQ(RoundUp(Tagged(-1.01), 1), Tagged(-2.0));
}

TEST(NumericText, AcceptsWhatAUserTypesAndYieldsZeroForTheRest) {
    struct Case {
        const char* text;
        double expected;
    };
    // A text counts as a whole or not at all: 12a gives 0, not 12. Commas may group digits but not
    // lead.
    const Case cases[] = {
        {"1,234", 1234},   {" 12 ", 12}, {"-5", -5}, {"+5.5", 5.5}, {"1e3", 1000},
        {"1.5E-2", 0.015}, {".5", 0.5},  {"5.", 5},  {"", 0},       {"abc", 0},
        {"12a", 0},        {",12", 0},   {"-", 0},   {"1e", 0},     {"1,234,567.25", 1234567.25},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NumText(QString::fromLatin1(c.text)), c.expected) << c.text;
    EXPECT_DOUBLE_EQ(NumVar(Tagged()), 0);
    EXPECT_DOUBLE_EQ(NumVar(Tagged::null()), 0);
    EXPECT_DOUBLE_EQ(NumVar(Tagged(std::int16_t{7})), 7);
    EXPECT_DOUBLE_EQ(NumVar(Tagged(QStringLiteral("x"))), 0);
    EXPECT_EQ(NumDec(Tagged(QStringLiteral("1,000"))), Decimal(1000));
    // 7.2F widened to double is about 7.1999998, so a float must be converted at its own
    // precision.
    EXPECT_EQ(NumDec(Tagged(7.2F)), dec("7.2"));
}

TEST(AmountUnits, ConvertByYenMode) {
    // Modes 0 and 1 drop the fraction, while mode 2 multiplies by 1000 and so keeps the .9 as 900.
    EXPECT_EQ(AmountToDisplay(Tagged(7.9), 0), Tagged(Decimal(7)));
    EXPECT_EQ(AmountToDisplay(Tagged(7.9), 1), Tagged(Decimal(7)));
    EXPECT_EQ(AmountToDisplay(Tagged(7.9), 2).toDecimal(), Decimal(7900));
    EXPECT_EQ(AmountToDisplay(Tagged(QStringLiteral("x")), 2).toDecimal(), Decimal(0));
    // Modes 1 and 2 both divide input by 1000, but only mode 2 multiplies back for display.
    EXPECT_EQ(InputToAmount(Tagged(std::int32_t{1500}), 1).toDecimal(), dec("1.5"));
    EXPECT_EQ(InputToAmount(Tagged(std::int32_t{1}), 2).toDecimal(), dec("0.001"));
    EXPECT_EQ(InputToAmount(Tagged(std::int32_t{1500}), 0).toDecimal(), Decimal(1500));
    EXPECT_EQ(InputToAmount(Tagged(QStringLiteral("x")), 1).toDecimal(), Decimal(0));
}
