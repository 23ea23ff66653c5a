#include "model/tax_form.h"

#include "model/best_effort.h"
#include "model/tax_brackets.h"

#include <algorithm>

namespace nv {

namespace {

// Fractions of a yen are held in ten-thousandths: a rate in hundredths of a percent times whole
// yen is a whole number of them.
constexpr std::int64_t U = 10'000;

constexpr std::int64_t cut1000(std::int64_t x) {
    return x / 1000 * 1000;
}
constexpr std::int64_t cut100(std::int64_t x) {
    return x / 100 * 100;
}
constexpr std::int64_t atLeastZero(std::int64_t x) {
    return x < 0 ? 0 : x;
}
bool within(std::int64_t x) {
    return x >= -PreparedTaxForm::Limit && x <= PreparedTaxForm::Limit;
}

// A rate in hundredths of a percent, when it is a whole number of them and at most 100 %.
std::optional<std::int64_t> rateHundredths(const Decimal& rate) {
    const Decimal scaled = rate * Decimal(100);
    if (scaled.truncated() != scaled || scaled.abs() > Decimal(10'000))
        return std::nullopt;
    return scaled.toInt64();
}

// The three-bracket tax on a base split at u and v (as CalcZeigaku): each part after the first
// cut to whole thousand yen, each part's tax (rates in hundredths of a percent) cut to whole
// hundred yen.
std::int64_t bracketTax(std::int64_t base, std::int64_t u, std::int64_t v, std::int64_t r0, std::int64_t r1,
                        std::int64_t r2) {
    const auto [q0, q1, q2] = BracketParts(base, u, v, cut1000);
    // q x r / 100 yen is q x r / 10^4 with r in hundredths; cut to 100 yen.
    return q0 * r0 / 1'000'000 * 100 + q1 * r1 / 1'000'000 * 100 + q2 * r2 / 1'000'000 * 100;
}

// Tax at a rate (hundredths of a percent) on the whole thousands of `base`, cut to 100 yen:
// rate x 10 x Fix(base / 1,000) is r x q / 10 yen.
std::int64_t perThousandCut100(std::int64_t r, std::int64_t base) {
    return r * (base / 1000) / 1000 * 100;
}

} // namespace

std::optional<std::int64_t> PreparedTaxForm::wholeYen(const Decimal& value) {
    const Decimal whole = value.truncated();
    if (whole != value || whole.mantissa() > static_cast<UInt128>(Limit))
        return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(whole.mantissa());
    return whole.isNegative() ? -magnitude : magnitude;
}

PreparedTaxForm::PreparedTaxForm(const ZeigakuSheetData& sheet, const TaxRates& rates,
                                 const WorkingData& work) {
    bool ok = true;
    const auto yen = [&](const Tagged& member) -> std::int64_t {
        const std::optional<Decimal> d = member.toDecimal();
        const std::optional<std::int64_t> y = d ? wholeYen(*d) : std::nullopt;
        if (!y) {
            ok = false;
            return 0;
        }
        return *y;
    };
    const auto rate = [&](const Decimal& r) -> std::int64_t {
        const std::optional<std::int64_t> h = rateHundredths(r);
        if (!h) {
            ok = false;
            return 0;
        }
        return *h;
    };

    for (std::size_t i = 0; i < 3; ++i)
        m_hojin[i] = rate(rates.HojinZei[i]);
    m_kenmin = rate(rates.KenminZei);
    m_simin = rate(rates.SiminZei);
    // Rate 8 (the capital part) is worked in decimals below, so it need not be whole hundredths.
    for (std::size_t i = 0; i < m_jigyo.size(); ++i) {
        if (i != 8)
            m_jigyo[i] = rate(rates.JigyoZei[i]);
    }

    m_income = {yen(sheet.NetProfit[0]), yen(sheet.TaxAddition[0]), yen(sheet.TaxableIncome[0]),
                yen(sheet.TaxableIncome[1])};
    m_deduction0 = yen(sheet.TaxDeduction[0]);
    m_lossDeduction0 = yen(sheet.TaxDeduction2[0]);
    m_taxableIncome2 = yen(sheet.TaxableIncome[2]);

    m_jigyoMode = sheet.JigyoMode;
    m_ryuho = sheet.RyuhoKazei == -1;
    m_reducedBracket = yen(sheet.ReducedBracket);
    // Cell 0 of each calculation row is the tax the calculation writes itself; only the entered
    // cells after it are read, so a stale figure there does not keep the whole-number form out.
    for (std::size_t i = 1; i < 4; ++i) {
        m_hojinCalc[i] = yen(sheet.HojinZeiCalc[i]);
        m_jigyoCalc[i] = yen(sheet.JigyoZeiCalc[i]);
    }
    for (std::size_t i = 1; i < 6; ++i)
        m_kenminCalc[i] = yen(sheet.KenminZeiCalc[i]);
    for (std::size_t i = 1; i < 5; ++i)
        m_siminCalc[i] = yen(sheet.SiminZeiCalc[i]);
    for (std::size_t i = 0; i < 2; ++i) {
        m_jigyoBracket[i] = yen(sheet.JigyoBracket[i]);
        m_gaikeiBracket[i] = yen(sheet.GaikeiBracket[i]);
        m_ryuhoBracket[i] = yen(sheet.RyuhoBracket[i]);
    }
    // The retained-earnings tax reads only its entered cells; the others it writes first.
    if (m_ryuho) {
        for (std::size_t k : {0u, 1u, 2u, 8u, 9u, 10u, 11u, 14u, 15u, 18u})
            m_ryuhoCell[k] = yen(sheet.RyuhoTable[k]);
    }

    // The payable amounts are whole hundreds less or plus these entered amounts, so their sum has
    // the largest of their scales.
    int payableScale = 0;
    for (const Tagged* member : {&sheet.HojinZeiCalc[3], &sheet.KenminZeiCalc[4], &sheet.KenminZeiCalc[5],
                                 &sheet.SiminZeiCalc[3], &sheet.SiminZeiCalc[4], &sheet.JigyoZeiCalc[3]}) {
        if (const std::optional<Decimal> d = member->toDecimal())
            payableScale = std::max(payableScale, d->scale());
    }
    if (payableScale > 4)
        ok = false;
    m_payableScale = payableScale;

    const std::int64_t fuka =
        yen(sheet.FukaValue[0]) + yen(sheet.FukaValue[1]) + yen(sheet.FukaValue[2]) - yen(sheet.FukaValue[3]);
    m_addedValueBase = fuka - m_deduction0;

    // The parts fixed by the capital, worked as CalcZeigaku works them.
    const Decimal thousand(1000);
    const Decimal& capitalThousandYen = work.WorkSummary[siShihonkin];
    m_largeCompany = capitalThousandYen > Decimal(100000);
    if (m_ryuho) {
        bool capitalOk = false;
        bestEffort([&] {
            const Decimal capital = thousand * capitalThousandYen;
            const Decimal quarter = (capital / Decimal(4)).truncated();
            const Decimal reserves = StepNumber(sheet.RyuhoTable[8]) + StepNumber(sheet.RyuhoTable[9]) -
                                     StepNumber(sheet.RyuhoTable[10]) - StepNumber(sheet.RyuhoTable[11]);
            const Decimal deduction = quarter - reserves;
            const std::optional<std::int64_t> d = wholeYen(deduction.isNegative() ? Decimal() : deduction);
            if (capital.abs() <= Decimal(Limit) && d) {
                m_ryuhoCapitalDeduction = *d;
                capitalOk = true;
            }
        });
        ok = ok && capitalOk;
    }
    // A capital part that cannot be formed counts 0, as in CalcZeigaku.
    bestEffort([&] {
        const Decimal capital = (thousand * capitalThousandYen + StepNumber(sheet.CapitalAdjust)) *
                                Decimal(static_cast<int>(sheet.Months)) / Decimal(12);
        const Decimal thousands = (capital.truncated() / thousand).truncated();
        const Decimal tax = rates.JigyoZei[8] * Decimal(10) * thousands;
        const Decimal cut = (tax.truncated() / Decimal(100)).truncated() * Decimal(100);
        const std::optional<std::int64_t> part = wholeYen(cut.isNegative() ? Decimal() : cut);
        if (part)
            m_capitalPart = *part;
        else
            ok = false;
    });

    ok = ok && within(m_addedValueBase);
    m_usable = ok;
}

std::optional<std::int64_t> PreparedTaxForm::payableYen(const TaxFormIncome& in, std::int64_t incomeDelta,
                                                        std::int64_t retainedDelta) const {
    if (!m_usable || !within(in.netProfit0) || !within(in.addition0) || !within(in.taxableIncome0) ||
        !within(in.taxableIncome1) || !within(incomeDelta) || !within(retainedDelta))
        return std::nullopt;

    // 1.-2. The income and the reduced bracket, rounded up to the next thousand when the income's
    // own remainder stays below the bound's.
    const std::int64_t income = atLeastZero(in.taxableIncome0 + incomeDelta);
    std::int64_t bracket = cut1000(m_reducedBracket);
    if (income - cut1000(income) < m_reducedBracket - bracket)
        bracket += 1000;

    // 3. Corporate tax, in ten-thousandths of a yen.
    std::int64_t corporate = 0;
    if (m_largeCompany) {
        corporate = m_hojin[0] * (income / 1000) * 1000;
    } else {
        std::int64_t p1 = cut1000(income);
        std::int64_t p2 = 0;
        if (income > bracket) {
            p1 = bracket;
            p2 = cut1000(income - bracket);
        }
        corporate = p1 * m_hojin[1] + p2 * m_hojin[2];
    }

    // 4. Retained-earnings tax.
    std::int64_t retainedTax = 0;
    if (m_ryuho) {
        const auto& c = m_ryuhoCell;
        const std::int64_t retained = atLeastZero(in.taxableIncome1 + retainedDelta);
        const std::int64_t afterTax = atLeastZero(c[1] * U + corporate - c[2] * U);
        // Fix(0.207 x afterTax), split so that no product leaves 64 bits.
        const std::int64_t share = 207 * (afterTax / U);
        const std::int64_t inhabitant = share / 1000 + (share % 1000 * U + 207 * (afterTax % U)) / (1000 * U);
        const std::int64_t retainedAfterTax = retained * U + c[0] * U - corporate - inhabitant * U;
        const std::int64_t byIncome = atLeastZero(35 * (income + c[14] - c[15]) / 100);
        const std::int64_t deduction = std::max({m_ryuhoCapitalDeduction, byIncome, c[18]});
        const std::int64_t excess = retainedAfterTax - deduction * U;
        const std::int64_t taxed = excess / (1000 * U) * 1000;
        if (taxed >= 0) {
            const std::int64_t cutOff = excess - taxed * U;
            const std::int64_t u = m_ryuhoBracket[0];
            const std::int64_t v = m_ryuhoBracket[1];
            std::int64_t q0 = 0;
            std::int64_t q1 = 0;
            std::int64_t q2 = 0;
            if (taxed <= u) {
                q0 = taxed;
            } else if (taxed <= v) {
                q0 = u;
                q1 = cut1000(taxed - u);
                const std::int64_t middleCut = (taxed - u) - q1;
                if (middleCut > 0 && cutOff > middleCut * U)
                    q1 += 1000;
            } else {
                q0 = u;
                q1 = cut1000(v - u);
                q2 = cut1000(taxed - v);
            }
            retainedTax = (10 * q0 + 15 * q1 + 20 * q2) / 100;
        }
    }

    // 5. Corporate tax payable.
    const std::int64_t corporateDue =
        (corporate + (retainedTax - m_hojinCalc[1] + m_hojinCalc[2]) * U) / (100 * U) * 100 - m_hojinCalc[3];

    // 6.-7. Inhabitant taxes on the corporate tax: rate x 10 x its whole thousands.
    const std::int64_t prefecturalThousands = (corporate + (m_kenminCalc[1] + retainedTax) * U) / (1000 * U);
    const std::int64_t prefectural = atLeastZero(m_kenmin * prefecturalThousands * 1000);
    const std::int64_t prefecturalDue =
        (prefectural + (m_kenminCalc[3] - m_kenminCalc[2]) * U) / (100 * U) * 100 + m_kenminCalc[4] -
        m_kenminCalc[5];
    const std::int64_t municipalThousands = (corporate + (m_siminCalc[1] + retainedTax) * U) / (1000 * U);
    const std::int64_t municipal = atLeastZero(m_simin * municipalThousands * 1000);
    const std::int64_t municipalDue =
        (municipal - m_siminCalc[2] * U) / (100 * U) * 100 + m_siminCalc[3] - m_siminCalc[4];

    // 8. Enterprise tax by class.
    const std::int64_t base = income + m_jigyoCalc[1];
    const auto& r = m_jigyo;
    std::int64_t enterprise = 0;
    switch (m_jigyoMode) {
    case JigyoOrdinary:
        enterprise = atLeastZero(bracketTax(base, m_jigyoBracket[0], m_jigyoBracket[1], r[0], r[1], r[2]));
        break;
    case JigyoOrdinaryFlat:
        enterprise = atLeastZero(perThousandCut100(r[3], base));
        break;
    default: {
        const std::int64_t incomePart =
            m_jigyoMode == JigyoGaikei
                ? atLeastZero(bracketTax(base, m_gaikeiBracket[0], m_gaikeiBracket[1], r[4], r[5], r[6]))
                : atLeastZero(perThousandCut100(r[9], base));
        const std::int64_t addedValue = m_addedValueBase + in.netProfit0 + in.addition0;
        const std::int64_t addedValuePart = atLeastZero(perThousandCut100(r[7], addedValue));
        enterprise = incomePart + addedValuePart + m_capitalPart;
        break;
    }
    }

    // 9. Enterprise tax payable.
    const std::int64_t enterpriseDue = cut100(enterprise - m_jigyoCalc[2]) - m_jigyoCalc[3];

    return corporateDue + prefecturalDue + municipalDue + enterpriseDue;
}

Decimal PreparedTaxForm::taxTotal(std::int64_t payableYen) const {
    UInt128 magnitude = payableYen < 0 ? static_cast<UInt128>(-payableYen) : static_cast<UInt128>(payableYen);
    for (int i = 0; i < m_payableScale; ++i)
        magnitude *= 10;
    return Decimal::fromParts(magnitude, m_payableScale, payableYen < 0) / Decimal(1000);
}

std::optional<TaxFormIncome> PreparedTaxForm::incomeForProfit(std::int64_t netProfitYen,
                                                              std::int64_t taxChangeYen) const {
    if (!within(netProfitYen) || !within(taxChangeYen))
        return std::nullopt;
    TaxFormIncome income;
    income.netProfit0 = netProfitYen;
    income.addition0 = m_income.addition0 + taxChangeYen;
    income.taxableIncome0 = netProfitYen + income.addition0 - m_deduction0 - m_lossDeduction0;
    income.taxableIncome1 = income.taxableIncome0 - m_taxableIncome2;
    return income;
}

} // namespace nv
