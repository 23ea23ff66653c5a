#include "model/numeric.h"
#include "model/score_common.h"
#include "model/score_engine.h"

#include <algorithm>

namespace nv {

using score::bestEffort;
using score::dec;
using score::num;
using score::WholeSum;

const std::array<Decimal, YIndicatorCount + 1> YRatioMax{
    Decimal(),   dec(74, 1),  dec(158, 1), dec(67, 1),   dec(34, 1),   dec(379, 1),  dec(43, 1),
    dec(684, 1), dec(108, 1), dec(31, 1),  dec(5293, 1), dec(7545, 1), dec(14306, 1)};
const std::array<Decimal, YIndicatorCount + 1> YRatioMin{
    Decimal(),    dec(-95, 1), dec(-131, 1), dec(-75, 1),  dec(-16, 1), Decimal(),  Decimal(),
    dec(-235, 1), Decimal(),   Decimal(),    dec(-765, 1), dec(269, 1), dec(615, 1)};
const std::array<Decimal, YGroupCount> YGroupMax{dec(1189, 3), dec(2305, 3), dec(1097, 3), dec(237, 2)};
const std::array<Decimal, YGroupCount> YGroupMin{dec(-2419, 3), dec(-143, 2), dec(-2677, 3), dec(-917, 3)};

namespace {

// Items of the working summary, and of the previous period's summary.
Decimal item(const WorkingData& work, int i) {
    return work.WorkSummary[static_cast<std::size_t>(i)];
}
Decimal fixItem(const WorkingData& work, int i) {
    return item(work, i).truncated();
}
Decimal prevFix(const WorkingData& work, int i) {
    return num(work.Summary(static_cast<std::size_t>(i), 1)).truncated();
}

// Where a chart of values between two limits starts and how far it spans: from the lower limit up,
// or, where a larger value is worse, from the upper limit down (a negative span).
template <std::size_t N> struct ChartScale {
    std::array<Decimal, N> from{};
    std::array<Decimal, N> span{};
    ChartScale(const std::array<Decimal, N>& min, const std::array<Decimal, N>& max,
               std::initializer_list<std::size_t> largerIsWorse) {
        for (std::size_t i = 0; i < N; ++i) {
            from[i] = min[i];
            span[i] = max[i] - min[i];
        }
        for (const std::size_t i : largerIsWorse) {
            from[i] = max[i];
            span[i] = min[i] - max[i];
        }
    }
};

// The sum of the first figures less the second ones.
Decimal total(std::initializer_list<Decimal> plus, std::initializer_list<Decimal> minus = {}) {
    WholeSum sum;
    for (const Decimal& d : plus)
        sum += d;
    for (const Decimal& d : minus)
        sum -= d;
    return sum.value();
}

} // namespace

void CalcYInputs(const ScoreContext& context, Scores& scores) {
    const CompanyData& company = context.company;
    WorkingData& work = context.work;
    auto& in = scores.YInputs;
    const auto set = [&](int i, auto&& value) {
        bestEffort([&] { in[static_cast<std::size_t>(i)] = value(); });
    };

    set(0, [&] { return fixItem(work, siEigyoRieki); });
    set(1, [&] {
        if (context.options.SaleFlg != 0)
            return fixItem(work, siUriage);
        return total({fixItem(work, siKojidaka), fixItem(work, siKengyoUriage)});
    });
    set(2, [&] { return fixItem(work, siKeijoRieki); });
    set(3, [&] { return fixItem(work, siFusaiShihonGokei); });
    set(4, [&] { return fixItem(work, siKoteiShisan); });
    set(5, [&] { return prevFix(work, siFusaiShihonGokei); });
    set(6, [&] { return prevFix(work, siKoteiShisan); });
    set(7, [&] { return score::half(in[3] + in[5]); });
    set(8, [&] { return score::half(in[4] + in[6]); });
    set(9, [&] { return fixItem(work, siTokiJunRieki); });
    set(10, [&] { return fixItem(work, siHojinZeiChosei); });
    set(11, [&] { return fixItem(work, siSyokyakuJisshi); });
    set(12, [&] {
        // Increase of the allowances over the previous period's, whose allowances are the two
        // allowances for doubtful accounts and every liability line flagged as an allowance.
        WholeSum change;
        change += fixItem(work, siKashidaoreRyudo);
        change += fixItem(work, siKashidaoreToshi);
        change += fixItem(work, siHikiateRyudo);
        change += fixItem(work, siHikiateKotei);
        const std::size_t prev = static_cast<std::size_t>(company.CurPeriod) + 1;
        const auto& bs = company.HojinZaimu[prev].BSValue;
        const ZaimuLineFlagsData& flags = company.ZaimuLineFlags[prev];
        change -= num(bs[17]).truncated();
        change -= num(bs[49]).truncated();
        for (int flag = 0; flag <= 17; ++flag) {
            if (flags[static_cast<std::size_t>(flag)] != 1)
                continue;
            const int line = flag <= 3 ? 67 + flag : (flag <= 12 ? 68 + flag : 72 + flag);
            change -= num(bs[static_cast<std::size_t>(line)]).truncated();
        }
        return change.value();
    });
    set(13, [&] { return fixItem(work, siHaitoSyoyo); });
    set(14, [&] { return Decimal(); });
    set(15, [&] { return total({in[9], in[10], in[11], in[12]}, {in[13], in[14]}); });
    set(16, [&] { return fixItem(work, siUketoriTegata); });
    set(17, [&] { return fixItem(work, siMisyunyuUrikake); });
    set(18, [&] { return Decimal(); });
    set(19, [&] { return total({in[16], in[17], in[18]}); });
    set(20, [&] { return fixItem(work, siMiseiShisyutu); });
    set(21, [&] { return fixItem(work, siShiharaiTegata); });
    set(22, [&] { return fixItem(work, siMibaraiKaikake); });
    set(23, [&] { return Decimal(); });
    set(24, [&] { return total({in[21], in[22], in[23]}); });
    set(25, [&] { return fixItem(work, siMiseiUkeire); });
    bestEffort([&] {
        // The equity figure: the capital lines of the working summary less the reversals of the
        // loss disposal in the base period's appropriation statement.
        const auto& rieki = company.HojinZaimu[company.CurPeriod].RiekiValue;
        WholeSum equity;
        for (const SummaryItem i : {siShihonkin, siShinkabuHaraikomi, siShihonJoyo, siRiekiJunbi,
                                    siNiniTsumitate, siTochiSaihyoka, siKabushikiHyoka, siJikoHaraikomi})
            equity += fixItem(work, i);
        equity -= fixItem(work, siJikoKabushiki);
        equity += fixItem(work, siJunbiTsumitate);
        equity -= fixItem(work, siTsumitateTorikuzushi);
        for (std::size_t cell = 14; cell <= 19; ++cell)
            equity -= num(rieki[cell]).truncated();
        equity -= fixItem(work, siJoyoHaito);
        equity += fixItem(work, siJikiKurikoshi);
        work.SummaryExtra(0, 0) = Tagged(equity.value());
    });
    set(26, [&] { return num(work.SummaryExtra(0, 0)); });
    set(27, [&] { return fixItem(work, siTankiKariire); });
    set(28, [&] { return fixItem(work, siShasaiChokiKariire); });
    set(29, [&] { return fixItem(work, siTegataWaribiki); });
    set(30, [&] { return Decimal(); });
    set(31, [&] { return Decimal(); });
    set(32, [&] { return Decimal(); });
    set(33, [&] { return total({in[27], in[28], in[29], in[30], in[31], in[32]}); });
    set(34, [&] { return fixItem(work, siShiharaiRisoku); });
    set(35, [&] { return fixItem(work, siUketoriRisoku); });
    set(36, [&] { return fixItem(work, siKoteiFusai); });
    set(37, [&] { return fixItem(work, siZairyoGaichu); });
    set(38, [&] { return fixItem(work, siKengyoShiire); });
    set(39, [&] { return total({in[1]}, {in[37], in[38]}); });
}

namespace {

// 100 x (v - from) / span, worked in place: the value is the same as that of the plain
// expression, without its temporaries.
Decimal position(const Decimal& v, const Decimal& from, const Decimal& span) {
    Decimal x = v;
    x -= from;
    x *= Decimal(100);
    x /= span;
    return x;
}

// An indicator is 100 x numerator / divisor (a percentage) or numerator / (sales / 12) (a number of
// months), rounded to four places; the parts are small, so that they are set up in registers.
struct IndicatorParts {
    bool denominatorOk = false;
    bool monthly = false;              // the divisor is the yearly sales
    const Decimal* fallback = nullptr; // when the denominator fails its test
    Decimal numerator;                 // also for the special cases of indicators 6, 8, 11 and 12
    Decimal divisor;                   // set only when the denominator passes
};

// Indicator i from the inputs.  The divisions follow the order of the formulas exactly: a monthly
// sales figure (sales / 12) is itself a rounded decimal, and the official three-decimal results at
// the half-thousandth boundaries depend on it.
IndicatorParts indicator(int i, const std::array<Decimal, YInputCount>& in) {
    const Decimal zero;
    IndicatorParts p;
    const auto over = [&](const Decimal& numerator, const Decimal& divisor, bool ok,
                          const Decimal& fallback) {
        p.numerator = numerator;
        p.fallback = &fallback;
        p.denominatorOk = ok;
        if (ok)
            p.divisor = divisor;
    };
    const auto perSales = [&](const Decimal& numerator, const Decimal& fallback, bool monthly) {
        over(numerator, in[1], in[1] > zero, fallback);
        p.monthly = monthly;
    };
    switch (i) {
    case 1:
        perSales(in[0], YRatioMin[1], false);
        break;
    case 2:
        over(in[2], in[7], in[7] > zero, YRatioMin[2]);
        break;
    case 3:
        perSales(in[15], YRatioMin[3], false);
        break;
    case 4:
        perSales(in[19] + in[20] - in[24] - in[25], YRatioMax[4], true);
        break;
    case 5: {
        const Decimal denominator = in[1] + in[20];
        over(in[19] + in[20] - in[25], denominator, denominator > zero, YRatioMax[5]);
        break;
    }
    case 6:
        perSales(in[19], YRatioMax[6], true);
        break;
    case 7:
        over(in[26], in[3], in[3] > zero, YRatioMin[7]);
        break;
    case 8:
        perSales(in[33], YRatioMax[8], true);
        break;
    case 9:
        perSales(in[34] - in[35], YRatioMax[9], false);
        break;
    case 10:
        over(in[26], in[4], !in[4].isZero(), in[26] > zero ? YRatioMax[10] : YRatioMin[10]);
        break;
    case 11: {
        const Decimal cover = in[26] + in[36];
        over(cover, in[4], !in[4].isZero(), cover > zero ? YRatioMax[11] : YRatioMin[11]);
        break;
    }
    case 12:
        over(in[39], in[8], !in[8].isZero(), in[39] > zero ? YRatioMax[12] : YRatioMin[12]);
        break;
    default:
        p.fallback = &YRatioMin[0]; // no indicator: 0
        break;
    }
    return p;
}

void calcIndicator(int i, Scores& s) {
    bestEffort([&] {
        const IndicatorParts p = indicator(i, s.YInputs);
        const auto k = static_cast<std::size_t>(i);
        if (!p.denominatorOk) {
            s.YRatio[k] = *p.fallback;
            s.YRatioView[k] = *p.fallback;
            return;
        }
        Decimal ratio;
        if (p.monthly) {
            ratio = RoundHalfTwelfthQuotient(p.numerator, p.divisor, 4);
        } else {
            Decimal dividend = p.numerator;
            dividend *= Decimal(100);
            ratio = RoundHalfQuotient(dividend, p.divisor, 4);
        }
        // Negative receivables or debts: the indicator cannot be read, so it counts as its worst.
        if ((i == 6 || i == 8) && p.numerator.isNegative())
            ratio = YRatioMax[k];
        const Decimal view = ratio;
        // No equity-and-debt cover or added value at all counts as the worst, though it is shown.
        if ((i == 11 || i == 12) && !(p.numerator > Decimal()))
            ratio = YRatioMin[k];
        if (ratio > YRatioMax[k])
            ratio = YRatioMax[k];
        else if (ratio < YRatioMin[k])
            ratio = YRatioMin[k];
        s.YRatio[k] = ratio;
        s.YRatioView[k] = view;
    });
}

void calcGroup(int g, Scores& s) {
    bestEffort([&] {
        static const std::array<std::array<Decimal, 4>, YGroupCount> coef{{
            {dec(10403, 5), dec(3219, 5), dec(6474, 5), dec(-52301, 5)},
            {dec(13201, 5), dec(6263, 5), dec(16302, 5), dec(-121835, 5)},
            {dec(969, 5), dec(-16104, 5), dec(-36901, 5), dec(43437, 5)},
            {dec(107, 5), dec(229, 5), dec(71, 5), dec(-94023, 5)},
        }};
        const auto& c = coef[static_cast<std::size_t>(g)];
        const std::size_t first = static_cast<std::size_t>(3 * g + 1);
        const Decimal value =
            c[0] * s.YRatio[first] + c[1] * s.YRatio[first + 1] + c[2] * s.YRatio[first + 2] + c[3];
        s.YGroup[static_cast<std::size_t>(g)] = value;
        s.YGroupView[static_cast<std::size_t>(g)] = RoundHalf(value, 4);
    });
}

void calcPositions(Scores& scores) {
    // Chart positions in percent of the span between the limits, measured from the worse limit.
    static const ChartScale<YIndicatorCount + 1> ratioScale(YRatioMin, YRatioMax, {4, 5, 6, 8, 9});
    static const ChartScale<YGroupCount> groupScale(YGroupMin, YGroupMax, {1});
    // A position is a function of its value alone: when the value is the one it was last worked
    // out from, it stands.
    Scores::PositionSource& source = scores.YPositionSource;
    for (std::size_t k = 1; k <= YIndicatorCount; ++k) {
        if (source.ratioSet[k] && source.ratio[k] == scores.YRatioView[k])
            continue;
        source.ratioSet[k] = false;
        bestEffort([&] {
            scores.YRatioPos[k] = position(scores.YRatioView[k], ratioScale.from[k], ratioScale.span[k]);
            source.ratio[k] = scores.YRatioView[k];
            source.ratioSet[k] = true;
        });
    }
    for (std::size_t g = 0; g < YGroupCount; ++g) {
        if (source.groupSet[g] && source.group[g] == scores.YGroup[g])
            continue;
        source.groupSet[g] = false;
        bestEffort([&] {
            scores.YGroupPos[g] = position(scores.YGroup[g], groupScale.from[g], groupScale.span[g]);
            source.group[g] = scores.YGroup[g];
            source.groupSet[g] = true;
        });
    }
}

} // namespace

namespace {

// ---- Y in whole numbers ----
//
// The indicators, groups, S and Y of whole-number inputs (thousand yen, two of them halves) worked
// in 64-bit and 128-bit integers: every decimal step of the formulas is exact or a rounding to a
// few places, so integers scaled by a power of ten carry them exactly.  An indicator is the
// quotient rounded once: the decimal path divides to 28 digits first, which cannot move a
// quotient of inputs below 10^15 across a half (the quotient lies at least 1 / (2 divisor) from
// one and the 28-digit error is far smaller), except the monthly figures at an exact half, where
// the rounded twelfth decides; those, and inputs the integers do not hold, take the decimal path.

__extension__ typedef __int128 Int128;

// The limits in thousandths.
constexpr std::array<std::int64_t, YIndicatorCount + 1> WholeRatioMax{
    0, 7400, 15800, 6700, 3400, 37900, 4300, 68400, 10800, 3100, 529300, 754500, 1430600};
constexpr std::array<std::int64_t, YIndicatorCount + 1> WholeRatioMin{
    0, -9500, -13100, -7500, -1600, 0, 0, -23500, 0, 0, -76500, 26900, 61500};
// The group coefficients in 10^-5, the weights of S in thousandths.
constexpr std::array<std::array<std::int64_t, 4>, YGroupCount> WholeGroupCoef{{
    {10403, 3219, 6474, -52301},
    {13201, 6263, 16302, -121835},
    {969, -16104, -36901, 43437},
    {107, 229, 71, -94023},
}};
constexpr std::array<std::int64_t, 5> WholeSWeight{708, -291, 721, 419, 255};

// v / divisor rounded half away from zero; divisor > 0 and even.
std::int64_t roundedQuotient(std::int64_t v, std::int64_t divisor) {
    const bool negative = v < 0;
    const std::int64_t m = negative ? -v : v;
    const std::int64_t q = (m + divisor / 2) / divisor;
    return negative ? -q : q;
}

Decimal scaled(Int128 v, int scale) {
    const bool negative = v < 0;
    return Decimal::fromParts(static_cast<UInt128>(negative ? -v : v), scale, negative);
}

// Twice the input, when it is a whole or half number within 10^15.
bool doubledInput(const Decimal& d, std::int64_t& out) {
    constexpr UInt128 limit = 1'000'000'000'000'000;
    UInt128 twice = 0;
    if (d.scale() == 0 && d.mantissa() < limit)
        twice = d.mantissa() * 2;
    else if (d.scale() == 1 && d.mantissa() % 5 == 0 && d.mantissa() < limit * 10)
        twice = d.mantissa() / 5;
    else
        return false;
    out = d.isNegative() ? -static_cast<std::int64_t>(twice) : static_cast<std::int64_t>(twice);
    return true;
}

// The indicators from doubled inputs, in thousandths: false where the decimal path must decide.
bool wholeIndicators(const std::array<std::int64_t, YInputCount>& in,
                     std::array<std::int64_t, YIndicatorCount + 1>& ratio,
                     std::array<Int128, YIndicatorCount + 1>& view) {
    for (int i = 1; i <= YIndicatorCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        std::int64_t numerator = 0;
        std::int64_t divisor = 0;
        bool ok = false;
        bool monthly = false;
        std::int64_t fallback = 0;
        const auto perSales = [&](std::int64_t n, std::int64_t f, bool perMonth) {
            numerator = n;
            divisor = in[1];
            ok = in[1] > 0;
            fallback = f;
            monthly = perMonth;
        };
        switch (i) {
        case 1:
            perSales(in[0], WholeRatioMin[1], false);
            break;
        case 2:
            numerator = in[2];
            divisor = in[7];
            ok = in[7] > 0;
            fallback = WholeRatioMin[2];
            break;
        case 3:
            perSales(in[15], WholeRatioMin[3], false);
            break;
        case 4:
            perSales(in[19] + in[20] - in[24] - in[25], WholeRatioMax[4], true);
            break;
        case 5:
            numerator = in[19] + in[20] - in[25];
            divisor = in[1] + in[20];
            ok = divisor > 0;
            fallback = WholeRatioMax[5];
            break;
        case 6:
            perSales(in[19], WholeRatioMax[6], true);
            break;
        case 7:
            numerator = in[26];
            divisor = in[3];
            ok = in[3] > 0;
            fallback = WholeRatioMin[7];
            break;
        case 8:
            perSales(in[33], WholeRatioMax[8], true);
            break;
        case 9:
            perSales(in[34] - in[35], WholeRatioMax[9], false);
            break;
        case 10:
        case 11:
            numerator = i == 10 ? in[26] : in[26] + in[36];
            divisor = in[4];
            ok = in[4] != 0;
            fallback = numerator > 0 ? WholeRatioMax[k] : WholeRatioMin[k];
            break;
        default: // 12
            numerator = in[39];
            divisor = in[8];
            ok = in[8] != 0;
            fallback = numerator > 0 ? WholeRatioMax[k] : WholeRatioMin[k];
            break;
        }
        if (!ok) {
            ratio[k] = fallback;
            view[k] = fallback;
            continue;
        }
        // 100 x n / d or n / (d / 12), in thousandths; in 64 bits where the dividend fits them
        // (the 128-bit division is a library call).
        const std::int64_t factor = monthly ? 12'000 : 100'000;
        const bool negative = (numerator < 0) != (divisor < 0);
        const auto ay = static_cast<std::uint64_t>(divisor < 0 ? -divisor : divisor);
        const auto an = static_cast<std::uint64_t>(numerator < 0 ? -numerator : numerator);
        UInt128 q = 0;
        UInt128 r = 0;
        if (an < (std::uint64_t{1} << 46)) {
            const std::uint64_t ax = an * static_cast<std::uint64_t>(factor);
            q = ax / ay;
            r = ax % ay;
        } else {
            const UInt128 ax = UInt128{an} * static_cast<std::uint64_t>(factor);
            q = ax / ay;
            r = ax % ay;
        }
        if (monthly && r != 0 && 2 * r == ay)
            return false;
        const auto rounded = static_cast<Int128>(q + (2 * r >= ay ? 1 : 0));
        Int128 value = negative ? -rounded : rounded;
        // As in the decimal path: negative receivables or debts count as the worst; no cover or
        // added value counts as the worst though it is shown.
        if ((i == 6 || i == 8) && numerator < 0)
            value = WholeRatioMax[k];
        view[k] = value;
        if ((i == 11 || i == 12) && !(numerator > 0))
            value = WholeRatioMin[k];
        ratio[k] = static_cast<std::int64_t>(std::clamp<Int128>(value, WholeRatioMin[k], WholeRatioMax[k]));
    }
    return true;
}

void calcYDecimal(const ScoreContext& context, Scores& scores) {
    for (int g = 0; g < YGroupCount; ++g) {
        for (int i = 3 * g + 1; i <= 3 * g + 3; ++i)
            calcIndicator(i, scores);
        calcGroup(g, scores);
    }
    Decimal s;
    bool haveS = false;
    bestEffort([&] {
        static const std::array<Decimal, 5> w{dec(708, 3), dec(291, 3), dec(721, 3), dec(419, 3),
                                              dec(255, 3)};
        s = w[0] * scores.YGroup[0] - w[1] * scores.YGroup[1] + w[2] * scores.YGroup[2] +
            w[3] * scores.YGroup[3] + w[4];
        haveS = true;
    });
    if (haveS)
        bestEffort([&] { scores.YCompositeS = RoundHalf(s, 3); });
    bestEffort([&] {
        const bool soleProprietor = context.company.PeriodInfo[context.company.CurPeriod].CompanyForm == 2;
        const Decimal base(soleProprietor ? 420 : 720);
        const Decimal y = RoundHalf(base + dec(2153, 1) * scores.YCompositeS, 1);
        std::int16_t score = score::toInt16(y);
        if (score > 1430)
            score = 1430;
        else if (score < 0)
            score = 0;
        scores.YScore = score;
    });
}

} // namespace

bool score::calcYWhole(const ScoreContext& context, Scores& scores) {
    std::array<std::int64_t, YInputCount> in{};
    for (std::size_t i = 0; i < in.size(); ++i)
        if (!doubledInput(scores.YInputs[i], in[i]))
            return false;
    std::array<std::int64_t, YIndicatorCount + 1> ratio{};
    std::array<Int128, YIndicatorCount + 1> view{};
    if (!wholeIndicators(in, ratio, view))
        return false;
    for (std::size_t k = 1; k <= YIndicatorCount; ++k) {
        scores.YRatio[k] = scaled(ratio[k], 3);
        scores.YRatioView[k] = scaled(view[k], 3);
    }
    // Groups in 10^-8, S in 10^-11: the clamped indicators keep them within 10^12 and 10^15.
    std::int64_t s = WholeSWeight[4] * 100'000'000;
    for (std::size_t g = 0; g < YGroupCount; ++g) {
        const auto& c = WholeGroupCoef[g];
        const std::size_t first = 3 * g + 1;
        const std::int64_t group =
            c[0] * ratio[first] + c[1] * ratio[first + 1] + c[2] * ratio[first + 2] + c[3] * 1000;
        scores.YGroup[g] = scaled(group, 8);
        scores.YGroupView[g] = scaled(roundedQuotient(group, 100'000), 3);
        s += WholeSWeight[g] * group;
    }
    // S to hundredths, then Y = base + 215.3 S to a whole number.
    const std::int64_t composite = roundedQuotient(s, 1'000'000'000);
    scores.YCompositeS = scaled(composite, 2);
    const bool soleProprietor = context.company.PeriodInfo[context.company.CurPeriod].CompanyForm == 2;
    const std::int64_t y = roundedQuotient((soleProprietor ? 420'000 : 720'000) + 2153 * composite, 1000);
    scores.YScore = static_cast<std::int16_t>(std::clamp<std::int64_t>(y, 0, 1430));
    return true;
}

void score::calcYByDecimals(const ScoreContext& context, Scores& scores) {
    calcYDecimal(context, scores);
}

void CalcY(const ScoreContext& context, Scores& scores, YChart chart) {
    if (!score::calcYWhole(context, scores))
        calcYDecimal(context, scores);
    if (chart == YChart::Positions)
        calcPositions(scores);
}

} // namespace nv
