#pragma once

// Building the review summary and preparing the working data from the company data.

#include "model/company_data.h"
#include "model/decimal.h"
#include "model/tagged.h"
#include "model/tax_sheet.h"
#include "model/working_data.h"

#include <functional>
#include <optional>

namespace nv {

// What opened the data, for BuildSummary.
enum SummaryBuildKind : int {
    SummaryFromSimulationFile = 1, // the stored working data stays
    SummaryFromCompanyFile = 2,    // the working data starts from the statements
};

// Builds Summary for periods 0 to 2 from the corporate statements.  With kind 2 (a company file
// was opened) it also sets WorkSummary, the starting figures of the tax sheet and SummaryExtra;
// with any other kind (a simulation file, whose stored working data stays) it builds Summary alone.
// The company data is only read: unpaid corporate taxes that the base period counts as an
// allowance are moved into the allowances of the summary, not of the statement, so a saved and
// reopened file gives the same summary.  Best effort: an item whose cells cannot be converted keeps
// its previous value.
void BuildSummary(const CompanyData& data, WorkingData& work, ZeigakuSheetData& sheet, int kind);

// The allowance sums of one period (0..4): the current liabilities flagged as allowances (flags
// 0..12) and the fixed ones (flags 13..17), each line taken by its integer part.  nullopt when a
// flagged line is not a number or the period is out of range.
std::optional<Decimal> SumCurrentAllowances(const CompanyData& data, int period);
std::optional<Decimal> SumFixedAllowances(const CompanyData& data, int period);

// One of the cost figures of the base period's cost report (0 material, 1 labour, 2 subcontracted
// labour included in labour, 3 subcontracting, 4 expenses, 5 personnel cost included in expenses,
// 6 completed-construction cost; 7 and above the cell as stored), scaled to the corrected total when
// the report asks for it.  nullopt when the figure cannot be formed.
std::optional<Tagged> GetZaimuCheckValue(const CompanyData& data, int index);

// The leading number of a text as a 64-bit float: blanks are skipped, then a sign, digits (with
// thousands commas between them), a decimal point and an exponent are read up to the first other
// character; 0 when the text starts
// with no number.  nullopt when the number does not fit a 64-bit float.
std::optional<double> LeadingNumber(QStringView text);

// Base-year completed-construction amounts per trade slot from the base review record.
void LoadKojidakaAmounts(const CompanyData& data, WorkingData& work);
// The W inputs of the base period.
void LoadSonotaItems(const CompanyData& data, WorkingData& work);

// Counts the technical staff of the working roster into GijyutuCount and GijyutuClassCount (the
// score engine's CountGijyutu); wired in where the engine and the working data meet.
using CountGijyutuHook = std::function<void(WorkingData&)>;

// The working roster, the stored staff counts and the employee counts of the base period; the
// staff are then counted by `countGijyutu` when one is given, else the stored counts stay.
void LoadGijyutuData(const CompanyData& data, WorkingData& work, const CountGijyutuHook& countGijyutu = {});

// Clears the summary and the working data: every figure 0, one empty roster page.
void InitWorkData(WorkingData& work);

} // namespace nv
