#pragma once

// The tax computation sheet and the tax rates.  The sheet holds the income table, the brackets,
// the entries of the tax dialog and the computed taxes, all in yen; the simulation file stores it
// whole, member by member in the order of `walk`.

#include "model/decimal.h"
#include "model/tagged.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace nv {

// Enterprise-tax classes of ZeigakuSheetData::JigyoMode.  Any value outside 0..2 computes as
// JigyoGaikeiFlat.
enum JigyoModeValue : std::int32_t {
    JigyoOrdinary = 0,     // ordinary corporation
    JigyoOrdinaryFlat = 1, // ordinary corporation without the reduced rates
    JigyoGaikei = 2,       // corporation under the size-based standard taxation
    JigyoGaikeiFlat = 3,   // the same without the reduced rates
};

inline constexpr int RyuhoTableSize = 22;

struct ZeigakuSheetData {
    // Depreciation limit under the corporate-tax law, entered in the tax dialog; a company file
    // starts it at the depreciation carried out.
    Tagged DepreciationYen;
    std::int16_t Months = 12;     // months of the business year; prorates the brackets
    std::int32_t JigyoMode = -1;  // JigyoModeValue
    std::int16_t Dozoku = -1;     // family company: -1 yes, 0 no
    std::int16_t RyuhoKazei = -1; // the retained-earnings tax applies: -1 yes, 0 no
    // Income table, columns [0] total, [1] retained (= [0] - [2]), [2] paid out.
    std::array<Tagged, 3> NetProfit;
    std::array<Tagged, 3> TaxAddition;
    std::array<Tagged, 3> TaxDeduction;
    std::array<Tagged, 3> TaxDeduction2;
    std::array<Tagged, 3> TaxableIncome; // NetProfit + TaxAddition - TaxDeduction - TaxDeduction2
    // The retained-earnings tax computation; cells 0, 1, 2, 8 to 11, 14, 15 and 18 are entered,
    // the others computed, [21] is the tax.
    std::array<Tagged, RyuhoTableSize> RyuhoTable;
    // Corporate tax: [0] the tax, [1] a credit subtracted, [2] an amount added, [3] the interim
    // payment.
    std::array<Tagged, 4> HojinZeiCalc;
    // Prefectural inhabitant tax: [0] the tax, [1] the adjustment added to its base, [2] a credit
    // subtracted, [3] an amount added, [4] the per-capita levy, [5] the interim payment.
    std::array<Tagged, 6> KenminZeiCalc;
    // Municipal inhabitant tax: [0] the tax, [1] the adjustment added to its base, [2] a credit
    // subtracted, [3] the per-capita levy, [4] the interim payment.
    std::array<Tagged, 5> SiminZeiCalc;
    // Enterprise tax: [0] the tax, [1] the adjustment added to its base, [2] a credit subtracted,
    // [3] the interim payment.
    std::array<Tagged, 4> JigyoZeiCalc;
    Tagged ReducedBracket;               // upper bound of the reduced corporate-tax rate
    std::array<Tagged, 2> JigyoBracket;  // enterprise tax, ordinary corporations
    std::array<Tagged, 2> GaikeiBracket; // enterprise tax, size-based taxation
    std::array<Tagged, 2> RyuhoBracket;  // retained-earnings tax
    Tagged HojinZeiDue;
    Tagged KenminZeiDue;
    Tagged SiminZeiDue;
    Tagged JigyoZeiDue;
    Tagged TaxTotal;      // the four payable taxes in thousand yen, not rounded
    Tagged carried25;     // stored with the sheet; nothing reads it
    Tagged CapitalAdjust; // capital reserves added to the capital for the capital part
    // Added-value inputs: [0] 報酬給与額, [1] 純支払利子, [2] 純支払賃借料 are added, [3]
    // 雇用安定控除額 is subtracted.
    std::array<Tagged, 4> FukaValue;

    // The defaults of InitZeigakuSheet.
    ZeigakuSheetData();

    template <class W> void walk(W& w) {
        w(DepreciationYen), w(Months), w(JigyoMode), w(Dozoku), w(RyuhoKazei), w(NetProfit), w(TaxAddition),
            w(TaxDeduction), w(TaxDeduction2), w(TaxableIncome), w(RyuhoTable), w(HojinZeiCalc),
            w(KenminZeiCalc), w(SiminZeiCalc), w(JigyoZeiCalc), w(ReducedBracket), w(JigyoBracket),
            w(GaikeiBracket), w(RyuhoBracket), w(HojinZeiDue), w(KenminZeiDue), w(SiminZeiDue),
            w(JigyoZeiDue), w(TaxTotal), w(carried25), w(CapitalAdjust), w(FukaValue);
    }
    friend bool operator==(const ZeigakuSheetData&, const ZeigakuSheetData&) = default;
};

inline constexpr int TaxRateCount = 15;

// The fifteen tax rates in percent.  The settings keep them as 32-bit floats written as text; they
// are held here as the decimals of that text, so that a rate of 7.2 is 7.2 exactly.
struct TaxRates {
    // Corporate tax: [0] companies with capital over 100,000,000 yen; [1] and [2] smaller
    // companies up to and above the reduced bracket.
    std::array<Decimal, 3> HojinZei;
    Decimal KenminZei; // prefectural inhabitant tax
    Decimal SiminZei;  // municipal inhabitant tax
    // Enterprise tax: [0..2] ordinary corporations by bracket, [3] ordinary corporations without
    // the reduced rates, [4..6] size-based taxation, income part by bracket, [7] its added-value
    // part, [8] its capital part, [9] size-based taxation, income part without the reduced rates.
    std::array<Decimal, 10> JigyoZei;

    // The default rates of the settings.
    TaxRates();

    // Rate by its place in the settings section, 0 "HojinZei0" to 14 "JigyoZei9".  Throws
    // std::out_of_range outside 0..14.
    Decimal& at(int index);
    const Decimal& at(int index) const;

    friend bool operator==(const TaxRates&, const TaxRates&) = default;
};

// The value names of the rates in the settings section "Tax", in order, and their default texts.
QString TaxRateName(int index);
QString TaxRateDefaultText(int index);

// A rate read from its settings text.  The settings store a 32-bit float, so a text of more than
// seven significant digits (a float written in full) is taken at seven digits, as the float would
// be; a shorter text is taken exactly.  nullopt when the text is not a number.
std::optional<Decimal> ParseTaxRate(QStringView text);

} // namespace nv
