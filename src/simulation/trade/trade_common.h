#pragma once

// What the completed-amount, works-choice, technical-staff and employee-count simulations share:
// trade texts and codes read back from them (checked before they index anything), the rank read
// from a result grid's first column, the tax change of a profit change, the messages of their
// enumerations, the ranking and sorting steps of the completed-amount and works-choice runs, and
// the dense per-trade ranks.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/case_scoring.h"
#include "simulation/engine/case_sort.h"
#include "simulation/engine/family_module.h"
#include "simulation/engine/odometer.h"
#include "simulation/engine/trade_p.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace nv {

// The trade of an official code as the simulation windows show it: the code as three digits, a
// blank and the trade's label ("010 土木一式").  Empty for a code that names no trade slot.
QString TradeText(std::int16_t code);
// The construction trade slot (0..27) of an official code; nullopt for a code that names none
// (a simulation file may hold any number).
std::optional<int> ConstructionSlotOfCode(std::int16_t code);
// The official code at the head of a trade text (its first three characters); nullopt when they
// are not a number or name no construction trade.
std::optional<std::int16_t> TradeCodeFromText(const QString& text);

// The rank a result grid shows in its first column ("12", or "*12" for a marked case); nullopt
// when the text is not a rank from 1 to `count`.
std::optional<std::int32_t> RankFromCell(const QString& text, std::int64_t count);

// The tax change (thousand yen) that a change of the pre-tax profit causes:
// CalcZeigaku(trunc(1000 x change), 0, trunc(1000 x change)) on the workspace's sheet, minus the
// base's tax total.  Worked on the prepared whole-number form where it can be, and remembered per
// change in the workspace, since many cases share a profit change.
// `book` puts the case's figures (without the tax) onto the workspace's working summary; it is
// called only when the tax has to be worked out on the sheet itself, which reads them.
Decimal ProfitChangeTaxDelta(ScoreWorkspace& ws, const Decimal& profitChange,
                             const std::function<void()>& book);

// After the walk of the completed-amount and works-choice simulations: `count` takes the kept
// cases, the window hears of the walk (walkDone), then the messages.  No case:
// "シミュレーションできる組み合わせが存在しません。" (also in the automatic modes) and NoCase, with
// SimCancel as it was (the window shows an empty result).  At the cap (when `cap` > 0):
// "件数がN件になったので処理は中断されました。" (also in the automatic modes).  Then, outside the
// automatic modes, the question "シミュレーション件数はN/M件です\n表示しますか？": Cancel sets
// SimCancel and gives Declined; else SimCancel is cleared (a Cancel during the walk only ended it,
// the cases found so far are offered) and the run goes on (Shown).
RunVerdict AcceptTradeWalk(const EnumerationResult& walk, std::int64_t cap, std::int64_t comboCount,
                           const RunSettings& settings, SimulationState& state, std::int32_t& count);

// The status texts of the ranking passes.
QString TradeRankingStatusText(std::int16_t code); // "個別順位判定中  010 土木一式"
QString TradeSortingStatusText();                  // "データの並べ替えをしています..."

// The per-trade ranking of the completed-amount and works-choice runs: one pass per position from
// the last to the first, while the status names the trades in priority order (`codeOfPass(pass)`).
// A pass sorts the keys (each with its P per position, `p`) by P at its position, highest first,
// and hands each key its dense rank there (`store(key, position, rank)`).  Positions that `ranked`
// refuses are passed over without a status.  False when Cancel was pressed before a pass (the
// passes after it are not made).
template <class Key, class Ranked, class CodeOf, class Store>
bool RankTradesByP(std::vector<Key>& keys, std::size_t positions, const RunSettings& settings,
                   const Ranked& ranked, const CodeOf& codeOfPass, const Store& store) {
    const auto last = static_cast<std::int64_t>(keys.size()) - 1;
    for (std::size_t pass = 0; pass < positions; ++pass) {
        const std::size_t n = positions - 1 - pass;
        if (!ranked(n))
            continue;
        if (settings.status)
            settings.status(TradeRankingStatusText(codeOfPass(pass)));
        if (settings.cancel && settings.cancel->isCancelled())
            return false;
        PivotQuickSort(keys, 0, last, [n](const Key& a, const Key& b) { return a.p[n] > b.p[n]; });
        std::int16_t rank = 0;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (k == 0 || keys[k].p[n] != keys[k - 1].p[n])
                ++rank;
            store(keys[k], n, rank);
        }
    }
    return true;
}

// The final order's sort of the same runs by `before`: the status shows
// "データの並べ替えをしています..." and blinks every 200 calls of the sort.
template <class Key, class Before>
void SortTradeKeys(std::vector<Key>& keys, const Before& before, const RunSettings& settings) {
    if (settings.status)
        settings.status(TradeSortingStatusText());
    std::int64_t calls = 0;
    bool shown = true;
    const std::function<void()> eachCall = [&] {
        if (++calls % 200 != 0 || !settings.status)
            return;
        shown = !shown;
        settings.status(shown ? TradeSortingStatusText() : QString());
    };
    LeadPivotQuickSort(keys, 0, static_cast<std::int64_t>(keys.size()) - 1, before, eachCall);
}

// Z per construction trade of the run's base (the staff counts as they stand).
TradeZScores BaseZScores(const ScoreBase& base);
// P of each trade slot for the model's data as it stands, with nothing changed: the current P
// that the result windows show in their first rows.
std::vector<std::int16_t> CurrentTradeP(const ReviewModel& model, std::span<const int> tradeSlots);

// The reverse calculation's pick among listed rows by their P (in list order): the first row whose
// P is the target; else, below the current P, the highest P at or below the target (scanning up
// from the last row), above it the lowest P at or above the target (scanning down from the first
// row); when no row reaches the target, the first row (target above every P) or the last row
// (target below every P) is taken as missed.  row -1 when there is no row.
struct TargetPick {
    std::int64_t row = -1;
    bool found = false; // IsFindP
    std::int32_t p = 0; // FindP
};
TargetPick PickRowForTargetP(std::span<const std::int32_t> p, std::int32_t targetP, std::int32_t nowP);

// Dense ranks of values listed in their sorted order: the first gets 1, each next the rank of the
// one before when equal, else that rank + 1.
template <class Value> std::vector<std::int16_t> DenseRanks(const std::vector<Value>& sorted) {
    std::vector<std::int16_t> ranks(sorted.size());
    std::int16_t rank = 0;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        if (k == 0 || !(sorted[k] == sorted[k - 1]))
            ++rank;
        ranks[k] = rank;
    }
    return ranks;
}

} // namespace nv
