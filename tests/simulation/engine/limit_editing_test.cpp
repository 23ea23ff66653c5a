/*
 * Checks what happens to a limit or step that the user types or changes with the plus and minus
 * buttons, and how amounts and score changes are written in the result grids. Typed limits are
 * pulled onto the grid of steps counted from the current value, not from zero. The functions that
 * write into a Tagged value are also checked for leaving it alone when nothing changes.
 */
#include "simulation/engine/limit_editing.h"

#include "simulation/engine/result_format.h"
#include "simulation/engine/step_grid.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

TEST(LimitEditingTest, TypedLimitsSnapToTheStepGridOfTheCurrentValue) {
    struct Case {
        const char* text;
        std::int64_t current, step;
        std::optional<std::int64_t> expected;
    };
    // The distance from the current value is counted in steps. 1,234 is 2.34 steps above 1,000 and
    // becomes 1,200; with current 3,000 and step 500 it is 3.53 steps below, so four steps down
    // give 1,000.
    const Case cases[] = {
        {"1234", 1000, 100, 1200},  {"1250", 1000, 100, 1200}, // a tie goes towards the current value
        {"1251", 1000, 100, 1300},  {"1000", 1000, 100, 1000},
        {"1,234", 1000, 100, 1200}, {"", 1000, 100, 0},     // empty counts as 0
        {"12a", 1000, 100, {}},     {"1e3", 1000, 100, {}}, // not a number: refused
        {"1234", 3000, 500, 1000},  {"1400", 3000, 500, 1500},
        {"0", 200, 300, 200}, // the nearest grid point, -100, is below 0: one step up
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const std::optional<Decimal> v =
            TypedLimit(QString::fromUtf8(k.text), Decimal(k.current), Decimal(k.step), Limit12Digits);
        // Presence is compared first, so that a refused text is never dereferenced, neither here
        // nor in the expected value.
        ASSERT_EQ(v.has_value(), k.expected.has_value());
        if (v) {
            EXPECT_EQ(*v, Decimal(*k.expected));
        }
    }
}

TEST(LimitEditingTest, ASnapAboveTheRowMaximumTakesOneStepBack) {
    // Current 9,999,999,900, step 300: 9,999,999,999 is nearest 10,000,000,200, past the maximum.
    const std::optional<Decimal> v = TypedLimit(
        QStringLiteral("9999999999"), Decimal(std::int64_t{9'999'999'900}), Decimal(300), Limit10Digits);
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, Decimal(std::int64_t{9'999'999'900}));
}

TEST(LimitEditingTest, PlusAndMinusStopAtZeroAndTheMaximum) {
    EXPECT_EQ(SteppedLimit(Decimal(500), Decimal(100), 1, Limit9Digits), Decimal(600));
    // A step that would cross a bound is refused as a whole, not shortened: 50 stays 50 and does
    // not become 0, and 999,999,950 does not move up to the maximum.
    EXPECT_EQ(SteppedLimit(Decimal(50), Decimal(100), -1, Limit9Digits), Decimal(50));
    EXPECT_EQ(SteppedLimit(Decimal(999'999'950), Decimal(100), 1, Limit9Digits), Decimal(999'999'950));
    Tagged limit;
    StepLimit(limit, Tagged(), 1, Limit9Digits); // empty step counts as 0: no change, no write
    EXPECT_TRUE(limit.isEmpty());
}

TEST(LimitEditingTest, TheStepBoxTakesTheAbsoluteValueAndReportsAChangeOnlyWhenItDiffers) {
    EXPECT_EQ(ValidatedStep(QStringLiteral("abc")), Decimal());
    EXPECT_EQ(ValidatedStep(QStringLiteral("-1,500")), Decimal(1500));
    Tagged step(Decimal(500));
    // The return value tells the caller whether the amount differs from the stored one. Equal
    // input gives false, and so does a typed 0 over an empty step.
    EXPECT_FALSE(TakeStep(step, QStringLiteral("500")));
    EXPECT_TRUE(TakeStep(step, QStringLiteral("600")));
    EXPECT_EQ(step.toDecimal(), Decimal(600));
    Tagged empty;
    EXPECT_FALSE(TakeStep(empty, QStringLiteral("0"))); // empty already counts as 0
}

TEST(ResultFormatTest, GridFormatsCutToWholeNumbers) {
    EXPECT_EQ(FormatWholeAmount(Decimal(1234567)), QStringLiteral("1,234,567"));
    EXPECT_EQ(FormatWholeAmount(Decimal::fromParts(12349, 1, false)), QStringLiteral("1,234"));
    EXPECT_EQ(FormatWholeAmount(Decimal(-1234)), QStringLiteral("-1,234"));
    EXPECT_EQ(FormatAmountOrBlank(Decimal()), QString());
    EXPECT_EQ(FormatAmountOrBlank(Decimal(1000)), QStringLiteral("1,000"));
    EXPECT_EQ(FormatSignedAmount(Decimal(1500)), QStringLiteral("+1,500"));
    EXPECT_EQ(FormatSignedAmount(Decimal(-1500)), QStringLiteral("-1,500"));
    EXPECT_EQ(FormatSignedAmount(Decimal()), QStringLiteral("0"));
    // Amounts lose their fraction, so 1,234.9 shows as 1,234, but score changes are rounded with
    // halves going away from zero. Zero carries no sign in either format.
    EXPECT_EQ(FormatScoreChange(2.5), QStringLiteral("+3"));
    EXPECT_EQ(FormatScoreChange(-2.5), QStringLiteral("-3"));
    EXPECT_EQ(FormatScoreChange(0.0), QStringLiteral("0"));
}

} // namespace
} // namespace nv
