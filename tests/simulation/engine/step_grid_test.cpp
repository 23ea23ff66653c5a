/*
 * Checks two functions for limits that move in fixed steps. SnapToStep moves a typed target to the
 * nearest point of the grid base + k x step, subject to a lower bound of 0 and an upper limit.
 * AutoStep derives such a step from an amount and a divisor. Both are tried with tables of decimal
 * texts, and bestEffort turns a failing call into false.
 */
#include "simulation/engine/step_grid.h"

#include "model/best_effort.h"

#include <gtest/gtest.h>

using namespace nv;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid number.
Decimal dec(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

struct SnapCase {
    const char* target;
    const char* base;
    const char* step;
    const char* limit;
    const char* expected;
    const char* why;
};

// With base 500 and step 300 the points near 0 are -100 and 200. -100 is nearer, but a base of 0
// or more may not give a negative result, so 200 is expected.
TEST(SnapToStepTest, PutsTheTargetOnTheRowsGrid) {
    const SnapCase cases[] = {
        {"0", "500", "300", "999999999", "200", "the lower point -100 is moved up one step"},
        {"0", "600", "300", "999999999", "0", "0 lies on the grid"},
        {"650", "500", "300", "999999999", "500", "exactly half-way goes toward the base"},
        {"651", "500", "300", "999999999", "800", "past half-way goes away from the base"},
        {"999999999", "0", "1000", "999999999", "999999000", "the upper point exceeds the limit"},
        {"999999999", "500", "1000", "999999999", "999999500", "the nearer point below"},
        {"350", "500", "300", "999999999", "500", "below the base, half-way goes up to the base"},
        {"349", "500", "300", "999999999", "200", "below the base, past half-way goes down"},
        {"12345", "12345", "1000", "999999999", "12345", "the base itself"},
        {"0", "12345", "1000", "999999999", "345", "the discounted-notes example"},
        {"7000", "10000", "300", "99999999999", "7000", "the completed-amount slot's lower limit"},
        {"13000", "10000", "300", "99999999999", "13000", "the completed-amount slot's upper limit"},
        {"123.4", "100", "10", "999999999", "120", "a target with a fraction"},
        {"-250", "-100", "100", "999999999", "-200", "a base below 0 may give a result below 0"},
        {"5000", "100", "0", "999999999", "100", "no step: the base"},
        {"-99999", "7", "0", "1", "7", "no step: the base whatever the target and the limit"},
    };
    for (const SnapCase& c : cases)
        EXPECT_EQ(SnapToStep(dec(c.target), dec(c.base), dec(c.step), dec(c.limit)), dec(c.expected))
            << c.target << " on " << c.base << " + k x " << c.step << ": " << c.why;
}

TEST(SnapToStepTest, TaggedArgumentsAreTakenAsNumbersAndATextFailsTheStep) {
    // Text, integer, double and Decimal arguments are mixed on purpose: the result must match the
    // plain 651 case above.
    EXPECT_EQ(
        SnapToStep(Tagged(QStringLiteral("651")), Tagged(500), Tagged(300.0), Tagged(Decimal(999999999))),
        Tagged(dec("800")));
    // An empty target counts as 0, which is on the grid: 600 - 2 x 300.
    EXPECT_EQ(SnapToStep(Tagged(), Tagged(600), Tagged(300), Tagged(Limit9Digits)), Tagged(Decimal()));
    EXPECT_FALSE(
        bestEffort([] { SnapToStep(Tagged(QStringLiteral("abc")), Tagged(1), Tagged(1), Tagged(1)); }));
}

// The amount is divided by the option and rounded to one leading digit: 567,890 / 10 = 56,789
// gives 60,000. A quotient below 100 gives 0, meaning no step.
TEST(AutoStepTest, OneLeadingDigitOfTheRangeCutByTheOption) {
    const struct {
        const char* amount;
        int fineness;
        const char* expected;
    } cases[] = {
        {"567890", 10, "60000"}, // 56,789 keeps one digit
        {"1490", 10, "100"},     // 149
        {"1500", 10, "200"},     // 150 rounds half away from zero
        {"12345", 10, "1000"},   // 1,234.5
        {"45000", 10, "5000"},   // 4,500: the debt-forgiveness example
        {"800", 10, "0"},        // 80 has fewer than three digits: no step
        {"999", 10, "0"},        // 99.9
        {"1000", 10, "100"},     // 100 is the smallest amount with a step
        {"-50000", 10, "0"},     // a negative range has no step
        {"3000", 5, "600"},      // a coarser option
        {"20000", 10, "2000"},   // the capital-increase example
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoStep(dec(c.amount), c.fineness), dec(c.expected)) << c.amount << " / " << c.fineness;
    // A divisor of 0 must fail the call rather than return a step.
    EXPECT_FALSE(bestEffort([] { AutoStep(Decimal(5000), 0); }));
}

} // namespace
