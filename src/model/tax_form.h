#pragma once

// The tax calculation of a sheet prepared once for many trial incomes.  A simulation scores
// thousands of cases that differ only in the income table and the income changes; everything else
// the calculation reads (rates, brackets, entered cells, the capital) is read and checked once,
// and each trial is worked in whole numbers.  The tax forms cut every figure to whole yen, whole
// thousand or hundred yen; the only fractions (the corporate tax at a rate with decimals, the
// inhabitant taxes on it) are held exactly in ten-thousandths of a yen.  The result is the
// CalcZeigaku result, value and scale; a sheet or an income the whole-number form cannot hold
// exactly is left to CalcZeigaku (`usable()` false, or a trial that gives nullopt).

#include "model/decimal.h"
#include "model/tax_sheet.h"
#include "model/working_data.h"

#include <array>
#include <cstdint>
#include <optional>

namespace nv {

// The members of the income table that a trial may change, in yen.
struct TaxFormIncome {
    std::int64_t netProfit0 = 0;     // NetProfit[0]
    std::int64_t addition0 = 0;      // TaxAddition[0]
    std::int64_t taxableIncome0 = 0; // TaxableIncome[0]
    std::int64_t taxableIncome1 = 0; // TaxableIncome[1]
};

class PreparedTaxForm {
public:
    // Amounts beyond a trillion yen are left to CalcZeigaku, which keeps every product of the
    // form inside 64 bits.
    static constexpr std::int64_t Limit = 1'000'000'000'000;

    PreparedTaxForm(const ZeigakuSheetData& sheet, const TaxRates& rates, const WorkingData& work);

    // False when a member the calculation reads is not a whole number within the limit, or a
    // rate is not a whole number of hundredths of a percent.
    bool usable() const { return m_usable; }
    // The sheet's own income table.
    const TaxFormIncome& sheetIncome() const { return m_income; }

    // The sum of the four payable taxes in yen that CalcZeigaku(sheet with `income`, incomeDelta,
    // 0, retainedDelta) writes, before TaxTotal divides it by 1,000.  nullopt when the form is not
    // usable or an amount is beyond the limit.
    std::optional<std::int64_t> payableYen(const TaxFormIncome& income, std::int64_t incomeDelta,
                                           std::int64_t retainedDelta) const;
    // TaxTotal of that sum, as CalcZeigaku writes it (the sheet's scale of the payable amounts).
    Decimal taxTotal(std::int64_t payableYen) const;

    // The income table after an applied profit, as the simulations set it before their second
    // pass: net profit `netProfitYen`, the additions raised by `taxChangeYen`, the taxable income
    // formed again.  nullopt beyond the limit.
    std::optional<TaxFormIncome> incomeForProfit(std::int64_t netProfitYen, std::int64_t taxChangeYen) const;

    // A whole number of yen within the limit, else nullopt.
    static std::optional<std::int64_t> wholeYen(const Decimal& value);

private:
    bool m_usable = false;
    TaxFormIncome m_income;

    // Rates in hundredths of a percent.
    std::int64_t m_hojin[3]{};
    std::int64_t m_kenmin = 0;
    std::int64_t m_simin = 0;
    std::array<std::int64_t, 10> m_jigyo{};

    bool m_largeCompany = false; // capital over 100,000 thousand yen
    bool m_ryuho = false;
    std::int32_t m_jigyoMode = 0;
    std::int64_t m_reducedBracket = 0;
    std::int64_t m_hojinCalc[4]{};
    std::int64_t m_kenminCalc[6]{};
    std::int64_t m_siminCalc[5]{};
    std::int64_t m_jigyoCalc[4]{};
    std::int64_t m_jigyoBracket[2]{};
    std::int64_t m_gaikeiBracket[2]{};
    std::int64_t m_ryuhoBracket[2]{};
    std::array<std::int64_t, RyuhoTableSize> m_ryuhoCell{};
    std::int64_t m_ryuhoCapitalDeduction = 0; // RyuhoTable[13], fixed by the capital
    std::int64_t m_addedValueBase = 0;        // the added-value inputs less the deductions
    std::int64_t m_capitalPart = 0;           // the capital part of the size-based enterprise tax
    // The income-table members the trials leave as they are.
    std::int64_t m_deduction0 = 0;
    std::int64_t m_lossDeduction0 = 0;
    std::int64_t m_taxableIncome2 = 0;
    int m_payableScale = 0; // the scale of the payable sum (that of the entered amounts it adds)
};

} // namespace nv
