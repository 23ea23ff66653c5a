/*
 * Builds the result grid's headings and cells for depreciation cases and previews a chosen case on
 * the open data. Headings and cells share one order: the tax, the four cost rows, then the
 * period's depreciation.
 */
#include "simulation/financial/depreciation/syokyaku_result.h"

#include "simulation/engine/result_format.h"
#include "simulation/financial/depreciation/depreciation.h"

namespace nv {

std::vector<SimResultColumn> SyokyakuResultColumns(bool ryuhoTaxOn) {
    std::vector<SimResultColumn> columns;
    columns.push_back({TaxColumnHeading(ryuhoTaxOn), 1550, false});
    for (int i = 0; i < static_cast<int>(SyokyakuItems); ++i)
        columns.push_back({SyokyakuRowLabel(i), 1500, false});
    return columns;
}

QStringList SyokyakuCurrentCells(const SyokyakuSimSetData& set, const SummaryFigures& saved) {
    QStringList cells;
    cells << FormatAmountOrBlank(saved[siHojinZeito]);
    // Shows the whole amounts of the items, not the depreciation shares held in Current.
    for (std::size_t i = 0; i < SyokyakuItems; ++i)
        cells << FormatAmountOrBlank(RecordAmount(set.ItemTotal[i]));
    return cells;
}

QStringList SyokyakuCaseCells(const SyokyakuSimCaseData& c) {
    QStringList cells;
    cells << FormatSignedAmount(RecordAmount(c.TaxDelta));
    for (std::size_t i = 0; i < SyokyakuItems; ++i)
        cells << FormatSignedAmount(RecordAmount(c.Delta[i]));
    return cells;
}

bool SyokyakuCaseUnchanged(const SyokyakuSimCaseData& c) {
    // Opposite changes such as 100 and -100 leave the total at zero, but their own rows still mark
    // the case as changed.
    for (const Tagged& d : c.Delta)
        if (!RecordAmount(d).isZero())
            return false;
    return true;
}

void PreviewSyokyakuCase(ReviewModel& model, const SyokyakuSimCaseData& c) {
    // Starts from the summary as it stands, so a second preview without restoring the figures
    // would add to the first.
    const SummaryFigures saved = model.work.WorkSummary;
    ApplySyokyakuFigures(model.work.WorkSummary, saved, SyokyakuDeltas(c), RecordAmount(c.TaxDelta));
    CalcYInputs(model.context(), model.scores);
}

} // namespace nv
