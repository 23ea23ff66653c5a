/*
 * Prepares the cells of the result grid and previews a selected case in the model. The list from
 * RiekiShownItems must be passed unchanged to the column and cell builders, since they match only
 * by position: the tax first, then one cell for each shown item.
 */
#include "simulation/financial/appropriation/rieki_result.h"

#include "model/best_effort.h"
#include "simulation/engine/result_format.h"
#include "simulation/financial/appropriation/appropriation.h"

namespace nv {

namespace {

// The tax cells of this grid carry no separators, as the appropriation window writes them.
QString plainWhole(const Decimal& value) {
    // Stays 0, and is shown as such, when the value cannot be converted.
    std::int64_t v = 0;
    bestEffort([&] { v = value.truncated().toInt64(); });
    return QString::number(v);
}

} // namespace

std::vector<int> RiekiShownItems(const RiekiLimitFlags& flags) {
    std::vector<int> items;
    // One flagged limit is enough to show an item; the list comes out in ascending order.
    for (std::size_t i = 0; i < RiekiItems; ++i)
        if (flags.lower[i] || flags.upper[i])
            items.push_back(static_cast<int>(i));
    return items;
}

std::vector<SimResultColumn> RiekiResultColumns(const std::vector<int>& shownItems, bool ryuhoTaxOn) {
    std::vector<SimResultColumn> columns;
    columns.push_back({TaxColumnHeading(ryuhoTaxOn), 1500, false});
    for (int item : shownItems)
        columns.push_back({RiekiItemLabel(item), 1500, false});
    return columns;
}

QStringList RiekiCurrentCells(const RiekiSimSetData& set, const SummaryFigures& saved,
                              const std::vector<int>& shownItems) {
    QStringList cells;
    cells << plainWhole(saved[siHojinZeito]);
    for (int item : shownItems)
        cells << FormatAmountOrBlank(RecordAmount(set.Current[static_cast<std::size_t>(item)]));
    return cells;
}

QStringList RiekiCaseCells(const RiekiSimCaseData& c, const std::vector<int>& shownItems) {
    QStringList cells;
    // The tax cell holds the change of the case, while the current row holds the whole tax amount.
    cells << plainWhole(RecordAmount(c.TaxDelta));
    for (int item : shownItems)
        cells << FormatSignedAmount(RecordAmount(c.Delta[static_cast<std::size_t>(item)]));
    return cells;
}

// Looks at the item changes only; TaxDelta plays no part.
bool RiekiCaseUnchanged(const RiekiSimCaseData& c) {
    for (const Tagged& d : c.Delta)
        if (!RecordAmount(d).isZero())
            return false;
    return true;
}

void PreviewRiekiCase(ReviewModel& model, const RiekiSimCaseData& c) {
    // The model's own summary is overwritten and not put back here, so a caller that wants the
    // earlier figures must keep them itself.
    const SummaryFigures saved = model.work.WorkSummary;
    ApplyRiekiFigures(model.work.WorkSummary, saved, RecordAmount(c.Delta[6]), RecordAmount(c.Delta[8]),
                      RecordAmount(c.Delta[9]), RecordAmount(c.TaxDelta));
    CalcYInputs(model.context(), model.scores);
}

} // namespace nv
