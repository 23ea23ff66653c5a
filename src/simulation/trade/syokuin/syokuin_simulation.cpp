/*
 * Scores each construction-employee count between a lower and an upper limit, lists the cases and
 * books a chosen one. The limits live in state.SyokuinSimSet, from typed text, keypad steps, the
 * current count or the automatic range; a start checks them, then fills Count and the cases. The
 * list and the P column read those results, so a run has to come first. Scoring works on copies of
 * the working data, and the model's counts move only when a case is applied.
 */
#include "simulation/trade/syokuin/syokuin_simulation.h"

#include "model/decimal.h"
#include "model/numeric.h"
#include "model/score_engine.h"
#include "model/string_table.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/engine/trade_p.h"
#include "simulation/financial/family_common.h"
#include "simulation/trade/trade_common.h"

#include <algorithm>
#include <cmath>

namespace nv {

std::int32_t SyokuinTechnicalStaff(const ReviewModel& model) {
    WorkingData work = model.work;
    // The refresh runs on a copy, so the const model keeps its own class counts.
    RefreshGijyutuCount(model.tables, work);
    std::int64_t persons = 0;
    for (const std::int32_t n : work.GijyutuClassCount)
        persons += n;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(persons, 0, SyokuinLimitMax));
}

void PrepareSyokuinLimits(SyokuinSimSetData& set, const WorkingData& work) {
    // Both limits must be 0 to count as unset: 0 and 0 with 12 employees become 12 and 12, a run
    // of one case, while 0 and 20 stay as they are.
    if (set.Upper == 0 && set.Lower == 0)
        set.Upper = set.Lower = work.SyokuinCount[0];
}

std::int32_t SyokuinLimitFromText(const QString& text, std::int32_t technicalStaff) {
    const Decimal value = Decimal::parse(QStringView(text).trimmed()).value_or(Decimal()).abs();
    // The cap is the starting value, and only a smaller number is rounded and converted, so a huge
    // typed value never reaches toInt64. "-15" becomes 15, then at least the technical staff.
    std::int64_t whole = SyokuinLimitMax;
    if (value < Decimal(SyokuinLimitMax))
        whole = RoundHalf(value, 1).toInt64();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(whole, technicalStaff, SyokuinLimitMax));
}

std::int32_t SteppedSyokuinLimit(std::int32_t limit, std::int32_t change, std::int32_t technicalStaff) {
    // The sum is 64-bit so a large step cannot wrap. With 12 technical staff, a limit of 14 moved
    // by -5 gives 9 and is raised to 12.
    const std::int64_t value = std::int64_t{limit} + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::min<std::int64_t>(value, SyokuinLimitMax),
                                                              technicalStaff, SyokuinLimitMax));
}

SyokuinStart CheckSyokuinLimits(const SyokuinSimSetData& set) {
    SyokuinStart r;
    if (set.Upper < set.Lower) {
        r.message = LoadResString(42200);
        return r;
    }
    // Both ends count: 1 to 500 is 500 cases and passes, 0 to 500 is 501 and is refused. Equal
    // limits give one case.
    const std::int64_t n = std::int64_t{set.Upper} - set.Lower + 1;
    if (n > SyokuinCaseMax) {
        r.message =
            QStringLiteral("件数が多すぎます。%1件\n%2件以内にして下さい。").arg(n).arg(SyokuinCaseMax);
        return r;
    }
    r.ok = true;
    return r;
}

void RunSyokuinCases(const ReviewModel& model, SimulationState& state) {
    SyokuinSimSetData& set = state.SyokuinSimSet;
    // A run that leaves the current count out must not show the rank of an earlier run.
    set.CurRank = 0;
    // Relies on limits that CheckSyokuinLimits accepted; otherwise the difference could be
    // negative or far above the case maximum.
    set.Count = static_cast<std::int32_t>(std::int64_t{set.Upper} - set.Lower + 1);
    WorkingData work = model.work;
    Scores scores;
    CalcSyokuinSimCases(state, ScoreContext{*model.data, work, model.tables, model.options}, scores);
    state.SimRunDone = true;
}

