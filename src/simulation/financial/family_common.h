#pragma once

// What the financial families other than profit and loss share around the engine: the run's base
// taken from the open data, the score of a state, the scoring of kept cases through a family's
// apply, the ranking by score, tax change and size of the change, and the tail of keeping a case
// (the tax recalculated and the Y inputs rebuilt).  Each family module adds its own rows, rule,
// applies and log lines.

#include "model/decimal.h"
#include "model/review_model.h"
#include "model/score_engine.h"
#include "model/tagged.h"
#include "model/tax_calc.h"
#include "model/working_data.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/case_scoring.h"
#include "simulation/engine/case_sort.h"
#include "simulation/engine/family_module.h"
#include "simulation/engine/odometer.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace nv {

using SummaryFigures = std::array<Decimal, SummaryItemCount>;

// A record's amount as a number: empty is 0, and so is a value that is not a number (a bad
// figure then counts as no change rather than stopping the run).
Decimal RecordAmount(const Tagged& value);

// The run's own copy of the open data.  The company's working data is never touched by a run.
ScoreBase MakeScoreBase(const ReviewModel& model);

// Prepares the base as a calculation window does when it opens: the tax recalculated first when
// `recalcTax` (so that the saved tax total is that of the data as it stands), then the Y inputs,
// X2, Y, the technical-staff count when `countStaff`, and Z.  Returns the score of the unchanged
// data.
double PrepareBase(ScoreBase& base, bool recalcTax, bool countStaff);

// The tax total of a sheet in thousand yen (0 when it is not a number).
inline Decimal SheetTaxTotal(const ZeigakuSheetData& sheet) {
    return RecordAmount(sheet.TaxTotal);
}

// Starts a case's score apply: the workspace's working summary and tax sheet back to the base,
// so that the case's result depends on the case alone (and on no case scored before it on the
// same thread).
void ResetWorkspace(ScoreWorkspace& ws);

// The tax change of a case: CalcZeigaku with the given changes of the taxable income and the
// retained taxable income (yen) on the workspace's sheet, minus the base's tax total.  The
// workspace's working summary must already hold the figures the tax reads.
Decimal CaseTaxDelta(ScoreWorkspace& ws, const Decimal& incomeDelta1, const Decimal& incomeDelta2,
                     const Decimal& retainedDelta);

// X2 and Y of the workspace's state after a case's apply, and its score.
double ScoreAppliedState(ScoreWorkspace& ws);

// The settings for the rest of a run after its walk: a Cancel that ended the walk keeps the
// cases found so far, so the token no longer stops the scoring.
RunSettings SettingsAfterWalk(const RunSettings& settings, const EnumerationResult& walk);

// Before scoring and before sorting the run serves its window (RunSettings::beforeScoring); false
// when a Cancel has ended the run.
bool RunGoesOn(const RunSettings& settings);

// Scores cases 0..count-1: `apply(ws, case)` puts the case on the workspace (ending with
// CalcYInputs), then X2 and Y give its score.
template <class Case, class Apply>
void ScoreFamilyCases(std::vector<Case>& cases, std::int64_t count, const ScoreBase& base,
                      const RunSettings& settings, const Apply& apply) {
    ScoreCases(
        count, base,
        [&](ScoreWorkspace& ws, std::int64_t c) {
            Case& k = cases[static_cast<std::size_t>(c)];
            apply(ws, k);
            k.Score = ScoreAppliedState(ws);
        },
        settings.threads, settings.cancel);
}

// The ranking: score, highest first; then, when `byTax`, every run of equal scores by the tax
// change, smallest first; then every run of equal score (and tax change) by `changeSum`, the sum
// of the absolute changes, smallest first.  The quicksorts of the result windows, so equal cases
// come out in the order those swaps give.
template <class Case, class ChangeSum>
void RankCases(std::vector<Case>& cases, std::int64_t count, bool byTax, const ChangeSum& changeSum) {
    if (count <= 0)
        return;
    PivotQuickSort(cases, 0, count - 1, [](const Case& a, const Case& b) { return a.Score > b.Score; });
    if (count < 2)
        return;
    const auto sameScore = [](const Case& a, const Case& b) { return a.Score == b.Score; };
    if (byTax) {
        SortEqualRuns(cases, count, sameScore, [](const Case& a, const Case& b) {
            return RecordAmount(a.TaxDelta) < RecordAmount(b.TaxDelta);
        });
        SortEqualRuns(
            cases, count,
            [](const Case& a, const Case& b) {
                return a.Score == b.Score && RecordAmount(a.TaxDelta) == RecordAmount(b.TaxDelta);
            },
            [&](const Case& a, const Case& b) { return changeSum(a) < changeSum(b); });
    } else {
        SortEqualRuns(cases, count, sameScore,
                      [&](const Case& a, const Case& b) { return changeSum(a) < changeSum(b); });
    }
}

