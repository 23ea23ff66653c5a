/*
 * Works out the scoring inputs for one case after another in 64-bit integers, and hands a case to
 * CalcYInputs whenever an integer cannot stand for one of the figures. The constructor reads the
 * fixed figures into optionals; calc first checks that all four are present, then gathers the
 * working summary into a local array, and writes to the scores and SummaryExtra once every figure
 * has proved usable. That order matters: a fallback taken late still finds the outputs as they
 * were. An object belongs to the context it was built from, and calc leaves the object itself
 * unchanged.
 */
#include "model/case_y_inputs.h"

#include "model/company_data.h"
#include "model/score_common.h"
#include "model/score_engine.h"
#include "model/working_data.h"

#include <array>
#include <vector>

namespace nv {

namespace {

// Figures beyond this take the decimal path: the sums of a few of them stay far inside 64 bits.
constexpr std::int64_t Limit = 1'000'000'000'000'000;

// The figure truncated toward zero, when that is a whole number within the limit.
std::optional<std::int64_t> wholePart(const Decimal& d) {
    // At scale 0 the mantissa is the number itself, so no truncation is needed. -12.7 takes the
    // other branch and gives -12. The limit is tested on the magnitude before the cast could cut
    // it to 64 bits, and 10^15 itself is already refused.
    if (d.scale() == 0) {
        if (d.mantissa() >= static_cast<UInt128>(Limit))
            return std::nullopt;
        const auto m = static_cast<std::int64_t>(d.mantissa());
        return d.isNegative() ? -m : m;
    }
    const Decimal t = d.truncated();
    if (t.mantissa() >= static_cast<UInt128>(Limit))
        return std::nullopt;
    const auto m = static_cast<std::int64_t>(t.mantissa());
    return t.isNegative() ? -m : m;
}

// A stored value as the inputs read it (its number, truncated); empty when it is not one.
std::optional<std::int64_t> storedWhole(const Tagged& value) {
    std::optional<std::int64_t> r;
    // r is assigned only after both the conversion and the range test are through, so a read given
    // up midway leaves it empty.
    bestEffort([&] { r = wholePart(score::num(value)); });
    return r;
}

// The sum of stored values, empty when one of them is not a number.
template <class Values> std::optional<std::int64_t> storedSum(const Values& values) {
    // The longest list built in this file has 20 entries, each below 10^15 in size, so the sum
    // stays within 2 * 10^16.
    std::int64_t sum = 0;
    for (const Tagged* v : values) {
        const std::optional<std::int64_t> w = storedWhole(*v);
        if (!w)
            return std::nullopt;
        sum += *w;
    }
    return sum;
}

// The input slot set to a value unless it holds that value in that form already.
void put(Decimal& slot, std::int64_t v) {
    const bool negative = v < 0;
    const auto magnitude = static_cast<std::uint64_t>(negative ? -v : v);
    // The form is compared as well as the value: a slot holding 50 at scale 1 is rewritten as 5 at
    // scale 0, so it ends in the same form whatever it held before.
    if (slot.scale() == 0 && slot.mantissa() == magnitude && slot.isNegative() == negative)
        return;
    slot = Decimal(v);
}

// The slot set to sum / 2, in the form the halving of the decimal sum gives.
void putHalf(Decimal& slot, std::int64_t sum) {
    if (sum % 2 == 0) {
        put(slot, sum / 2);
        return;
    }
    // An odd sum has a half that ends in .5, which is sum * 5 with one decimal: 7 becomes 35 at
    // scale 1, or 3.5, and -7 becomes -3.5.
    const bool negative = sum < 0;
    const UInt128 magnitude = UInt128{static_cast<std::uint64_t>(negative ? -sum : sum)} * 5;
    if (slot.scale() == 1 && slot.mantissa() == magnitude && slot.isNegative() == negative)
        return;
    slot = Decimal::fromParts(magnitude, 1, negative);
}

} // namespace

CaseYInputs::CaseYInputs(const ScoreContext& context) {
    const CompanyData& company = context.company;
    const WorkingData& work = context.work;
    m_prevTotal = storedWhole(work.Summary(static_cast<std::size_t>(siFusaiShihonGokei), 1));
    m_prevFixedAssets = storedWhole(work.Summary(static_cast<std::size_t>(siKoteiShisan), 1));
    // Without a slot for the previous period m_prevAllowances stays empty, and calc then goes to
    // CalcYInputs every time.
    const std::size_t prev = static_cast<std::size_t>(company.CurPeriod) + 1;
    if (prev < company.HojinZaimu.size()) {
        const auto& bs = company.HojinZaimu[prev].BSValue;
        const ZaimuLineFlagsData& flags = company.ZaimuLineFlags[prev];
        std::vector<const Tagged*> lines{&bs[17], &bs[49]};
        for (int flag = 0; flag <= 17; ++flag) {
            if (flags[static_cast<std::size_t>(flag)] != 1)
                continue;
            const int line = flag <= 3 ? 67 + flag : (flag <= 12 ? 68 + flag : 72 + flag);
            lines.push_back(&bs[static_cast<std::size_t>(line)]);
        }
        m_prevAllowances = storedSum(lines);
    }
    const auto& rieki = company.HojinZaimu[company.CurPeriod].RiekiValue;
    std::vector<const Tagged*> reversals;
    for (std::size_t cell = 14; cell <= 19; ++cell)
        reversals.push_back(&rieki[cell]);
    m_lossReversals = storedSum(reversals);
    m_statementSales = context.options.SaleFlg != 0;
}

void CaseYInputs::calc(const ScoreContext& context, Scores& scores) const {
    if (!m_prevTotal || !m_prevFixedAssets || !m_prevAllowances || !m_lossReversals) {
        CalcYInputs(context, scores);
        return;
    }
    const std::array<Decimal, SummaryItemCount>& w = context.work.WorkSummary;
    bool whole = true;
    // Reading goes on after an unusable figure with 0 in its place; the sums built from it are
    // thrown away at the test of whole further down.
    const auto item = [&](SummaryItem i) -> std::int64_t {
        const std::optional<std::int64_t> v = wholePart(w[static_cast<std::size_t>(i)]);
        whole = whole && v.has_value();
        return v.value_or(0);
    };
    // Inputs 14, 18, 23, 30, 31 and 32 are not assigned below, so they count as 0 in their totals
    // and are written as 0. Entries 7 and 8 are passed over by the final loop.
    std::array<std::int64_t, YInputCount> in{};
    in[0] = item(siEigyoRieki);
    in[1] = m_statementSales ? item(siUriage) : item(siKojidaka) + item(siKengyoUriage);
    in[2] = item(siKeijoRieki);
    in[3] = item(siFusaiShihonGokei);
    in[4] = item(siKoteiShisan);
    in[5] = *m_prevTotal;
    in[6] = *m_prevFixedAssets;
    // 7 and 8 are the halves of these sums.
    const std::int64_t averageTotal = in[3] + in[5];
    const std::int64_t averageFixedAssets = in[4] + in[6];
    in[9] = item(siTokiJunRieki);
    in[10] = item(siHojinZeiChosei);
    // A change against the previous period: 600 now and 450 before give 150, and a fall gives a
    // negative input.
    in[11] = item(siSyokyakuJisshi);
    in[12] = item(siKashidaoreRyudo) + item(siKashidaoreToshi) + item(siHikiateRyudo) + item(siHikiateKotei) -
             *m_prevAllowances;
    in[13] = item(siHaitoSyoyo);
    // Totals read other entries of the same array, so they have to come after their parts.
    in[15] = in[9] + in[10] + in[11] + in[12] - in[13] - in[14];
    in[16] = item(siUketoriTegata);
    in[17] = item(siMisyunyuUrikake);
    in[19] = in[16] + in[17] + in[18];
    in[20] = item(siMiseiShisyutu);
    in[21] = item(siShiharaiTegata);
    in[22] = item(siMibaraiKaikake);
    in[24] = in[21] + in[22] + in[23];
    in[25] = item(siMiseiUkeire);
    std::int64_t equity = 0;
    for (const SummaryItem i : {siShihonkin, siShinkabuHaraikomi, siShihonJoyo, siRiekiJunbi, siNiniTsumitate,
                                siTochiSaihyoka, siKabushikiHyoka, siJikoHaraikomi})
        equity += item(i);
    equity -= item(siJikoKabushiki);
    equity += item(siJunbiTsumitate);
    equity -= item(siTsumitateTorikuzushi);
    equity -= *m_lossReversals;
    equity -= item(siJoyoHaito);
    equity += item(siJikiKurikoshi);
    in[26] = equity;
    in[27] = item(siTankiKariire);
    in[28] = item(siShasaiChokiKariire);
    in[29] = item(siTegataWaribiki);
    in[33] = in[27] + in[28] + in[29] + in[30] + in[31] + in[32];
    in[34] = item(siShiharaiRisoku);
    in[35] = item(siUketoriRisoku);
    in[36] = item(siKoteiFusai);
    in[37] = item(siZairyoGaichu);
    in[38] = item(siKengyoShiire);
    in[39] = in[1] - in[37] - in[38];
    if (!whole) {
        CalcYInputs(context, scores);
        return;
    }
    context.work.SummaryExtra(0, 0) = Tagged(Decimal(equity));
    auto& out = scores.YInputs;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == 7)
            putHalf(out[i], averageTotal);
        else if (i == 8)
            putHalf(out[i], averageFixedAssets);
        else
            put(out[i], in[i]);
    }
}

} // namespace nv
