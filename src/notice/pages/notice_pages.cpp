/*
 * Carries out a whole refresh of the notice: comparison first, then the full recalculation, then
 * the pages built from its scores.
 */
#include "notice/pages/notice_pages.h"

#include "model/bundled_tables.h"
#include "model/string_table.h"
#include "notice/pages/score_grids.h"

namespace nv {

QString EditionNote(int useTables2006) {
    // Zero selects string 40100 and any other value 40101.
    return QStringLiteral("※") + LoadResString(40100 + (useTables2006 != 0 ? 1 : 0)) +
           QStringLiteral("の経審に従って評点を計算しています");
}

// The order matters: the weight grid takes the finished weight chart, and the kojidaka grid and
// chart take the finished rank. pages.comparison is read here but not computed, so the caller must
// have filled it.
void FillNoticePages(const NoticeData& data, const NoticeViewState& view, NoticePages& pages) {
    pages.p = BuildPGrid(data);
    pages.y = BuildYGrid(data);
    pages.yKingaku = BuildYKingakuGrid(data);
    pages.x2 = BuildX2Grid(data);
    pages.head = BuildNoticeHeadFigures(data);
    pages.hikaku = BuildHikakuGrid(pages.comparison, data.options);
    pages.weightChart = BuildWeightChart(data, view.weightMode, view.showInitial);
    pages.weight = BuildWeightGrid(data, pages.weightChart);
    pages.radarChart = BuildRadarChart(data, view.showInitial);
    pages.radar = BuildRadarGrid(data);
    pages.kojidakaRank = CalcKojidakaRank(data);
    pages.kojidaka = BuildKojidakaGrid(data, pages.kojidakaRank, view.amountMode, view.kojiColumnWidths);
    pages.kojidakaChart = BuildKojidakaChart(data, pages.kojidakaRank, view.amountMode);
    pages.gijyutu = BuildGijyutuGrid(data, view.gijyutuColumnWidths);
    pages.gijyutuChart = BuildGijyutuChart(data);
    pages.editionNote = EditionNote(data.tables().UseTables2006);
    pages.provisionalNote = data.tables().Provisional ? ProvisionalTablesNote() : QString();
}

void RefreshNotice(CompanyData& company, WorkingData& work, const ScoringTables& tables,
                   const CalcOptions& calcOptions, const AppOptionsData& options, Scores& scores,
                   const NoticeViewState& view, NoticePages& pages) {
    // Runs before the recalculation below because it switches the company's methods for a time. It
    // works on its own copy of the working data and its own scores, so `work` and `scores` get
    // their values from the CalcAllScores call that follows.
    pages.comparison = CalcHikaku(company, work, tables, calcOptions);
    const ScoreContext context{company, work, tables, calcOptions};
    CalcAllScores(context, scores);
    FillNoticePages(NoticeData{context, scores, options}, view, pages);
}

} // namespace nv
