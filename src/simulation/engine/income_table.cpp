/*
 * Moves the tax sheet's income table to a new profit in place, and saves and restores the figures
 * it overwrites. The additions accumulate, so a trial needs its snapshot taken before the update
 * and restored before the next one.
 */
#include "simulation/engine/income_table.h"

#include "model/best_effort.h"

namespace nv {

void SetIncomeTableForProfit(ZeigakuSheetData& sheet, const Decimal& netProfit, const Decimal& taxDelta) {
    bestEffort([&] {
        sheet.NetProfit[0] = Tagged((Decimal(1000) * netProfit).truncated());
        sheet.NetProfit[1] = Tagged(StepNumber(sheet.NetProfit[0]) - StepNumber(sheet.NetProfit[2]));
    });
    // Must precede the taxable income, which reads the new total. With 500000 in the total, a
    // taxDelta of 12 gives 512000, and a repeated call 524000.
    bestEffort([&] {
        sheet.TaxAddition[0] = Tagged(StepNumber(sheet.TaxAddition[0]) + Decimal(1000) * taxDelta);
        sheet.TaxAddition[1] = Tagged(StepNumber(sheet.TaxAddition[0]) - StepNumber(sheet.TaxAddition[2]));
    });
    bestEffort([&] {
        sheet.TaxableIncome[0] =
            Tagged((Decimal(1000) * netProfit).truncated() + StepNumber(sheet.TaxAddition[0]) -
                   StepNumber(sheet.TaxDeduction[0]) - StepNumber(sheet.TaxDeduction2[0]));
        sheet.TaxableIncome[1] =
            Tagged(StepNumber(sheet.TaxableIncome[0]) - StepNumber(sheet.TaxableIncome[2]));
    });
}

IncomeTableSnapshot TakeIncomeTable(const ZeigakuSheetData& sheet) {
    // Filled by position, so this order must match the struct's fields. Element 2 is only read by
    // the update and needs no saving.
    return {sheet.NetProfit[0],   sheet.NetProfit[1],     sheet.TaxAddition[0],
            sheet.TaxAddition[1], sheet.TaxableIncome[0], sheet.TaxableIncome[1]};
}

void RestoreIncomeTable(ZeigakuSheetData& sheet, const IncomeTableSnapshot& s) {
    sheet.NetProfit[0] = s.netProfit0;
    sheet.NetProfit[1] = s.netProfit1;
    sheet.TaxAddition[0] = s.addition0;
    sheet.TaxAddition[1] = s.addition1;
    sheet.TaxableIncome[0] = s.taxable0;
    sheet.TaxableIncome[1] = s.taxable1;
}

} // namespace nv
