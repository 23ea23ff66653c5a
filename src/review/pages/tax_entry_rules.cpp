/*
 * Holds the arithmetic behind the tax dialogs: it settles the tax class, balances the rows of the
 * income table and turns box texts into amounts, months and rates and back. The income functions
 * change the sheet passed in, while the others return a value and leave storing it to the caller.
 * The tax itself is not recalculated here after a change to the sheet.
 */
#include "review/pages/tax_entry_rules.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/tax_calc.h"
#include "model/tax_sheet.h"
#include "model/working_data.h"

#include <algorithm>

namespace nv {

namespace {

// Returns a reference, so writes go straight into the sheet. Any row not named here gets the loss
// deduction cells; the caller has to rule out other rows first.
std::array<Tagged, 3>& IncomeRowCells(ZeigakuSheetData& sheet, int row) {
    switch (row) {
    case irNetProfit:
        return sheet.NetProfit;
    case irAdditions:
        return sheet.TaxAddition;
    case irDeductions:
        return sheet.TaxDeduction;
    default:
        return sheet.TaxDeduction2;
    }
}

// Rounds to the nearest whole number, a half to the even one.
Decimal RoundHalfEven(const Decimal& value) {
    // 2.5 gives 2 and 3.5 gives 4, since only an odd whole part takes the step on an exact half.
    // The sign comes from the value, not from the whole part, because -0.7 has a whole part of 0
    // and must still become -1.
    const Decimal whole = value.truncated();
    const Decimal rest = value - whole;
    const Decimal half = Decimal::fromParts(5, 1, false);
    const Decimal magnitude = rest.isNegative() ? Decimal() - rest : rest;
    const Decimal step = value.isNegative() ? Decimal(-1) : Decimal(1);
    if (magnitude > half)
        return whole + step;
    if (magnitude < half)
        return whole;
    const Decimal halfWhole = (whole / Decimal(2)).truncated();
    const bool even = whole - halfWhole * Decimal(2) == Decimal();
    return even ? whole : whole + step;
}

std::optional<Decimal> Amount(const QString& text) {
    const std::optional<Decimal> v = ParseNumberText(text);
    if (!v)
        return std::nullopt;
    return RoundHalfEven(*v);
}

} // namespace

std::int32_t ShownTaxClass(std::int32_t stored) {
    // Negative numbers also end up in this last class, not in the first one.
    return stored >= 0 && stored <= 2 ? stored : JigyoGaikeiFlat;
}

bool IsSizeBasedClass(std::int32_t taxClass) {
    return ShownTaxClass(taxClass) >= JigyoGaikei;
}

bool IsFlatRateClass(std::int32_t taxClass) {
    const std::int32_t c = ShownTaxClass(taxClass);
    return c == JigyoOrdinaryFlat || c == JigyoGaikeiFlat;
}

std::int32_t TaxClassOf(bool sizeBased, bool flatRate) {
    // The class is two flags in one number: 2 for size-based and 1 for flat rate, so both together
    // give 3.
    return (sizeBased ? 2 : 0) + (flatRate ? 1 : 0);
}

std::int32_t PreselectedTaxClass(std::int32_t stored, const WorkingData& work) {
    // Only the size part is decided afresh: a stored 1 becomes 3 for a large company, and a stored
    // 3 becomes 1 for one that is not.
    return TaxClassOf(IsLargeCapital(work), IsFlatRateClass(stored));
}

bool IsIncomeCellEditable(int row, int column) {
    // The net profit's total takes no entry; only its split can be typed. The loss deduction has
    // no retained cell to edit, and the taxable row is closed altogether.
    if (row == irNetProfit)
        return column != icTotal;
    if (row == irAdditions || row == irDeductions)
        return true;
    if (row == irLossDeduction)
        return column == icTotal || column == icOutflow;
    return false;
}

// The typed cell leads and another cell gives way, but a value that breaks the balance is itself
// adjusted. The work is done on copies, and the three cells are written together at the end.
void ApplyIncomeEntry(ZeigakuSheetData& sheet, int row, int column, const Decimal& value) {
    if (!IsIncomeCellEditable(row, column))
        return;
    std::array<Tagged, 3>& cells = IncomeRowCells(sheet, row);
    bestEffort([&] {
        Decimal total = StepNumber(cells[icTotal]);
        Decimal retained = StepNumber(cells[icRetained]);
        Decimal outflow = StepNumber(cells[icOutflow]);
        if (row == irLossDeduction) {
            // This row is not split: total and outflow both take the entry, and the retained cell
            // keeps its value.
            total = outflow = value;
            retained = StepNumber(cells[icRetained]);
        } else if (column == icTotal) {
            total = value;
            // The total cannot fall below the outflow: typing 80 with an outflow of 100 stores 100
            // and leaves nothing retained.
            if (total < outflow) {
                total = outflow;
                retained = Decimal();
            } else {
                retained = total - outflow;
            }
        } else if (column == icRetained) {
            retained = value;
            // Retained is capped at the total, which then leaves no outflow.
            if (total < retained) {
                retained = total;
                outflow = Decimal();
            } else {
                outflow = total - retained;
            }
        } else if (row == irNetProfit) {
            // Unlike the rows below, the net profit may pay out more than its total: 100 with an
            // outflow of 130 retains -30.
            outflow = value;
            retained = total - outflow; // may be negative
        } else {
            outflow = value;
            if (total < outflow) {
                outflow = total;
                retained = Decimal();
            } else {
                retained = total - outflow;
            }
        }
        cells[icTotal] = Tagged(total);
        cells[icRetained] = Tagged(retained);
        cells[icOutflow] = Tagged(outflow);
    });
}

Decimal ExcessDepreciation(const Decimal& depreciationThousand, const Decimal& limitYen) {
    const Decimal excess = Decimal(1000) * depreciationThousand - limitYen;
    return excess.isNegative() ? Decimal() : excess;
}

void ApplyDepreciationLimit(ZeigakuSheetData& sheet, const Decimal& limitYen,
                            const Decimal& depreciationThousand) {
    bestEffort([&] {
        // The old excess has to be taken before the limit is overwritten. With depreciation of 500
        // thousand and the limit raised from 450,000 to 480,000 yen, the excess falls from 50,000
        // to 20,000, so additions of 120,000 become 90,000.
        const Decimal oldExcess = ExcessDepreciation(depreciationThousand, NumDec(sheet.DepreciationYen));
        const Decimal newExcess = ExcessDepreciation(depreciationThousand, limitYen);
        sheet.DepreciationYen = Tagged(limitYen);
        const Decimal additions = StepNumber(sheet.TaxAddition[icTotal]) - oldExcess + newExcess;
        sheet.TaxAddition[icTotal] = Tagged(additions);
        sheet.TaxAddition[icRetained] = Tagged(additions - StepNumber(sheet.TaxAddition[icOutflow]));
    });
}

std::int16_t ClampMonths(const QString& text) {
    const double v = NumText(text);
    // The range is applied to the double first, as converting a huge number straight to int would
    // be undefined. Fractions are cut: 7.9 gives 7.
    return static_cast<std::int16_t>(std::clamp(static_cast<int>(v < 0 ? 0 : v > 12 ? 12 : v), 0, 12));
}

Decimal EmploymentDeduction(const QString& pay, const QString& interest, const QString& rent) {
    const std::optional<Decimal> p = Amount(pay);
    if (!p)
        return {};
    // An empty interest or rent box counts as 0, whereas text that is not a number makes the whole
    // deduction 0.
    const std::optional<Decimal> i = interest.trimmed().isEmpty() ? Decimal() : Amount(interest);
    const std::optional<Decimal> r = rent.trimmed().isEmpty() ? Decimal() : Amount(rent);
    if (!i || !r)
        return {};
    Decimal deduction;
    // Pay of 1,000,000 with interest of 200,000 and rent of 100,000 gives 1,000,000 - 910,000 =
    // 90,000. A failed calculation gives 0.
    if (!bestEffort(
            [&] { deduction = RoundHalfEven(*p - Decimal::fromParts(7, 1, false) * (*p + *i + *r)); }))
        return {};
    return deduction.isNegative() ? Decimal() : deduction;
}

QString RateText(const Decimal& rate) {
    if (rate.isZero())
        return {};
    QString text = rate.toString();
    // Zeros are stripped only after a decimal point, or 10 would turn into 1. The point added to a
    // whole number then gets its zero below: 7 becomes "7.0", as does 7.00.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
    } else {
        text += u'.';
    }
    if (text.endsWith(u'.'))
        text += u'0';
    return text;
}

QString RateOpeningText(const Decimal& rate) {
    // Tested before rounding, so the box is empty for an exact zero only.
    if (rate.isZero())
        return {};
    QString text = rate.roundedHalfAwayFromZero(1).toString();
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

Decimal RateFromText(const QString& text) {
    const std::optional<Decimal> v = ParseNumberText(text);
    // A negative rate becomes 0 and 120 becomes 99.9; decimals within the range are kept
    // unrounded.
    if (!v || v->isNegative())
        return {};
    const Decimal limit = Decimal::fromParts(999, 1, false);
    return *v > limit ? limit : *v;
}

} // namespace nv