SyokuinStart StartSyokuinSimulation(const ReviewModel& model, SimulationState& state) {
    SyokuinStart r = CheckSyokuinLimits(state.SyokuinSimSet);
    if (r.ok)
        RunSyokuinCases(model, state);
    return r;
}

SyokuinStart StartSyokuinAutomatic(const ReviewModel& model, SimulationState& state) {
    // The automatic range overwrites the stored limits and then passes the same checks as typed
    // ones.
    SetSyokuinAutoRange(state, model.work);
    return StartSyokuinSimulation(model, state);
}

void FillSyokuinList(SimulationState& state) {
    SyokuinSimSetData& set = state.SyokuinSimSet;
    set.CurRank = 0;
    // Count is bounded by the stored cases and a negative one is taken as 0, so the loop cannot
    // index past the vector.
    const auto count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(set.Count, 0)), state.SyokuinSimCases.size());
    for (std::size_t k = 0; k < count; ++k)
        if (state.SyokuinSimCases[k].Delta == 0)
            set.CurRank = state.SyokuinSimCases[k].Rank;
}

SyokuinP SyokuinPColumn(const ReviewModel& model, const SimulationState& state, int slot) {
    SyokuinP result;
    const ScoreBase base = MakeScoreBase(model);
    // Z is worked out once from the base and shared by all cases, since a case differs only in the
    // employee change handed to ScoreTradeP.
    const TradeZScores z = BaseZScores(base);
    WorkingData work = base.work;
    Scores scores;
    const ScoreContext context{base.company, work, base.tables, base.options};
    CalcYInputs(context, scores);
    const int tradeSlots[] = {slot};
    const Decimal increments[] = {Decimal()};
    // Scores one slot with no amount change and a zero increment, so the employee change alone
    // moves P. It reads the Y inputs prepared above in the shared scores.
    const auto pOf = [&](std::int32_t delta) {
        std::int16_t p[] = {0};
        ScoreTradeP(context, scores, z, TradePChange{Decimal(), delta}, tradeSlots, increments, p);
        return p[0];
    };
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max(state.SyokuinSimSet.Count, 0)),
                                             state.SyokuinSimCases.size());
    for (std::size_t k = 0; k < count; ++k)
        result.cases.push_back(pOf(state.SyokuinSimCases[k].Delta));
    // Scored separately with a change of 0, so the current P is there even when the limits leave
    // the current count out.
    result.current = pOf(0);
    return result;
}

void ApplySyokuinCase(ReviewModel& model, const SyokuinSimCaseData& c) {
    ApplySyokuinCase(model.work, c);
}

void ApplySyokuinCase(WorkingData& work, const SyokuinSimCaseData& c) {
    // Adds the change instead of storing the case's Staff, which keeps the counts' distance: 12
    // and 15 with a change of 3 become 15 and 18. The clamp stops a 32-bit wrap.
    for (std::int32_t& count : work.SyokuinCount)
        count = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{count} + c.Delta, INT32_MIN, INT32_MAX));
}

QStringList SyokuinLogLines(const SyokuinSimCaseData& c) {
    return {JoinLogFields({LogField(LoadResString(46080), QString::number(c.Staff)),
                           LogField(LoadResString(46081), QString::number(c.Delta))})};
}

void KeepSyokuinCase(ReviewModel& model, SimulationState& state, const SyokuinSimCaseData& c) {
    // The entry is built from the case alone, so it does not depend on the counts that move next.
    AppendLogEntry(SimLogFile::Main, SimLogTitle(SimKinds::Syokuin), SyokuinLogLines(c));
    ApplySyokuinCase(model, c);
    state.DataDirty = true;
    state.SimHistoryExists = true;
}

} // namespace nv