// The tax change t booked into the unpaid taxes (item 16) from the saved figures: when it would
// turn them negative they stop at 0 and the rest is a refund, an asset.  Returns the refund
// (0 or more) and the change of the liabilities (t, or -s16 when the unpaid taxes stop at 0).
struct TaxBooking {
    Decimal refund;
    Decimal liabilityChange;
};
TaxBooking BookTaxChange(SummaryFigures& w, const SummaryFigures& s, const Decimal& t);

// The tail of a run after its walk was confirmed: the window served, the kept cases scored by
// `apply`, the window served again, the ranking.  Declined when a Cancel ended it.
template <class Case, class Apply, class ChangeSum>
RunVerdict ScoreAndRank(std::vector<Case>& cases, std::int64_t count, const ScoreBase& base,
                        const RunSettings& after, bool byTax, bool& simCancel, const Apply& apply,
                        const ChangeSum& changeSum) {
    if (!RunGoesOn(after)) {
        simCancel = true;
        return RunVerdict::Declined;
    }
    ScoreFamilyCases(cases, count, base, after, apply);
    if (!RunGoesOn(after)) {
        simCancel = true;
        return RunVerdict::Declined;
    }
    RankCases(cases, count, byTax, changeSum);
    simCancel = false;
    return RunVerdict::Shown;
}

// Sum of |delta(i)| over the given changes.
template <std::size_t N>
Decimal AbsoluteChangeSum(const std::array<Tagged, N>& delta, std::size_t first, std::size_t last) {
    Decimal sum;
    for (std::size_t i = first; i <= last; ++i)
        sum += RecordAmount(delta[i]).abs();
    return sum;
}

// The messages after a walk (no case, the cap, the question) and the verdict; on Shown the kept
// count is `walk.kept`.
RunVerdict ConfirmWalk(const EnumerationResult& walk, std::int64_t cap, std::int64_t comboCount,
                       const RunSettings& settings);

// After a walk: the kept count into `count`, the final counts to RunSettings::walkDone, then
// ConfirmWalk; anything but Shown ends the run
// and sets SimCancel.
RunVerdict AcceptWalk(const EnumerationResult& walk, std::int64_t cap, std::int64_t comboCount,
                      const RunSettings& settings, SimulationState& state, std::int32_t& count);

// Room for the `kept` cases of a walk in a family's case array, which keeps its larger size.
template <class Case> std::vector<Case>& CaseRoom(std::vector<Case>& cases, std::int64_t kept) {
    if (cases.size() < static_cast<std::size_t>(kept))
        cases.resize(static_cast<std::size_t>(kept));
    return cases;
}

// The kept cases of a walk over `grid` in a family's case array: each case's first `items` changes
// as amounts and its rank cleared; `clear` resets what else the family's case records carry.
template <class Case, class Clear = void (*)(Case&)>
std::vector<Case>& KeptCases(
    std::vector<Case>& cases, const EnumerationResult& walk, const OdometerGrid& grid, std::size_t items,
    Clear clear = [](Case&) {}) {
    CaseRoom(cases, walk.kept);
    for (std::int64_t k = 0; k < walk.kept; ++k) {
        Case& c = cases[static_cast<std::size_t>(k)];
        const std::span<const std::int64_t> units = walk.caseDeltas(k, items);
        for (std::size_t i = 0; i < items; ++i)
            c.Delta[i] = Tagged(grid.toAmount(units[i]));
        c.Rank = 0;
        clear(c);
    }
    return cases;
}

// What a start command found: refused with a message, or the number of combinations to walk.
struct StartResult {
    bool ok = false;
    QString message;
    std::int64_t comboCount = 0;
};
// Counts the combinations of a start; refuses 2^31 or more with the message of the start commands.
StartResult CountForStart(const std::optional<OdometerGrid>& grid);

// A limit or step that is not a number (only a damaged simulation file can hold one).
QString BadAmountMessage();
// "<label>の下限が上限を上回っています。"
QString LowerAboveUpperMessage(const QString& label);

// The tail of keeping a case: CalcZeigaku(0, 0, 0) from the kept data and the Y inputs rebuilt,
// as closing a result window after an apply leaves them.
void FinishKeptCase(ReviewModel& model);

// The limits of an odometer run turned into items, or nullopt when an amount is not a number or
// does not fit the grid.
std::optional<OdometerGrid> GridFor(std::span<const Tagged> lower, std::span<const Tagged> upper,
                                    std::span<const Tagged> current, const Tagged& step);

// The largest whole number not above / the smallest not below a decimal, clamped to 64 bits; for
// comparing sums of grid units with an amount.
std::int64_t FloorUnits(const Decimal& value);
std::int64_t CeilUnits(const Decimal& value);

} // namespace nv
