#pragma once

// The cells of the tax dialog's tax grid (rows corporation, prefectural, municipal, enterprise
// tax; columns tax, credit, addition, retained tax or per-capita levy, interim payment, net tax)
// and of the retained-earnings details, as fields of the tax sheet.

#include "model/tagged.h"

namespace nv {

struct ZeigakuSheetData;

inline constexpr int TaxGridRows = 4;
inline constexpr int TaxGridColumns = 6;

// The sheet's field shown in a cell; nullptr for a cell that shows nothing (grey).  The retained
// tax of the corporation row is shown from the details (see TaxGridRetainedTax).
const Tagged* TaxGridCell(const ZeigakuSheetData& sheet, int row, int column);
Tagged* TaxGridCell(ZeigakuSheetData& sheet, int row, int column);
bool IsTaxGridCellEditable(int row, int column);
// The retained tax as the dialog shows it: the details' tax when the retained-earnings tax
// applies to a family company, else 0.
Tagged TaxGridRetainedTax(const ZeigakuSheetData& sheet);

// The retained-earnings details: which of the 22 values are entries.
bool IsRyuhoEntry(int index);
// The three-date text "gggee年mm月dd日" of a valid date text, "" otherwise.
QString EraDateField(const QString& text);

} // namespace nv
