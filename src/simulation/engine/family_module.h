#pragma once

// The shape every financial family follows.  A family is a small module of data and functions
// over the shared machinery, not a copy of it:
//
//   - its kept rule (a KeptRule for the odometer, or its own walk where the family does not walk
//     an odometer, such as the subsets of the sale selection);
//   - its score apply: `ApplyForScore(ScoreWorkspace&, case)` sets, from the workspace's base,
//     every figure the score reads, runs the tax passes the family needs and CalcYInputs, and
//     writes the case's own results (TaxDelta and the like); it must set everything it changes
//     from the base, so that the case's score depends on the case alone;
//   - its full apply: `ApplyFull(WorkingData&, ZeigakuSheetData&, rates, case)`, the apply that
//     the result window previews and that keeping a case performs, with every subtotal and total
//     kept in balance and the tax recalculated;
//   - its log entry: the lines (LogField / JoinLogFields of simulation_log.h) written after the
//     frame, under SimLogTitle(kind).
//
// A run of a family: copy the base (ScoreBase), Enumerate with the family's rule and cap, turn
// the kept changes into its case records, ConfirmCases, ScoreCases with the score apply and
// CaseScore, then PivotQuickSort and SortEqualRuns with the family's keys.

#include "simulation/engine/case_scoring.h"
#include "simulation/engine/odometer.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace nv {

// The caps of kept cases.
inline constexpr std::int64_t FinancialCaseCap = 2000; // balance sheet, profit and loss, ...
inline constexpr std::int64_t SaimuCaseCap = 10000;    // debt forgiveness

// How a run is driven.
struct RunSettings {
    int variant = 0;
    // The full-automatic simulation or the reverse calculation drives the run: no cap message
    // and no question (the message for no case still shows).
    bool automaticMode = false;
    int threads = 0; // scoring threads, 0 one per core
    const CancelToken* cancel = nullptr;
    ProgressSink progress;
    // Called when the walk has ended, before the messages (the window shows the final counts).
    std::function<void(const EnumerationResult&)> walkDone;
    // Called before the kept cases are scored and again before they are sorted (the window shows
    // "ソートしています..." and serves its events there); a Cancel seen then ends the run.
    std::function<void()> beforeScoring;
    // Called with the status text of each ranking pass of the per-trade simulations ("個別順位判定
    // 中  010 土木一式", "データの並べ替えをしています..."); the window shows it and serves its
    // events, and a Cancel seen then ends the run.
    std::function<void(const QString&)> status;
};

// What became of a run.
enum class RunVerdict {
    NoCase,   // nothing kept: the message was shown, SimCancel is to be set
    Declined, // the user answered Cancel to the question, or cancelled while scoring
    Shown,    // the cases are scored and sorted
};

// The messages after the walk: "ｼﾐｭﾚｰｼｮﾝできる組み合わせがありません。" when nothing was kept;
// when the cap was reached, outside the automatic modes, "件数が2000件になったので処理は中断され
// ました。"; and, outside those modes, the question "シミュレーション件数はN/M件です\r表示しますか？".
// True when the cases are to be scored and shown.
bool ConfirmCases(const EnumerationResult& walk, std::int64_t cap, std::int64_t comboCount,
                  bool automaticMode);

// The status texts of the progress window.
QString EnumerationStatusText(std::int64_t kept);                   // "データ作成中N件"
QString SearchCountText(std::int64_t searched, std::int64_t total); // "searched/total"
QString SortingStatusText();                                        // "ソートしています..."

} // namespace nv
