/*
 * Turns sale cases into grid columns and cells and previews a case on the model. The heading,
 * current and case functions must keep the same order, tax first and then rows 3 to 5, or amounts
 * land under the wrong heading.
 */
#include "simulation/financial/asset_sale/kotei_result.h"

#include "simulation/engine/result_format.h"
#include "simulation/financial/asset_sale/asset_sale.h"

#include <cmath>

namespace nv {

std::vector<SimResultColumn> KoteiResultColumns(bool ryuhoTaxOn) {
    std::vector<SimResultColumn> columns;
    columns.push_back({TaxColumnHeading(ryuhoTaxOn), 1550, false});
    for (int r = 3; r < static_cast<int>(KoteiRepayRows); ++r)
        columns.push_back({KoteiRowLabel(r), 1500, false});
    return columns;
}

QStringList KoteiCurrentCells(const KoteiSimSetData& set, const SummaryFigures& saved) {
    QStringList cells;
    cells << FormatAmountOrBlank(saved[siHojinZeito]);
    for (std::size_t r = 3; r < KoteiRepayRows; ++r)
        cells << FormatAmountOrBlank(RecordAmount(set.Repay[KoteiRepayRows + r]));
    return cells;
}

QStringList KoteiCaseCells(const KoteiSimCaseData& c) {
    QStringList cells;
    cells << FormatSignedAmount(RecordAmount(c.TaxDelta));
    for (std::size_t r = 3; r < KoteiRepayRows; ++r)
        cells << FormatSignedAmount(RecordAmount(c.Delta[r]));
    return cells;
}

QString KoteiScoreChangeText(double change) {
    // std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    return FormatSignedAmount(Decimal(static_cast<std::int64_t>(std::round(change))));
}

void PreviewKoteiCase(ReviewModel& model, const KoteiSimSetData& set, const KoteiSimCaseData& c) {
    // The sale is applied on top of whatever the working summary holds now. The unchanged figures
    // must therefore be back in place before another case is previewed, or both sales add up; this
    // copy is gone on return, so the caller has to keep its own.
    const SummaryFigures saved = model.work.WorkSummary;
    const Decimal book = RecordAmount(set.BookTotal);
    ApplySaleFigures(model.work.WorkSummary, saved, book, RecordAmount(set.SaleTotal) - book,
                     RecordAmount(c.Delta[3]), RecordAmount(c.Delta[4]), RecordAmount(c.Delta[5]),
                     RecordAmount(c.TaxDelta));
    CalcYInputs(model.context(), model.scores);
}

} // namespace nv
