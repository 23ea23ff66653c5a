/*
 * Turns debt-forgiveness cases into rows of the result grid and shows a chosen case on the open
 * data. Headings, current cells and case cells share one order, tax, gain, then the five debts, so
 * a change to one must be made in all three. The preview reuses the tax change stored by scoring.
 */
#include "simulation/financial/debt_forgiveness/saimu_result.h"

#include "simulation/engine/result_format.h"
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"

namespace nv {

std::vector<SimResultColumn> SaimuResultColumns(std::int32_t bookNonOperating, bool ryuhoTaxOn) {
    std::vector<SimResultColumn> columns;
    columns.push_back({TaxColumnHeading(ryuhoTaxOn), 1500, false});
    columns.push_back(
        {bookNonOperating == 1 ? QStringLiteral("営業外収益") : QStringLiteral("特別利益"), 1500, false});
    for (int i = 0; i < static_cast<int>(SaimuItems); ++i)
        columns.push_back({SaimuDebtLabel(i), 1500, false});
    return columns;
}

QStringList SaimuCurrentCells(const SaimuSimSetData& set, const SummaryFigures& saved,
                              std::int32_t bookNonOperating) {
    QStringList cells;
    cells << FormatWholeAmount(saved[siHojinZeito]);
    // Makes the same choice as the heading, so the value stands under the item that takes the
    // gain.
    cells << FormatWholeAmount(saved[bookNonOperating == 1 ? siEigyogaiSyueki : siTokubetsuRieki]);
    for (std::size_t i = 0; i < SaimuItems; ++i)
        cells << FormatWholeAmount(RecordAmount(set.Current[i]));
    return cells;
}

QStringList SaimuCaseCells(const SaimuSimCaseData& c) {
    const std::array<Decimal, SaimuItems> d = SaimuDeltas(c);
    Decimal gain;
    // Forgiven debts are negative changes, so subtracting them gives a positive gain: -300 and
    // -200 give 500.
    for (const Decimal& x : d)
        gain -= x;
    QStringList cells;
    cells << FormatSignedAmount(RecordAmount(c.TaxDelta)) << FormatSignedAmount(gain);
    for (const Decimal& x : d)
        cells << FormatSignedAmount(x);
    return cells;
}

bool SaimuCaseUnchanged(const SaimuSimCaseData& c) {
    for (const Decimal& x : SaimuDeltas(c))
        if (!x.isZero())
            return false;
    return true;
}

void PreviewSaimuCase(ReviewModel& model, std::int32_t bookNonOperating, const SaimuSimCaseData& c) {
    // The base is the summary as it stands, so the earlier figures must be put back before another
    // case is previewed, or the changes add up.
    const SummaryFigures saved = model.work.WorkSummary;
    ApplySaimuFigures(model.work.WorkSummary, saved, SaimuDeltas(c), RecordAmount(c.TaxDelta),
                      bookNonOperating);
    CalcYInputs(model.context(), model.scores);
}

} // namespace nv
