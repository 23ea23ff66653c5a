#pragma once

// The rules of the tax dialogs that are not windows: the class chosen from the capital, the
// income table's balance of total, retained and outflow, the excess depreciation carried in the
// additions, the months, the added-value deduction and the tax-rate boxes.

#include "model/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace nv {

struct ZeigakuSheetData;
struct WorkingData;

// The enterprise-tax class as the dialog shows it: a value outside 0..2 is class 3.
std::int32_t ShownTaxClass(std::int32_t stored);
bool IsSizeBasedClass(std::int32_t taxClass);
bool IsFlatRateClass(std::int32_t taxClass);
std::int32_t TaxClassOf(bool sizeBased, bool flatRate);
// The class the dialog chooses when it opens: size-based for a large company (the calculation's
// own rule, IsLargeCapital), else general; the flat-rate check stays.
std::int32_t PreselectedTaxClass(std::int32_t stored, const WorkingData& work);

// The income table: rows 0 net profit, 1 additions, 2 deductions, 3 loss deduction; columns 0
// total, 1 retained, 2 outflow.
enum IncomeRow : int { irNetProfit = 0, irAdditions, irDeductions, irLossDeduction, irTaxable };
enum IncomeColumn : int { icTotal = 0, icRetained, icOutflow };
// Whether a cell takes an entry.
bool IsIncomeCellEditable(int row, int column);
// Stores an entry and balances the row (total = retained + outflow, or the row's own rule).
void ApplyIncomeEntry(ZeigakuSheetData& sheet, int row, int column, const Decimal& value);
// The excess depreciation: max(0, 1,000 x depreciation (thousand yen) - limit (yen)).
Decimal ExcessDepreciation(const Decimal& depreciationThousand, const Decimal& limitYen);
// A new depreciation limit: the additions take the change of the excess.
void ApplyDepreciationLimit(ZeigakuSheetData& sheet, const Decimal& limitYen,
                            const Decimal& depreciationThousand);
// The months box: the whole number clamped to 0..12; text that is not a number is 0.
std::int16_t ClampMonths(const QString& text);

// The employment-stability deduction of the added-value dialog: pay - 0.7 x (pay + interest +
// rent), to the yen with halves to the even yen, never below 0; 0 when the pay box is empty or any
// box does not hold a number.  Each amount is first taken to the nearest yen (halves to even).
Decimal EmploymentDeduction(const QString& pay, const QString& interest, const QString& rent);

// The tax-rate boxes: a rate is shown with as many decimals as it has (at least one; 0 shows an
// empty box), so that confirming the dialog stores the rate unchanged.
QString RateText(const Decimal& rate);
// A box's text as a rate: not a number is 0; clamped to 0..99.9.
Decimal RateFromText(const QString& text);
// The corporation and inhabitant rates (boxes 0 to 4) as the dialog opens them: one decimal, the
// half away from zero, 0 an empty box (7.26 shows "7.3").
QString RateOpeningText(const Decimal& rate);

} // namespace nv
