// The prepared lookups and the whole-number paths of the score engine give exactly what the rules
// give worked the long way: the qualification lookup, P near its halves, the averages and X1, and
// amounts read once per change.

#include "model/hyoten_loader.h"
#include "model/numeric.h"
#include "model/score_engine.h"
#include "model/shikaku_lookup.h"
#include "model/summary.h"

#include "model/score_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>

namespace nv {
namespace {

using test::Company;

TEST(ShikakuLookupTest, RowsOfACodeMergeAsTheCountingAppliesThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, float>> rows; // code and its points in slot 3
        std::int16_t code;
        int points; // -1: no row has the code
    };
    // The larger points win within a slot, so 201 with 2, 5 and 1 gives 5. Fractions go to the
    // nearest whole number before that, ties to even: 2.5 gives 2 and 2.6 gives 3.
    const Case cases[] = {
        {"one row", {{"113", 5}}, 113, 5},
        {"the larger points of two rows", {{"201", 2}, {"201", 5}, {"201", 1}}, 201, 5},
        {"a code read by its leading number", {{" 300x", 2}}, 300, 2},
        {"a code with a leading zero", {{"0120", 2}}, 120, 2},
        {"a fraction rounds half to even", {{"5", 2.5f}}, 5, 2},
        {"above a half rounds up", {{"5", 2.6f}}, 5, 3},
        {"points that do not fit a byte change nothing", {{"5", 300}, {"5", 1}}, 5, 1},
        {"negative points change nothing", {{"5", -5}}, 5, 0},
        {"no number changes nothing", {{"5", nan}, {"5", 2}}, 5, 2},
        {"a code beyond 16 bits matches no one", {{"70000", 5}}, 4464, -1}, // 70000 - 65536
        {"a fractional code matches no one", {{"12.5", 5}}, 12, -1},
        {"an unknown code", {{"113", 5}}, 114, -1},
    };
    for (const Case& k : cases) {
        ScoringTables tables;
        std::size_t r = 0;
        for (const auto& [code, points] : k.rows) {
            tables.ShikakuTable[r].Code = QString::fromLatin1(code);
            tables.ShikakuTable[r].Points[3] = points;
            ++r;
        }
        const ShikakuLookup lookup = BuildShikakuLookup(tables);
        const ShikakuLookup::Points* points = lookup.find(k.code);
        // A missing code and a code whose points were all rejected are different results: the
        // first has no entry, the second an entry with 0 points.
        if (k.points < 0) {
            EXPECT_EQ(points, nullptr) << k.what;
            continue;
        }
        ASSERT_NE(points, nullptr) << k.what;
        EXPECT_EQ((*points)[3], k.points) << k.what;
        EXPECT_EQ((*points)[4], 0) << k.what;
    }
}

TEST(ShikakuLookupTest, TheLoaderPreparesTheTablesOfItsEdition) {
    for (const int edition : {Tables2006, Tables2003}) {
        auto tables = std::make_unique<ScoringTables>();
        tables->UseTables2006 = edition;
        EXPECT_EQ(PreparedShikakuLookup(*tables), nullptr) << "tables never loaded";
        ASSERT_TRUE(LoadHyotenTables(*tables, test::GeneratedTablesFolder()));
        const ShikakuLookup* lookup = PreparedShikakuLookup(*tables);
        ASSERT_NE(lookup, nullptr);
        // Comparing with a lookup built anew from the loaded rows would expose one prepared before
        // the rows were filled in.
        EXPECT_EQ(*lookup, BuildShikakuLookup(*tables));
        EXPECT_EQ(lookup->rows, ShikakuTableRows(edition));

        // A switch of edition whose file could not be read leaves tables of the other edition:
        // their lookup is not used for this one.
        tables->UseTables2006 = edition == Tables2006 ? Tables2003 : Tables2006;
        EXPECT_EQ(PreparedShikakuLookup(*tables), nullptr);
    }
}

// P as the rules form it: the binary sum written with 15 significant digits, rounded half away
// from zero; 0 when it does not fit 16 bits.
int pTheLongWay(int x1, int x2, int y, int z, int w) {
    const double sum = 0.35 * x1 + 0.1 * x2 + 0.2 * y + 0.2 * z + 0.15 * w;
    char text[64];
    // One digit before the point and 14 after it make the 15 significant digits. A sum of
    // 368.49999999999994 becomes 3.68500000000000e+02 and rounds to 369; rounding the raw double
    // would give 368.
    std::snprintf(text, sizeof text, "%.14e", sum);
    // snprintf writes the decimal separator of the current C locale, which can be a comma; the
    // text to parse needs a point.
    for (char& c : text)
        if (c == ',')
            c = '.';
    const Decimal rounded = RoundHalf(*Decimal::parse(QString::fromLatin1(text)), 1);
    const std::int64_t p = rounded.toInt64();
    // An X1 of 100,000 alone sums to 35,000, above 32,767, so P is 0.
    return p >= INT16_MIN && p <= INT16_MAX ? static_cast<int>(p) : 0;
}

TEST(CalcPTest, AgreesWithTheFifteenDigitRuleNearEveryHalf) {
    std::mt19937 random(3);
    // The weights add up to 1, so scores within 3,000 of zero keep the sum in that range too, well
    // inside 16 bits; larger sums are tried after the loop.
    std::uniform_int_distribution<int> score(-3000, 3000);
    int halves = 0;
    for (int i = 0; i < 200000 && !HasFailure(); ++i) {
        const int x1 = score(random), x2 = score(random), y = score(random), z = score(random),
                  w = score(random);
        const double sum = 0.35 * x1 + 0.1 * x2 + 0.2 * y + 0.2 * z + 0.15 * w;
        // Exact sums are multiples of 0.05, so the tolerance catches true halves with their binary
        // error and no neighbour. About one sum in twenty is a half, some 10,000 of the 200,000.
        // Taking the floor works for negative sums as well: -2.5 - (-3) = 0.5.
        halves += std::abs(sum - std::floor(sum) - 0.5) < 1e-7;
        ASSERT_EQ(CalcP(x1, x2, y, z, w), pTheLongWay(x1, x2, y, z, w))
            << x1 << ' ' << x2 << ' ' << y << ' ' << z << ' ' << w;
    }
    EXPECT_GT(halves, 1000) << "the sweep must reach the halves";
    // Sums beyond 16 bits and beyond a million.
    for (const auto& [x1, w] : {std::pair{100000, 0}, std::pair{-100000, 0}, std::pair{3000000, 7}})
        EXPECT_EQ(CalcP(x1, 0, 0, 0, w), pTheLongWay(x1, 0, 0, 0, w)) << x1;
}

// The average of one trade worked the long way, in decimals, as the rules write it.
std::optional<Decimal> averageTheLongWay(const Company& c, int slot, const Decimal& increment) {
    const auto s = static_cast<std::size_t>(slot);
    const ShinsaData& shinsa = c.data->ShinsaRecord[0];
    // Modes 0, 1 and 2 round up, cut off and round half; another mode leaves the value as it is.
    const auto round = [](const Decimal& v, int mode) {
        return mode == 0 ? RoundUp(v, 1) : mode == 1 ? v.truncated() : mode == 2 ? RoundHalf(v, 1) : v;
    };
    const auto read = [](const Tagged& t) {
        return t.isText() ? Decimal::fromDouble(*LeadingNumber(t.asText())) : *t.toDecimal();
    };
    const Decimal k = *c.work->KojidakaAmount[s].toDecimal();
    const Decimal y1 = read(shinsa.Kojidaka(s, 1));
    // Here the two earlier years are averaged and rounded on their own first, and the result
    // counts twice. With 100 for the current amount, 101 and 102 before it, no increment and
    // cutting off both times, that is 101, then (100 + 202) / 3 cut to 100; without the first
    // rounding it would be 101.
    if (shinsa.X1Average == 2) {
        const Decimal before = round((y1 + read(shinsa.Kojidaka(s, 2))) / Decimal(2), c.options.Fraction[0]);
        return round((k + Decimal(2) * before + increment) / Decimal(3), c.options.Fraction[1]);
    }
    return round((k + increment + y1) / Decimal(2), c.options.Fraction[1]);
}

TEST(CalcX1Test, WholeAmountsScoreAsTheDecimalsDo) {
    std::mt19937_64 random(7);
    Company c;
    // Brackets with coefficients that leave fractions: X1 = 7 x A / 40,001 + 600.
    for (std::size_t r = 1; r < X1TableRows; ++r)
        c.tables->X1Table[r] = {0, test::FixtureX1Bounds[r], c.tables->X1Table[r].FixedScore, 7, 40001, 600};
    int scored = 0;
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        // Amounts run from -2,000,000 to 1,999,999, so averages fall below zero as well as into
        // the brackets.
        const auto amount = [&] { return static_cast<std::int64_t>(random() % 4000000) - 2000000; };
        c.shinsa().X1Average = static_cast<std::uint8_t>(1 + random() % 2);
        c.options.Fraction = {static_cast<std::int32_t>(random() % 3),
                              static_cast<std::int32_t>(random() % 3)};
        c.work->KojidakaAmount[5] = Tagged(static_cast<double>(amount()));
        c.shinsa().Kojidaka(5, 1) = Tagged(QString::number(amount()));
        c.shinsa().Kojidaka(5, 2) =
            random() % 2 ? Tagged(QString::number(amount())) : Tagged(std::int32_t(amount()));
        // One increment in four is divided by 8 and may carry a fraction, in steps of 0.125; the
        // others are whole. The engine thus meets both whole and fractional sums.
        const Decimal increment = random() % 4 == 0 ? Decimal(amount()) / Decimal(8) : Decimal(amount() / 10);
        const std::optional<Decimal> expected = averageTheLongWay(c, 5, increment);
        ASSERT_TRUE(expected);
        const std::optional<Decimal> average = GetKojidakaAverage(c.context(), 5, increment);
        ASSERT_TRUE(average);
        ASSERT_EQ(*average, *expected) << i;

        // A negative average lies below the last bound, 0, and keeps this score of 580.
        std::int16_t x1 = c.tables->X1Table[44].FixedScore;
        // Bounds descend, so the first row whose bound does not exceed the average is its bracket.
        // An average of 500,000 gives 7 x 500,000 / 40,001 + 600 = 687.49, cut to 687.
        for (std::size_t r = 0; r < X1TableRows; ++r) {
            if (Decimal(c.tables->X1Table[r].Bound) <= *expected) {
                const X1TableRow& row = c.tables->X1Table[r];
                x1 = r == 0 ? row.FixedScore
                            : static_cast<std::int16_t>(
                                  (Decimal(row.CoefA) * *expected / Decimal(row.CoefB) + Decimal(row.CoefC))
                                      .truncated()
                                      .toInt64());
                break;
            }
        }
        // The formula gives at least 600 for an average of 0 or more, so a score other than 580
        // shows that a bracket was reached.
        scored += x1 != c.tables->X1Table[44].FixedScore;
        ASSERT_EQ(CalcX1(c.context(), c.scores, 5, increment), x1) << i;
    }
    EXPECT_GT(scored, 5000) << "most averages must reach a bracket of the formula";
}

