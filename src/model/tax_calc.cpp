#include "model/tax_calc.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/tax_brackets.h"

namespace nv {

namespace {

const Decimal Thousand(1000);
const Decimal Hundred(100);
// The fixed factors of the retained-earnings tax: the inhabitant taxes on the corporate tax
// (20.7 %), the income deduction (35 %) and the three bracket rates.
const Decimal InhabitantShare = Decimal::fromParts(207, 3, false);
const Decimal IncomeShare = Decimal::fromParts(35, 2, false);
const Decimal RyuhoRate0 = Decimal::fromParts(10, 2, false);
const Decimal RyuhoRate1 = Decimal::fromParts(15, 2, false);
const Decimal RyuhoRate2 = Decimal::fromParts(20, 2, false);

// Fix(x / unit): taken on the integer part first, which gives the same result and keeps the
// quotient exact whatever the scale of x.
Decimal fixDiv(const Decimal& x, const Decimal& unit) {
    const Decimal whole = x.truncated();
    // Amounts below 2^64 over a whole unit below 10^9: the decimal quotient is exact to well
    // past its point, so its integer part is the integer quotient.
    if (whole.mantissa() >> 64 == 0 && unit.scale() == 0 && unit.mantissa() != 0 &&
        unit.mantissa() < 1'000'000'000) {
        const auto q =
            static_cast<std::uint64_t>(whole.mantissa()) / static_cast<std::uint64_t>(unit.mantissa());
        return Decimal::fromParts(q, 0, whole.isNegative() != unit.isNegative());
    }
    return (whole / unit).truncated();
}

// Cut to 1,000 and cut to 100: the remainder is dropped, toward zero.
Decimal cut1000(const Decimal& x) {
    return fixDiv(x, Thousand) * Thousand;
}
Decimal cut100(const Decimal& x) {
    return fixDiv(x, Hundred) * Hundred;
}

Decimal atLeastZero(const Decimal& x) {
    return x.isNegative() ? Decimal() : x;
}

// Tax in yen at `rate` percent of a base counted in whole thousand yen: rate x 10 x Fix(base /
// 1,000).
Decimal perThousand(const Decimal& rate, const Decimal& base) {
    return rate * Decimal(10) * fixDiv(base, Thousand);
}

// The three-bracket tax: the base is split at u and v, each part after the first cut to whole
// thousand yen, and each part's tax cut to whole hundred yen.
Decimal bracketTax(const Decimal& base, const Decimal& u, const Decimal& v, const Decimal& r0,
                   const Decimal& r1, const Decimal& r2) {
    const auto [q0, q1, q2] = BracketParts(base, u, v, cut1000);
    return cut100(q0 * r0 / Hundred) + cut100(q1 * r1 / Hundred) + cut100(q2 * r2 / Hundred);
}

const Decimal& capitalThousandYen(const WorkingData& work) {
    return work.WorkSummary[siShihonkin];
}

} // namespace

void CalcZeigaku(ZeigakuSheetData& sheet, const TaxRates& rates, const WorkingData& work,
                 const Decimal& incomeDelta1, const Decimal& incomeDelta2, const Decimal& retainedDelta) {
    // 1. Income: the taxable income with the case's changes, never below 0.
    Decimal income;
    if (!bestEffort([&] {
            income = atLeastZero(StepNumber(sheet.TaxableIncome[0]) + incomeDelta1 + incomeDelta2);
        })) {
        income = Decimal();
    }

    // 2. The reduced bracket in whole thousand yen; a prorated bound that is not a whole thousand
    // is rounded up when the income's own remainder stays below the bound's.
    Decimal bracket;
    bestEffort([&] {
        const Decimal reduced = StepNumber(sheet.ReducedBracket);
        Decimal b = cut1000(reduced);
        if (income - cut1000(income) < reduced - b) {
            b += Thousand;
        }
        bracket = b;
    });

    // 3. Corporate tax.
    bestEffort([&] {
        Decimal tax;
        if (IsLargeCapital(work)) {
            tax = perThousand(rates.HojinZei[0], income);
        } else {
            Decimal p1 = cut1000(income);
            Decimal p2;
            if (income > bracket) {
                p1 = bracket;
                p2 = cut1000(income - bracket);
            }
            tax = p1 * rates.HojinZei[1] / Hundred + p2 * rates.HojinZei[2] / Hundred;
        }
        sheet.HojinZeiCalc[0] = Tagged(tax);
    });

    // 4. Retained-earnings tax.
    Decimal retainedTax;
    if (sheet.RyuhoKazei == -1) {
        bestEffort([&] {
            CalcRyuhoZei(sheet, work, incomeDelta1 + incomeDelta2, retainedDelta);
            retainedTax = StepNumber(sheet.RyuhoTable[21]);
        });
    }

    // 5. Corporate tax payable.
    bestEffort([&] {
        const auto& h = sheet.HojinZeiCalc;
        sheet.HojinZeiDue = Tagged(
            cut100(StepNumber(h[0]) + retainedTax - StepNumber(h[1]) + StepNumber(h[2])) - StepNumber(h[3]));
    });

    // 6. Prefectural inhabitant tax, on the corporate tax.
    bestEffort([&] {
        auto& k = sheet.KenminZeiCalc;
        const Decimal base = StepNumber(sheet.HojinZeiCalc[0]) + StepNumber(k[1]) + retainedTax;
        k[0] = Tagged(atLeastZero(perThousand(rates.KenminZei, base)));
    });
    bestEffort([&] {
        const auto& k = sheet.KenminZeiCalc;
        sheet.KenminZeiDue = Tagged(cut100(StepNumber(k[0]) - StepNumber(k[2]) + StepNumber(k[3])) +
                                    StepNumber(k[4]) - StepNumber(k[5]));
    });

    // 7. Municipal inhabitant tax.
    bestEffort([&] {
        auto& s = sheet.SiminZeiCalc;
        const Decimal base = StepNumber(sheet.HojinZeiCalc[0]) + StepNumber(s[1]) + retainedTax;
        s[0] = Tagged(atLeastZero(perThousand(rates.SiminZei, base)));
    });
    bestEffort([&] {
        const auto& s = sheet.SiminZeiCalc;
        sheet.SiminZeiDue =
            Tagged(cut100(StepNumber(s[0]) - StepNumber(s[2])) + StepNumber(s[3]) - StepNumber(s[4]));
    });

    // 8. Enterprise tax by class.
    bestEffort([&] {
        const Decimal base = income + StepNumber(sheet.JigyoZeiCalc[1]);
        const auto& r = rates.JigyoZei;
        switch (sheet.JigyoMode) {
        case JigyoOrdinary:
            sheet.JigyoZeiCalc[0] =
                Tagged(atLeastZero(bracketTax(base, StepNumber(sheet.JigyoBracket[0]),
                                              StepNumber(sheet.JigyoBracket[1]), r[0], r[1], r[2])));
            return;
        case JigyoOrdinaryFlat:
            sheet.JigyoZeiCalc[0] = Tagged(atLeastZero(cut100(perThousand(r[3], base))));
            return;
        default:
            break;
        }
        Decimal incomePart;
        if (sheet.JigyoMode == JigyoGaikei) {
            incomePart = atLeastZero(bracketTax(base, StepNumber(sheet.GaikeiBracket[0]),
                                                StepNumber(sheet.GaikeiBracket[1]), r[4], r[5], r[6]));
        } else {
            incomePart = atLeastZero(cut100(perThousand(r[9], base)));
        }
        // The added-value and capital parts count 0 when they cannot be formed.
        Decimal addedValuePart;
        bestEffort([&] {
            const auto& f = sheet.FukaValue;
            const Decimal value = StepNumber(f[0]) + StepNumber(f[1]) + StepNumber(f[2]) - StepNumber(f[3]) +
                                  StepNumber(sheet.NetProfit[0]) + StepNumber(sheet.TaxAddition[0]) -
                                  StepNumber(sheet.TaxDeduction[0]);
            addedValuePart = atLeastZero(cut100(perThousand(r[7], value)));
        });
        Decimal capitalPart;
        bestEffort([&] {
            const Decimal capital = (Thousand * capitalThousandYen(work) + StepNumber(sheet.CapitalAdjust)) *
                                    Decimal(static_cast<int>(sheet.Months)) / Decimal(12);
            capitalPart = atLeastZero(cut100(perThousand(r[8], capital)));
        });
        sheet.JigyoZeiCalc[0] = Tagged(incomePart + addedValuePart + capitalPart);
    });

    // 9. Enterprise tax payable.
    bestEffort([&] {
        const auto& e = sheet.JigyoZeiCalc;
        sheet.JigyoZeiDue = Tagged(cut100(StepNumber(e[0]) - StepNumber(e[2])) - StepNumber(e[3]));
    });

    // 10. The four payable taxes in thousand yen, with their fraction.
    bestEffort([&] {
        sheet.TaxTotal = Tagged((StepNumber(sheet.HojinZeiDue) + StepNumber(sheet.KenminZeiDue) +
                                 StepNumber(sheet.SiminZeiDue) + StepNumber(sheet.JigyoZeiDue)) /
                                Thousand);
    });
}

void CalcZeigaku(ZeigakuSheetData& sheet, const TaxRates& rates, const WorkingData& work,
                 const Tagged& incomeDelta1, const Tagged& incomeDelta2, const Tagged& retainedDelta) {
    // A change given as text that is not a number fails the calculation: taxes computed with a 0 in
    // its place would look like a real result.
    Decimal d1;
    Decimal d2;
    Decimal d3;
    if (!bestEffort([&] {
            d1 = StepNumber(incomeDelta1);
            d2 = StepNumber(incomeDelta2);
            d3 = StepNumber(retainedDelta);
        }))
        return;
    CalcZeigaku(sheet, rates, work, d1, d2, d3);
}

bool IsLargeCapital(const WorkingData& work) {
    return capitalThousandYen(work) > Decimal(100000);
}

void CalcZeigaku(ZeigakuSheetData& sheet, const TaxRates& rates, const WorkingData& work) {
    CalcZeigaku(sheet, rates, work, Decimal(), Decimal(), Decimal());
}

void CalcZeigakuAll(ZeigakuSheetData& sheet, const TaxRates& rates, const WorkingData& work) {
    for (std::size_t i = 0; i < 3; ++i) {
        bestEffort([&] {
            sheet.TaxableIncome[i] =
                Tagged(StepNumber(sheet.NetProfit[i]) + StepNumber(sheet.TaxAddition[i]) -
                       StepNumber(sheet.TaxDeduction[i]) - StepNumber(sheet.TaxDeduction2[i]));
        });
    }
    CalcZeigaku(sheet, rates, work);
}

void CalcZeigakuInput(ZeigakuSheetData& sheet, const TaxRates& rates, const WorkingData& work) {
    const Decimal months(static_cast<int>(sheet.Months));
    auto prorate = [&](Tagged& bracket, std::int64_t base) {
        bestEffort([&] { bracket = Tagged((Decimal(base) * months / Decimal(12)).truncated()); });
    };
    prorate(sheet.ReducedBracket, 8000000);
    prorate(sheet.JigyoBracket[0], 4000000);
    prorate(sheet.JigyoBracket[1], 8000000);
    prorate(sheet.GaikeiBracket[0], 4000000);
    prorate(sheet.GaikeiBracket[1], 8000000);
    prorate(sheet.RyuhoBracket[0], 30000000);
    prorate(sheet.RyuhoBracket[1], 100000000);
    prorate(sheet.RyuhoTable[18], 15000000);
    CalcZeigaku(sheet, rates, work);
}

void CalcRyuhoZei(ZeigakuSheetData& sheet, const WorkingData& work, const Decimal& incomeDelta,
                  const Decimal& retainedDelta) {
    auto& t = sheet.RyuhoTable;
    auto cell = [&](std::size_t k) { return StepNumber(t[k]); };
    auto corporateTax = [&] { return StepNumber(sheet.HojinZeiCalc[0]); };

    // 1. Retained taxable income with the case's change.
    Decimal retained;
    bestEffort([&] { retained = atLeastZero(StepNumber(sheet.TaxableIncome[1]) + retainedDelta); });

    // 2.-3. Retained income after the corporate tax and the inhabitant taxes on it.
    bestEffort([&] {
        const Decimal base = atLeastZero(cell(1) + corporateTax() - cell(2));
        t[3] = Tagged(base);
        t[4] = Tagged((InhabitantShare * base).truncated());
    });
    bestEffort([&] { t[5] = Tagged(retained + cell(0) - corporateTax() - cell(4)); });

    // 4.-5. The deduction by capital: a quarter of the capital less the reserves.
    bestEffort([&] {
        const Decimal capital = Thousand * capitalThousandYen(work);
        t[6] = Tagged(capital);
        t[7] = Tagged((capital / Decimal(4)).truncated());
    });
    bestEffort([&] {
        const Decimal reserves = cell(8) + cell(9) - cell(10) - cell(11);
        t[12] = Tagged(reserves);
        t[13] = Tagged(atLeastZero(cell(7) - reserves));
    });

    // 6. The deduction by income: 35 % of the income.
    bestEffort([&] {
        const Decimal income = atLeastZero(StepNumber(sheet.TaxableIncome[0]) + incomeDelta);
        const Decimal base = income + cell(14) - cell(15);
        t[16] = Tagged(base);
        t[17] = Tagged(atLeastZero((IncomeShare * base).truncated()));
    });

    // 7. The largest of the three deductions.
    bestEffort([&] {
        Decimal largest = cell(13);
        if (cell(17) > largest) {
            largest = cell(17);
        }
        if (cell(18) > largest) {
            largest = cell(18);
        }
        t[19] = Tagged(largest);
    });

    // 8.-10. The taxed retained amount, its brackets and the tax.
    bestEffort([&] {
        const Decimal excess = cell(5) - cell(19);
        const Decimal taxed = cut1000(excess);
        if (taxed.isNegative()) {
            t[20] = Tagged(Decimal());
            t[21] = Tagged(Decimal());
            return;
        }
        const Decimal cutOff = excess - taxed;
        const Decimal u = StepNumber(sheet.RyuhoBracket[0]);
        const Decimal v = StepNumber(sheet.RyuhoBracket[1]);
        Decimal q0;
        Decimal q1;
        Decimal q2;
        if (taxed <= u) {
            q0 = taxed;
        } else if (taxed <= v) {
            q0 = u;
            q1 = cut1000(taxed - u);
            // A prorated bound leaves a remainder in the middle bracket; it is rounded up when the
            // amount cut off the taxed total was larger.
            const Decimal middleCut = (taxed - u) - q1;
            if (middleCut > Decimal() && cutOff > middleCut) {
                q1 += Thousand;
            }
        } else {
            q0 = u;
            q1 = cut1000(v - u);
            q2 = cut1000(taxed - v);
        }
        t[20] = Tagged(taxed);
        t[21] = Tagged((RyuhoRate0 * q0 + RyuhoRate1 * q1 + RyuhoRate2 * q2).truncated());
    });
}

std::int16_t IsRyuhoKazei(const ZeigakuSheetData& sheet) {
    return sheet.RyuhoKazei;
}

void InitZeigakuSheet(ZeigakuSheetData& sheet) {
    const Tagged zero(std::int16_t{0});
    sheet.DepreciationYen = zero;
    sheet.Months = 12;
    sheet.JigyoMode = -1;
    sheet.Dozoku = -1;
    sheet.RyuhoKazei = -1;
    for (auto* column : {&sheet.NetProfit, &sheet.TaxAddition, &sheet.TaxDeduction, &sheet.TaxDeduction2,
                         &sheet.TaxableIncome}) {
        column->fill(zero);
    }
    sheet.RyuhoTable.fill(zero);
    sheet.RyuhoTable[18] = Tagged(std::int32_t{15000000});
    sheet.HojinZeiCalc.fill(zero);
    sheet.KenminZeiCalc.fill(zero);
    sheet.SiminZeiCalc.fill(zero);
    sheet.JigyoZeiCalc.fill(zero);
    sheet.ReducedBracket = Tagged(std::int32_t{8000000});
    sheet.JigyoBracket = {Tagged(std::int32_t{4000000}), Tagged(std::int32_t{8000000})};
    sheet.GaikeiBracket = {Tagged(std::int32_t{4000000}), Tagged(std::int32_t{8000000})};
    sheet.RyuhoBracket = {Tagged(std::int32_t{30000000}), Tagged(std::int32_t{100000000})};
    sheet.HojinZeiDue = zero;
    sheet.KenminZeiDue = zero;
    sheet.SiminZeiDue = zero;
    sheet.JigyoZeiDue = zero;
    sheet.TaxTotal = zero;
    sheet.carried25 = Tagged();
    sheet.CapitalAdjust = Tagged();
    sheet.FukaValue.fill(Tagged());
}

} // namespace nv
