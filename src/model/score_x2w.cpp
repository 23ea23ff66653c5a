/*
 * Scores equity and staff into X2 and the other review items into W. Both measure the company by
 * the average that averageTotal forms, look up partial scores by table bounds, and use the sum of
 * those scores as an exact key into a last table. calcX2 takes its equity from scores.YInputs[26],
 * so CalcYInputs must have filled the inputs first. The parts are separate best-effort steps: one
 * that fails leaves its figure or score at the value it had, and the final sum still uses it.
 */
#include "model/equity_average.h"
#include "model/numeric.h"
#include "model/score_common.h"
#include "model/score_engine.h"
#include "model/staff_average.h"
#include "model/trade_slots.h"
#include "model/x1_average.h"

#include <cstdint>

namespace nv {

using score::bestEffort;
using score::num;
using score::StepFailed;
using score::toByte;

// The two-year average of the total slot, or the three-year average built from the base year and
// the average of the two years before.
Decimal score::averageTotal(const ScoreContext& context, const Decimal& kojidakaDelta) {
    const ShinsaData& shinsa = context.company.ShinsaRecord[context.company.CurPeriod];
    if (!IsThreeYearAverage(shinsa))
        return GetKojidakaAverage(context, SlotTotal, kojidakaDelta).value_or(Decimal());
    Decimal t;
    bestEffort([&] {
        // GetKojidakaAverage would halve the total slot's own earlier years; GetKojidakaTotal is
        // used instead because it follows KankoCalc.
        const std::optional<Decimal> before = GetKojidakaTotal(context);
        if (!before)
            throw StepFailed{};
        // Whole amounts: the same third without the decimal division.
        const auto k = score::plainInteger(context.work.KojidakaAmount[SlotTotal]);
        const auto b = score::smallWhole(*before);
        const auto add = score::smallWhole(kojidakaDelta);
        if (k && b && add && *k > -1000000000000000 && *k < 1000000000000000) {
            // With 100, 50 and 0 the sum is 200, and 200 / 3 gives 67 under modes 0 and 2 and 66
            // under mode 1. Where a fraction is left, another mode gives nullopt and goes on to
            // the decimals.
            if (const auto whole = score::thirdRounded(*k + 2 * *b + *add, context.options.Fraction[1])) {
                t = Decimal(*whole);
                return;
            }
        }
        t = score::roundByMode(
            (num(context.work.KojidakaAmount[SlotTotal]) + Decimal(2) * *before + kojidakaDelta) / Decimal(3),
            context.options.Fraction[1]);
    });
    return t;
}

namespace {

// The last row's bound is not compared: its score stands for a value that reaches none of the
// others. The bounds before it must descend, since the first one reached ends the search.
template <std::size_t N>
std::int16_t lookupDescending(const std::array<ScoreTableRow, N>& table, const Decimal& value) {
    std::int16_t score = table[N - 1].Score;
    const std::int64_t floorValue = score::floorInt(value);
    for (std::size_t r = 0; r + 1 < N; ++r) {
        if (table[r].Bound <= floorValue) {
            score = table[r].Score;
            break;
        }
    }
    return score;
}

} // namespace

void CalcX2(const ScoreContext& context, Scores& scores, const Decimal& kojidakaDelta,
            std::int32_t staffDelta) {
    score::calcX2(context, scores, score::averageTotal(context, kojidakaDelta), staffDelta);
}

void CalcW(const ScoreContext& context, Scores& scores, const Decimal& kojidakaDelta) {
    score::calcW(context, scores, score::averageTotal(context, kojidakaDelta));
}

void score::calcX2(const ScoreContext& context, Scores& scores, const Decimal& averageTotal,
                   std::int32_t staffDelta) {
    const CompanyData& company = context.company;
    const ScoringTables& tables = context.tables;
    const ShinsaBaseData& base = company.ShinsaRecord[company.CurPeriod].Base;
    const PeriodInfoData& period = company.PeriodInfo[company.CurPeriod];
    const WorkingData& work = context.work;

    // Beyond 120 billion yen the size no longer counts for X2.
    Decimal t = averageTotal;
    // The amounts are in thousand yen. The cap works on a copy, so the caller can pass the same
    // uncapped average to calcW.
    const Decimal cap(120000000);
    if (t > cap)
        t = cap;

    Decimal f;
    bestEffort([&] {
        // If the earlier equity is no number, f stays 0 and does not fall back on the base period
        // alone.
        if (IsTwoPeriodEquityAverage(base)) {
            const std::size_t form = period.CompanyForm == 2 ? 1 : 0;
            f = score::half(scores.YInputs[26] + num(base.Equity(form, 1)));
        } else {
            f = scores.YInputs[26];
        }
    });

    const std::int64_t staff = work.SyokuinCount[0];
    const std::int64_t previousStaff = period.Counts(1, 2);
    Decimal e;
    Decimal m;
    if (t.isZero()) {
        // No completed amount at all: any equity and any staff count as the best figures.
        e = f > Decimal() ? Decimal(tables.X2JikoTable[0].Bound) : Decimal();
        const std::int64_t sum =
            IsTwoPeriodEquityAverage(base) ? staff + previousStaff + staffDelta : staff + staffDelta;
        m = sum > 0 ? Decimal(tables.X2SyokuinTable[0].Bound) : Decimal();
    } else {
        // The last argument rounds at the first decimal, which gives a whole number: f 50,000 and
        // t 200,000 make e 250. Each ratio is its own step, so one that fails stays 0 without
        // stopping the other.
        bestEffort([&] { e = RoundHalfQuotient(Decimal(1000) * f, t, 1); });
        bestEffort([&] {
            // Halving whole numbers drops a half, and staffDelta is halved with the counts: 10, 11
            // and 2 give 23 / 2 = 11. With t 500,000, m is then 110,000,000 / 500,000 = 220.
            const std::int64_t g = IsTwoPeriodStaffAverage(base) && company.CurPeriod != StatementPeriods - 1
                                       ? (staff + previousStaff + staffDelta) / 2
                                       : staff + staffDelta;
            if (g < INT32_MIN || g > INT32_MAX)
                throw StepFailed{};
            // 100 g / (t / 10^5) is 10^7 g / t when t / 10^5 is exact, as it is for t with at
            // most four decimals: then the quotient rounds without the long division.
            if (t.scale() <= 4)
                m = RoundHalfQuotient(Decimal(10'000'000) * Decimal(g), t, 1);
            else
                m = RoundHalf(Decimal(100) * Decimal(g) / (t / Decimal(100000)), 1);
        });
    }

    scores.X2JikoScore = lookupDescending(tables.X2JikoTable, e);
    scores.X2SyokuinScore = lookupDescending(tables.X2SyokuinTable, m);
    const int sum = scores.X2JikoScore + scores.X2SyokuinScore;
    // Without a matching row X2Score keeps its former value, and this flag tells that it does not
    // belong to the present figures.
    scores.X2NoRow = true;
    for (const ScoreTableRow& row : tables.X2Table) {
        if (row.Bound == sum) {
            scores.X2Score = row.Score;
            scores.X2NoRow = false;
            break;
        }
    }
}

void score::calcW(const ScoreContext& context, Scores& scores, const Decimal& averageTotal) {
    const CompanyData& company = context.company;
    const ScoringTables& tables = context.tables;
    const WorkingData& work = context.work;
    const ShinsaBaseData& base = company.ShinsaRecord[company.CurPeriod].Base;

    // Years in business.
    bestEffort([&] {
        const auto& table = tables.WEigyoTable;
        std::int16_t score = table[WEigyoTableRows - 1].Score;
        for (std::size_t r = 0; r + 1 < WEigyoTableRows; ++r) {
            if (base.EigyoYears >= table[r].Bound) {
                score = table[r].Score;
                break;
            }
        }
        scores.WEigyoScore = toByte(score);
    });

    const Decimal& t = averageTotal;
    const std::int64_t floorT = score::floorInt(t);

    // Labour safety: the accident figure against the thresholds of the company's size class.
    bestEffort([&] {
        const auto& table = tables.WSaigaiTable;
        // Rows 0 to 6 are compared, row 7 serves an average that reaches none of them, and row 8
        // holds the points.
        std::size_t n = 7;
        for (std::size_t r = 0; r < 7; ++r) {
            if (table[r].Bound <= floorT) {
                n = r;
                break;
            }
        }
        const std::array<float, 4>& a = work.WSaigai;
        // The first pair is averaged, the second averaged and divided by ten, and each is rounded
        // before the addition: 1, 2, 3 and 5 give 1.5 + 0.4 = 1.9.
        const float half = (a[0] + a[1]) / 2.0f;
        const float twentieth = (a[2] + a[3]) / 20.0f;
        const Decimal v =
            RoundHalf(Decimal::fromFloat(half), 3) + RoundHalf(Decimal::fromFloat(twentieth), 3);
        const auto figure = static_cast<float>(v.toDouble());
        const WSaigaiRow& points = table[8];
        std::uint8_t score = toByte(points.Value[0]);
        // Searched from the last threshold back, so the highest one exceeded decides; a figure
        // equal to a threshold does not exceed it, and one that exceeds none keeps Value[0].
        for (std::size_t j = 6; j >= 1; --j) {
            if (figure > table[n].Value[j]) {
                score = toByte(points.Value[j]);
                break;
            }
        }
        scores.WSaigaiScore = score;
    });

    // Accountants: the accountant figure against the thresholds of the size class; -1 marks a
    // threshold that no figure meets.
    bestEffort([&] {
        const auto& table = tables.WKeiriTable;
        std::size_t m = 5;
        for (std::size_t r = 0; r < 5; ++r) {
            if (table[r].Bound <= floorT) {
                m = r;
                break;
            }
        }
        // Narrowed to float to match the type of the thresholds: 0.4 x 2 kept as a double lies
        // slightly below the float 0.8 and would not meet a threshold of 0.8.
        const auto figure = static_cast<float>(static_cast<double>(work.WKeiri[0]) +
                                               0.4 * static_cast<double>(work.WKeiri[1]));
        const WKeiriRow& points = table[6];
        std::uint8_t score = toByte(points.Value[5]);
        for (std::size_t k = 0; k < 5; ++k) {
            const float threshold = table[m].Value[k];
            if (figure >= threshold && threshold != -1.0f) {
                score = toByte(points.Value[k]);
                break;
            }
        }
        scores.WKeiriScore = score;
    });

    // Labour welfare: points per answer; answer 2 is the number of unpaid-wage cases.
    bestEffort([&] {
        const auto& table = tables.WFukushiTable;
        float total = 0.0f;
        for (std::size_t l = 0; l < 7; ++l) {
            // Row l + 1 holds the points, column 0 for answer 1 and column 1 for answer 0; another
            // value adds nothing, except in the count at l 2.
            const std::uint8_t answer = work.WFukushi[l];
            if (l == 2)
                total += table(3, 0) * static_cast<float>(answer);
            else if (answer == 0)
                total += table(l + 1, 1);
            else if (answer == 1)
                total += table(l + 1, 0);
        }
        if (total < 0.0f)
            total = 0.0f;
        scores.WFukushiScore = static_cast<float>(RoundHalf(Decimal::fromFloat(total), 1).toDouble());
    });

    const bool rules2006 = tables.UseTables2006 != 0;
    // Without these rules WBosaiScore keeps its former value, so the sum below must test rules2006
    // again.
    if (rules2006)
        scores.WBosaiScore = work.WBosai >= 1 ? 3 : 0;

    // The sum of the parts picks W by an exact match; a sum that does not fit a byte counts as 0.
    int s = 0;
    bestEffort([&] {
        const int bytes = scores.WEigyoScore + scores.WSaigaiScore + scores.WKeiriScore;
        if (bytes > 255)
            throw StepFailed{};
        float sum = static_cast<float>(bytes) + scores.WFukushiScore;
        if (rules2006)
            sum += static_cast<float>(scores.WBosaiScore);
        s = toByte(sum);
    });
    const int rows = WTableRows(tables.UseTables2006);
    // As with X2, a sum found in no row leaves WScore as it was and the flag set; the search
    // covers just the rows that WTableRows gives for the rules in use.
    scores.WNoRow = true;
    for (int r = 0; r < rows; ++r) {
        const ScoreTableRow& row = tables.WTable[static_cast<std::size_t>(r)];
        if (row.Bound == s) {
            scores.WScore = row.Score;
            scores.WNoRow = false;
            break;
        }
    }
}

} // namespace nv
