#pragma once

// The works-choice simulation: which of up to ten uncompleted works give the best P when booked as
// completed in this period.  Every combination of completed and left-open over the valid works is
// a case (2 to 1,024), scored by the P of every applied trade, ranked per trade that has works and
// sorted by those P in priority order, then by the smaller tax change.  Applying a case books the
// completed works into the statements and the per-trade amounts, keeps the balance sheet balanced
// and removes the completed works from the settings.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/family_module.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace nv {

// Items of a work: 0 amount, 1 advances, 2 receivable (derived), 3 materials and subcontracting,
// 4 labour and expenses, 5 selling and administration, 6 work-in-progress cost, 7 payable
// (derived), 8 margin (derived).
inline constexpr std::array<int, 3> KojiSelDerivedItems{2, 7, 8};
bool KojiSelItemDerived(int item);

// The current value of each item, from the working summary truncated to whole thousand yen.
std::array<Tagged, KojiSelAmounts> KojiSelCurrentValues(const WorkingData& work);

// New data since the works were entered: the works, their trades and their order are cleared
// and the flag with them.  Returns whether it cleared.
bool HonourKojiSelGyosyuReset(SimulationState& state);

// "次へ" on page 1: the applied trades in priority order (official codes), every has-work flag 0.
void TakeKojiSelPriority(KojiSelSimSetData& set, std::span<const std::int16_t> codes);
// The priority list as the record holds it, checked against its stated size: (code, has works).
struct KojiSelTrade {
    std::int16_t code = 0;
    bool hasWorks = false;
};
std::vector<KojiSelTrade> KojiSelPriority(const KojiSelSimSetData& set);

// Grid edits of work `w` (0..9): its trade (0 for none), or an amount of item 0, 1, 3, 4, 5 or 6
// typed as text (not a number is 0; item 0 capped at 9,999,999,999, the others at 999,999,999);
// the three derived items of the work follow.
void EditKojiSelTrade(KojiSelSimSetData& set, std::size_t w, std::int16_t code);
void EditKojiSelAmount(KojiSelSimSetData& set, std::size_t w, int item, const QString& text);
void DeriveKojiSelWork(KojiSelSimSetData& set, std::size_t w);
// A work takes part when its trade code is above 0 and its amount above 0.
bool KojiSelWorkValid(const KojiSelSimSetData& set, std::size_t w);

// The start command's checks: the valid works and their has-work flags, a work whose advances
// exceed its amount or whose costs exceed its payable stops it ("未成工事Ａの..."), no valid work,
// and advances or costs summed above the current values.  On success WorkIndex, WorkCount and the
// count of combinations (2^WorkCount).
struct KojiSelStart {
    bool ok = false;
    QString message;
    std::int64_t comboCount = 0;
};
KojiSelStart StartKojiSelSimulation(KojiSelSimSetData& set);

// The run: walk, question, scoring, per-trade ranks, final order.  Writes KojiSelSimCases, Count
// (and resets CurRank) and SimCancel; the model is not changed.
RunVerdict RunKojiSelSimulation(const ReviewModel& model, SimulationState& state,
                                const RunSettings& settings);

// The booking of a case's item changes (summed over its completed works) and tax change into the
// working summary from the saved figures s, every subtotal and total with it; used for scoring and
// for keeping alike.
void ApplyKojiSelFigures(std::array<Decimal, SummaryItemCount>& w,
                         const std::array<Decimal, SummaryItemCount>& s,
                         const std::array<Decimal, KojiSelAmounts>& delta, const Decimal& tax);

// The result window's list: the trade positions that have works (priority order); the current P
// of each of them (CurP); every case's Rank and CurRank (the case that completes no work).
std::vector<std::size_t> KojiSelShownPositions(const KojiSelSimSetData& set);
void SetKojiSelCurrentP(const ReviewModel& model, KojiSelSimSetData& set);
void FillKojiSelList(SimulationState& state);

// The full apply onto the model's data as it stands: the summary booked, the amounts of the trades
// of the priority list and the total moved, the Y inputs rebuilt.
void ApplyKojiSelCase(ReviewModel& model, const KojiSelSimSetData& set, const KojiSelSimCaseData& c);

QStringList KojiSelLogLines(const KojiSelSimSetData& set, const KojiSelSimCaseData& c);

// Keeping a case: the log entry, the apply, the completed works removed from the settings, the tax
// sheet's income table, the taxes and Y inputs recomputed, the data marked changed and both reset
// flags cleared.
void KeepKojiSelCase(ReviewModel& model, SimulationState& state, const KojiSelSimCaseData& c);

} // namespace nv
