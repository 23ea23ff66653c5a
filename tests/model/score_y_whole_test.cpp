// The whole-number forms of the Y evaluation against the decimal formulas they replace on the
// simulations' path: the run's Y inputs against CalcYInputs, the indicators, groups, S and Y in
// integers against the decimal steps, and the X2 quotients without the long division.

#include "model/case_y_inputs.h"
#include "model/numeric.h"
#include "model/score_common.h"
#include "model/score_engine.h"

#include "model/score_fixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace nv {
namespace {

using test::Company;
using test::dec;

// Same value and same written form.
::testing::AssertionResult sameDecimal(const Decimal& a, const Decimal& b) {
    if (a == b && a.scale() == b.scale())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.toString().toStdString() << " (scale " << a.scale() << ") vs "
                                         << b.toString().toStdString() << " (scale " << b.scale() << ")";
}

// The summary items the inputs read.
constexpr SummaryItem InputItems[] = {
    siEigyoRieki,      siUriage,           siKojidaka,          siKengyoUriage,
    siKeijoRieki,      siFusaiShihonGokei, siKoteiShisan,       siTokiJunRieki,
    siHojinZeiChosei,  siSyokyakuJisshi,   siKashidaoreRyudo,   siKashidaoreToshi,
    siHikiateRyudo,    siHikiateKotei,     siHaitoSyoyo,        siUketoriTegata,
    siMisyunyuUrikake, siMiseiShisyutu,    siShiharaiTegata,    siMibaraiKaikake,
    siMiseiUkeire,     siShihonkin,        siShinkabuHaraikomi, siShihonJoyo,
    siRiekiJunbi,      siNiniTsumitate,    siTochiSaihyoka,     siKabushikiHyoka,
    siJikoHaraikomi,   siJikoKabushiki,    siJunbiTsumitate,    siTsumitateTorikuzushi,
    siJoyoHaito,       siJikiKurikoshi,    siTankiKariire,      siShasaiChokiKariire,
    siTegataWaribiki,  siShiharaiRisoku,   siUketoriRisoku,     siKoteiFusai,
    siZairyoGaichu,    siKengyoShiire};

// A figure as the simulations leave them: mostly whole thousand-yen amounts, some with a
// fraction; with `huge`, now and then one too large for the whole-number form.
Decimal randomFigure(std::mt19937_64& rng, bool huge) {
    const int kind = static_cast<int>(rng() % 20);
    const auto whole = static_cast<std::int64_t>(rng() % 2'000'000) - 500'000;
    if (kind == 0)
        return Decimal(whole) + dec("0.75");
    if (kind == 1 && huge)
        return dec("1000000000000000") * Decimal(1 + static_cast<std::int64_t>(rng() % 3));
    if (kind == 2)
        return Decimal();
    return Decimal(whole);
}

TEST(CaseYInputsTest, EveryCaseOfARunGivesTheInputsOfTheDecimalPath) {
    std::mt19937_64 rng(20261215);
    for (int company = 0; company < 40; ++company) {
        Company c;
        c.options.SaleFlg = company % 2;
        // The previous period and the statements in the kinds of values the files hold.
        c.work->Summary(siFusaiShihonGokei, 1) = Tagged(static_cast<double>(rng() % 900'000) + 0.5);
        c.work->Summary(siKoteiShisan, 1) = Tagged(QString::number(rng() % 300'000));
        auto& prevBs = c.data->HojinZaimu[1].BSValue;
        prevBs[17] = Tagged(static_cast<std::int32_t>(rng() % 5000));
        prevBs[49] = Tagged(12.7);
        prevBs[70] = Tagged(QStringLiteral("1,234"));
        c.data->ZaimuLineFlags[1].fill(0);
        c.data->ZaimuLineFlags[1][3] = 1;
        c.data->ZaimuLineFlags[1][static_cast<std::size_t>(rng() % 18)] = 1;
        for (std::size_t cell = 14; cell <= 19; ++cell)
            c.data->HojinZaimu[0].RiekiValue[cell] = Tagged(static_cast<double>(rng() % 100));
        if (company % 10 == 9) // a fixed figure that is not a number: the decimal path decides
            c.data->HojinZaimu[0].RiekiValue[16] = Tagged(QStringLiteral("x"));
        // One company in ten has figures beyond the whole-number form now and then.
        const bool huge = company % 10 == 8;
        for (const SummaryItem i : InputItems)
            c.work->WorkSummary[i] = randomFigure(rng, huge);

        const CaseYInputs run(c.context());
        Scores fast;
        for (int k = 0; k < 200; ++k) {
            // A case changes a few figures.
            const int changes = 1 + static_cast<int>(rng() % 4);
            for (int n = 0; n < changes; ++n)
                c.work->WorkSummary[InputItems[rng() % std::size(InputItems)]] = randomFigure(rng, huge);
            run.calc(c.context(), fast);
            const Tagged fastEquity = c.work->SummaryExtra(0, 0);
            Scores decimal;
            decimal.YInputs = fast.YInputs; // what an input the decimal path skips keeps
            CalcYInputs(c.context(), decimal);
            for (std::size_t i = 0; i < YInputCount; ++i)
                ASSERT_TRUE(sameDecimal(fast.YInputs[i], decimal.YInputs[i]))
                    << "company " << company << " case " << k << " input " << i;
            ASSERT_EQ(fastEquity.toDecimal(), c.work->SummaryExtra(0, 0).toDecimal())
                << "company " << company << " case " << k;
        }
    }
}

// Doubled inputs as whole numbers or halves, spread so that the quotients fall on and near the
// halves of the last place, with small divisors and large ones, negative and zero ones.
std::int64_t randomInput(std::mt19937_64& rng) {
    switch (rng() % 6) {
    case 0:
        return static_cast<std::int64_t>(rng() % 41) - 20;
    case 1:
        return static_cast<std::int64_t>(rng() % 2001) - 1000;
    case 2:
        return static_cast<std::int64_t>(rng() % 2'000'001);
    case 3:
        return static_cast<std::int64_t>(rng() % 2'000'000'001) - 1'000'000'000;
    case 4:
        return static_cast<std::int64_t>(rng() % 200'000'000'000'000) - 100'000'000'000'000;
    default:
        return 0;
    }
}

TEST(CalcYTest, TheWholeNumberFormGivesTheDecimalFormulasValues) {
    std::mt19937_64 rng(7);
    Company c;
    int whole = 0;
    constexpr int Rounds = 60000;
    for (int round = 0; round < Rounds; ++round) {
        Scores a;
        for (std::size_t i = 0; i < YInputCount; ++i) {
            const std::int64_t v = randomInput(rng);
            // 7 and 8 are halvings.
            a.YInputs[i] = i == 7 || i == 8 ? score::half(Decimal(v)) : Decimal(v);
        }
        // Exact halves of the last place: 0.0005 of a percentage and of a number of months.
        if (round % 50 == 0) {
            a.YInputs[0] = Decimal(1);
            a.YInputs[1] = Decimal(200'000);
            a.YInputs[19] = Decimal(1 + static_cast<std::int64_t>(rng() % 3));
        } else if (round % 50 == 1) {
            a.YInputs[1] = Decimal(24'000);
            a.YInputs[19] = Decimal(1);
        }
        c.data->PeriodInfo[c.data->CurPeriod].CompanyForm = round % 7 == 0 ? 2 : 1;
        Scores b = a;
        if (score::calcYWhole(c.context(), a))
            ++whole;
        else
            CalcY(c.context(), a, YChart::NoPositions);
        score::calcYByDecimals(c.context(), b);
        for (std::size_t k = 1; k <= YIndicatorCount; ++k) {
            ASSERT_EQ(a.YRatio[k], b.YRatio[k]) << "round " << round << " indicator " << k;
            ASSERT_EQ(a.YRatioView[k], b.YRatioView[k]) << "round " << round << " indicator " << k;
        }
        for (std::size_t g = 0; g < YGroupCount; ++g) {
            ASSERT_EQ(a.YGroup[g], b.YGroup[g]) << "round " << round << " group " << g;
            ASSERT_EQ(a.YGroupView[g], b.YGroupView[g]) << "round " << round << " group " << g;
        }
        ASSERT_EQ(a.YCompositeS, b.YCompositeS) << "round " << round;
        ASSERT_EQ(a.YScore, b.YScore) << "round " << round;
    }
    // Only the exact monthly halves (one round in fifty, and some with small random sales) take
    // the decimal path.
    EXPECT_GE(whole, Rounds * 9 / 10);
    EXPECT_LT(whole, Rounds);
}

TEST(CalcYTest, InputsTheIntegersDoNotHoldTakeTheDecimalPath) {
    Company c;
    Scores s;
    s.YInputs[1] = dec("600000.25");
    EXPECT_FALSE(score::calcYWhole(c.context(), s));
    s.YInputs[1] = dec("10000000000000000");
    EXPECT_FALSE(score::calcYWhole(c.context(), s));
    s.YInputs[1] = dec("600000.5");
    EXPECT_TRUE(score::calcYWhole(c.context(), s));
}

// X2's employee figure 100 g / (t / 10^5) divides once: 10^7 g / t rounds alike.
TEST(CalcX2Test, TheEmployeeQuotientWithoutTheLongDivisionRoundsAlike) {
    std::mt19937_64 rng(11);
    for (int round = 0; round < 200000; ++round) {
        const auto g = static_cast<std::int64_t>(rng() % (round % 2 == 0 ? 200 : 2'000'000));
        const int scale = static_cast<int>(rng() % 5);
        const auto mantissa = static_cast<std::uint64_t>(1 + rng() % (round % 3 == 0 ? 1000 : 2'000'000'000));
        const Decimal t = Decimal::fromParts(mantissa, scale, false);
        const Decimal slow = RoundHalf(Decimal(100) * Decimal(g) / (t / Decimal(100000)), 1);
        const Decimal fast = RoundHalfQuotient(Decimal(10'000'000) * Decimal(g), t, 1);
        ASSERT_EQ(slow, fast) << "g " << g << " t " << t.toString().toStdString();
    }
}

} // namespace
} // namespace nv