TEST(CalcX1Test, AStoredAmountChangedAfterACalculationIsReadAgain) {
    struct Case {
        const char* what;
        std::function<void(Tagged&)> change;
        std::int64_t year1; // the amount of year 1 afterwards
    };
    // Each change replaces year 1 of slot 0, which was 550,000. With 900,000 the average becomes
    // 725,000 and X1 is 3 x 725,000 / 40,000 + 882 = 936.375, cut to 936.
    const Case cases[] = {
        {"a new text", [](Tagged& t) { t = Tagged(QStringLiteral("900000")); }, 900000},
        {"a longer text", [](Tagged& t) { t = Tagged(t.asText() + u'0'); }, 5500000},
        {"a number in place of the text", [](Tagged& t) { t = Tagged(300000.0); }, 300000},
        {"a text that is not a plain number", [](Tagged& t) { t = Tagged(QStringLiteral("700000円")); },
         700000},
        {"the same text again", [](Tagged& t) { t = Tagged(QStringLiteral("550000")); }, 550000},
    };
    for (const Case& k : cases) {
        Company c;
        test::MakeMidSizeCompany(c);
        CalcAllScores(c.context(), c.scores);
        ASSERT_EQ(c.scores.X1Score[0], 914);
        k.change(c.shinsa().Kojidaka(0, 1));
        CalcAllScores(c.context(), c.scores);

        // This company has not been scored before, so its result cannot hold anything kept from
        // the old amount.
        Company fresh;
        test::MakeMidSizeCompany(fresh);
        fresh.shinsa().Kojidaka(0, 1) = Tagged(QString::number(k.year1));
        CalcAllScores(fresh.context(), fresh.scores);
        EXPECT_EQ(c.scores.X1Score[0], fresh.scores.X1Score[0]) << k.what;
        EXPECT_EQ(c.scores.PScore[0], fresh.scores.PScore[0]) << k.what;
        EXPECT_EQ(c.scores.X2Score, fresh.scores.X2Score) << k.what;
    }
}

} // namespace
} // namespace nv
