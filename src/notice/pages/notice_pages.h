#pragma once

// Everything the result notice shows, computed in one refresh for the screen and the printer
// alike: the page-4 comparison, the full recalculation, and the grids, charts and notes of the
// eight pages.  The window binds these to its views; the printed notice copies them.

#include "notice/pages/indicator_charts.h"
#include "notice/pages/method_comparison.h"
#include "notice/pages/page_grid.h"
#include "notice/pages/rank_pages.h"
#include "notice/pages/score_grids.h"

#include <array>

namespace nv {

// What the user chose on the pages that the models depend on.
struct NoticeViewState {
    WeightMode weightMode = WeightMode::Values; // page 5: 数値 or P点換算
    bool showInitial = false;                   // pages 5 and 6: 初期値を表示する
    bool amountMode = false;                    // page 7: 差額 (false) or 完工高
    // Page 7's widths as the user sized them; 0 until then: the window fits such a column to its
    // texts (the layout's 1,200 twips would leave the chart beside the grid no room on a 1280 or
    // 1366 wide screen), the printed page without a window takes 1,200.
    std::array<int, 9> kojiColumnWidths{};
    std::array<int, 5> gijyutuColumnWidths{1200, 1200, 1200, 1200, 1200};
};

struct NoticePages {
    PageGrid p;             // page 1
    PageGrid y;             // page 2
    PageGrid yKingaku;      // page 2, the amounts
    PageGrid x2;            // page 3
    NoticeHeadFigures head; // the form's 資本金 and 完成工事高／売上高(％)
    MethodComparison comparison;
    PageGrid hikaku; // page 4
    WeightChart weightChart;
    PageGrid weight; // page 5
    RadarChart radarChart;
    PageGrid radar; // page 6
    KojidakaRank kojidakaRank;
    PageGrid kojidaka; // page 7
    RankChart kojidakaChart;
    PageGrid gijyutu; // page 8
    RankChart gijyutuChart;
    QString editionNote;     // the rule-edition note of the tool bar
    QString provisionalNote; // beside it while the bundled, provisional scoring tables are in use
};

// The refresh of the result notice: the page-4 comparison under the eight method combinations
// (the switches are restored), then every score of the working data under the switches in
// force, then every page.  `scores` receives the recalculation.
void RefreshNotice(CompanyData& company, WorkingData& work, const ScoringTables& tables,
                   const CalcOptions& calcOptions, const AppOptionsData& options, Scores& scores,
                   const NoticeViewState& view, NoticePages& pages);

// The pages from scores already computed (page 4 as given).
void FillNoticePages(const NoticeData& data, const NoticeViewState& view, NoticePages& pages);

// "※平成18年 5月 1日施行の経審に従って評点を計算しています" by the edition in use.
QString EditionNote(int useTables2006);

} // namespace nv
