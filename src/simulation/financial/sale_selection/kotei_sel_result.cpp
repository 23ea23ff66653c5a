/*
 * Builds the text cells of the result grid and applies a single case to the model for preview.
 * Headings, current row and case rows each put out the tax cell, then one cell per candidate, then
 * the six amounts, so a change to the order or count in one must be made in all three.
 */
#include "simulation/financial/sale_selection/kotei_sel_result.h"

#include "simulation/engine/result_format.h"
#include "simulation/financial/asset_sale/asset_sale.h"

#include <algorithm>

namespace nv {

namespace {

// The current amounts of the six case rows.
constexpr SummaryItem CurrentItems[KoteiRepayRows] = {siKoteiShisan, siTokubetsuRieki, siTokubetsuSonshitsu,
                                                      siGenkinYokin, siTankiKariire,   siShasaiChokiKariire};

std::size_t candidateAsset(const KoteiSimSetData& set, int j) {
    return static_cast<std::size_t>(set.Candidate[static_cast<std::size_t>(j)]);
}

// A stored count outside 0 to KoteiAssets is clamped, so the three row builders agree on the
// number of columns.
int candidates(const KoteiSimSetData& set) {
    return std::clamp<int>(set.CandidateCount, 0, static_cast<int>(KoteiAssets));
}

} // namespace

std::vector<SimResultColumn> KoteiSelResultColumns(const KoteiSimSetData& set, bool ryuhoTaxOn) {
    std::vector<SimResultColumn> columns;
    columns.push_back({TaxColumnHeading(ryuhoTaxOn), 1550, false});
    for (int j = 0; j < candidates(set); ++j)
        columns.push_back({KoteiAssetLetter(static_cast<int>(candidateAsset(set, j))), 300, true});
    for (int r = 0; r < static_cast<int>(KoteiRepayRows); ++r)
        columns.push_back({KoteiRowLabel(r), 1350, false});
    return columns;
}

QStringList KoteiSelCurrentCells(const KoteiSimSetData& set, const SummaryFigures& saved) {
    QStringList cells;
    cells << FormatAmountOrBlank(saved[siHojinZeito]);
    // A candidate has no current amount; the blank cells keep the six amounts under their
    // headings.
    for (int j = 0; j < candidates(set); ++j)
        cells << QString();
    for (SummaryItem item : CurrentItems)
        cells << FormatAmountOrBlank(saved[item]);
    return cells;
}

QStringList KoteiSelCaseCells(const KoteiSimSetData& set, const KoteiSimCaseData& c) {
    QStringList cells;
    cells << FormatSignedAmount(RecordAmount(c.TaxDelta));
    for (int j = 0; j < candidates(set); ++j) {
        const std::size_t a = candidateAsset(set, j);
        // A negative candidate becomes a huge index in the cast, so the one upper bound, tested
        // before Sold is read, catches it too.
        cells << (a < KoteiAssets && c.Sold[a] != False16 ? QStringLiteral("○") : QStringLiteral("×"));
    }
    for (std::size_t r = 0; r < KoteiRepayRows; ++r)
        cells << FormatSignedAmount(RecordAmount(c.Delta[r]));
    return cells;
}

bool KoteiSelCaseUnchanged(const KoteiSimCaseData& c) {
    for (std::size_t a = 0; a < KoteiAssets; ++a)
        if (c.Sold[a] != False16)
            return false;
    return true;
}

void PreviewKoteiSelCase(ReviewModel& model, const KoteiSimCaseData& c) {
    // Copied first because the same summary is then overwritten. A second preview without
    // restoring WorkSummary in between would start from the first one's figures.
    const SummaryFigures saved = model.work.WorkSummary;
    ApplySaleFigures(model.work.WorkSummary, saved, RecordAmount(c.BookTotal),
                     RecordAmount(c.Delta[1]) - RecordAmount(c.Delta[2]), RecordAmount(c.Delta[3]),
                     RecordAmount(c.Delta[4]), RecordAmount(c.Delta[5]), RecordAmount(c.TaxDelta));
    CalcYInputs(model.context(), model.scores);
}

QString KoteiSelMarksLegend() {
    return QStringLiteral("売却する：○　売却しない：×");
}

} // namespace nv
