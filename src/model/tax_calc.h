#pragma once

// The tax calculation on the tax sheet: corporate, inhabitant, enterprise and retained-earnings
// taxes, in yen, with the step-by-step cuts of the tax forms (bases to whole thousand yen, taxes
// to whole hundred yen, by dropping the remainder).

#include "model/decimal.h"
#include "model/tax_sheet.h"
#include "model/working_data.h"

#include <cstdint>

namespace nv {

// The full calculation into the sheet.  incomeDelta1 and incomeDelta2 change the taxable income
// for this calculation only (a simulation passes its profit change), retainedDelta changes the
// retained taxable income; a plain recalculation passes 0, 0, 0.  Reads the capital from the
// working summary.  Best effort: a step that fails keeps the members it would have written.
void CalcZeigaku(ZeigakuSheetData& sheet, const TaxRates& rates, const WorkingData& work,
                 const Decimal& incomeDelta1, const Decimal& incomeDelta2, const Decimal& retainedDelta);
// A plain recalculation: CalcZeigaku(0, 0, 0).
void CalcZeigaku(ZeigakuSheetData& sheet, const TaxRates& rates, const WorkingData& work);
// The same with tagged amounts; an empty amount counts as 0, a text that is not a number fails the
// calculation (the sheet keeps its taxes).
void CalcZeigaku(ZeigakuSheetData& sheet, const TaxRates& rates, const WorkingData& work,
                 const Tagged& incomeDelta1, const Tagged& incomeDelta2, const Tagged& retainedDelta);

// A company whose capital is above 100,000 thousand yen: the corporate tax's full rate, and the
// tax dialog's first choice of the size-based enterprise tax.  Exactly 100,000 is a small company.
bool IsLargeCapital(const WorkingData& work);

// Recomputes the taxable income of the three columns from the income table, then CalcZeigaku(0,
// 0, 0).
void CalcZeigakuAll(ZeigakuSheetData& sheet, const TaxRates& rates, const WorkingData& work);

// Prorates the brackets to the months of the business year, then CalcZeigaku(0, 0, 0).
void CalcZeigakuInput(ZeigakuSheetData& sheet, const TaxRates& rates, const WorkingData& work);

// The retained-earnings tax into RyuhoTable, with the changes of the taxable income and of the
// retained taxable income.  Reads the corporate tax last computed (HojinZeiCalc[0]).
void CalcRyuhoZei(ZeigakuSheetData& sheet, const WorkingData& work, const Decimal& incomeDelta,
                  const Decimal& retainedDelta);

// -1 when the retained-earnings tax applies, else 0.
std::int16_t IsRyuhoKazei(const ZeigakuSheetData& sheet);

// Resets the sheet to its defaults.
void InitZeigakuSheet(ZeigakuSheetData& sheet);

} // namespace nv
