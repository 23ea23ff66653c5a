#include "model/tax_calc.h"

namespace nv {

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

std::int16_t IsRyuhoKazei(const ZeigakuSheetData& sheet) {
    return sheet.RyuhoKazei;
}

} // namespace nv
