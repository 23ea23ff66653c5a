/*
 * Turns a model just read from a file into one with working data, a tax sheet and opening scores.
 * PrepareOpenedData fixes the order: the summary, then working data and taxes for a company data
 * file only, then the scores. The restore path shares the working-data step but leaves summary and
 * scores to its caller.
 */
#include "model/open_preparation.h"

#include "model/best_effort.h"
#include "model/score_engine.h"
#include "model/summary.h"
#include "model/tax_calc.h"
#include "model/trade_slots.h"

namespace nv {

namespace {

void prepareWorkingData(ReviewModel& model) {
    CompanyData& data = *model.data;
    data.PeriodInfo[data.CurPeriod].CompanyForm = 1;
    const ScoringTables& tables = model.tables;
    LoadGijyutuData(data, model.work, [&tables](WorkingData& work) { CountGijyutu(tables, work); });
    LoadKojidakaAmounts(data, model.work);
    LoadSonotaItems(data, model.work);
}

} // namespace

void PrepareCompanyData(ReviewModel& model) {
    prepareWorkingData(model);
    CalcZeigakuAll(model.ZeigakuSheet, model.taxRates, model.work);
}

void PrepareRestoredCompanyData(ReviewModel& model) {
    prepareWorkingData(model);
    ZeigakuSheetData& sheet = model.ZeigakuSheet;
    // WorkSummary must be filled by now; its thousands become yen, so 1,234 gives 1,234,000.
    bestEffort(
        [&] { sheet.NetProfit[0] = StepNumber(model.work.WorkSummary[siTokiJunRieki]) * Decimal(1000); });
    // Uses the entry set just above, so the order matters.
    bestEffort([&] { sheet.NetProfit[1] = StepNumber(sheet.NetProfit[0]) - StepNumber(sheet.NetProfit[2]); });
    CalcZeigakuAll(sheet, model.taxRates, model.work);
}

void ComputeOpeningScores(ReviewModel& model) {
    const ScoreContext context = model.context();
    Scores& scores = model.scores;
    CalcYInputs(context, scores);
    CalcY(context, scores);
    // Copied once Y is computed, to keep the ratios from before any simulation.
    scores.YRatioViewBefore = scores.YRatioView;
    scores.YRatioPosBefore = scores.YRatioPos;
    for (int slot = 0; slot < TradeCount; ++slot)
        CalcX1(context, scores, slot, Decimal());
    CalcZ(context, scores);
}

void PrepareOpenedData(ReviewModel& model, int kind) {
    BuildSummary(*model.data, model.work, model.ZeigakuSheet, kind);
    if (kind == SummaryFromCompanyFile)
        PrepareCompanyData(model);
    ComputeOpeningScores(model);
}

} // namespace nv
