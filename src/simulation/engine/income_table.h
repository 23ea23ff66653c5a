#pragma once

// The tax sheet's income table after an applied profit change: the net profit of the applied
// data, the tax change added back among the additions, and the taxable income formed again from
// them, each with its retained column.  Used by the score applies that recompute the tax and by
// the full applies that keep the tax sheet in step.

#include "model/decimal.h"
#include "model/tax_sheet.h"

namespace nv {

// Net profit total = trunc(1000 * netProfit) (netProfit in thousand yen, the applied item 60),
// net profit retained = total - outflow; additions total += 1000 * taxDelta (thousand yen),
// additions retained = total - outflow; taxable income total = net profit total + additions total
// - deductions total - loss deduction total, retained = total - outflow.  Best effort per line.
void SetIncomeTableForProfit(ZeigakuSheetData& sheet, const Decimal& netProfit, const Decimal& taxDelta);

// The six amounts that the update above changes, to put them back after a trial tax pass.
struct IncomeTableSnapshot {
    Tagged netProfit0, netProfit1, addition0, addition1, taxable0, taxable1;
};
IncomeTableSnapshot TakeIncomeTable(const ZeigakuSheetData& sheet);
void RestoreIncomeTable(ZeigakuSheetData& sheet, const IncomeTableSnapshot& snapshot);

} // namespace nv
