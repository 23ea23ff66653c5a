/*
 * Builds a run's scoring base from the open data, applies tax changes to a case's workspace and
 * turns walk results into verdicts. PrepareBase completes the base first. For each case,
 * ResetWorkspace then restores the workspace, the caller puts in its figures, and CaseTaxDelta and
 * ScoreAppliedState read them in that order. Around the scoring, CountForStart checks the size of
 * the grid, AcceptWalk reports and confirms the walk, and RunGoesOn looks for a Cancel. The base
 * is shared by the workspaces as the reference for tax and figures, so it must be complete before
 * the first case is scored.
 */
#include "simulation/financial/family_common.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "platform/message_service.h"

#include <limits>

namespace nv {

namespace {

// The start refusal when the combinations reach 2^31 (or do not fit 64 bits).
QString comboOverflowText() {
    return QStringLiteral(
        "処理件数が21億件を越えています。単位金額を増やすか上下限値の範囲を狭くして、処理件数を"
        "減らしてみて下さい。");
}

} // namespace

Decimal RecordAmount(const Tagged& value) {
    return value.toDecimal().value_or(Decimal());
}

// Dereferences model.data, so the model must hold company data before a run starts.
ScoreBase MakeScoreBase(const ReviewModel& model) {
    return ScoreBase{*model.data,   model.tables, model.taxRates,
                     model.options, model.work,   model.ZeigakuSheet};
}

double PrepareBase(ScoreBase& base, bool recalcTax, bool countStaff) {
    if (recalcTax)
        CalcZeigaku(base.sheet, base.rates, base.work);
    // The scores live only for this call. What stays behind is the recalculated sheet and whatever
    // the steps write into base.work, which later cases start from.
    Scores scores;
    const ScoreContext context{base.company, base.work, base.tables, base.options};
    CalcYInputs(context, scores);
    CalcX2(context, scores, Decimal(), 0);
    CalcY(context, scores);
    if (countStaff)
        CountGijyutu(context);
    CalcZ(context, scores);
    return CaseScore(scores);
}

void ResetWorkspace(ScoreWorkspace& ws) {
    ws.work.WorkSummary = ws.base.work.WorkSummary;
    ws.sheet = ws.base.sheet;
}

Decimal CaseTaxDelta(ScoreWorkspace& ws, const Decimal& incomeDelta1, const Decimal& incomeDelta2,
                     const Decimal& retainedDelta) {
    CalcZeigaku(ws.sheet, ws.base.rates, ws.work, incomeDelta1, incomeDelta2, retainedDelta);
    Decimal t;
    // If a total cannot be subtracted, t stays 0 and the case counts as having no tax change.
    bestEffort([&] { t = SheetTaxTotal(ws.sheet) - SheetTaxTotal(ws.base.sheet); });
    return t;
}

double ScoreAppliedState(ScoreWorkspace& ws) {
    const ScoreContext context = ws.context();
    CalcX2(context, ws.scores, Decimal(), 0);
    CalcY(context, ws.scores, YChart::NoPositions);
    return CaseScore(ws.scores);
}

RunVerdict AcceptWalk(const EnumerationResult& walk, std::int64_t cap, std::int64_t comboCount,
                      const RunSettings& settings, SimulationState& state, std::int32_t& count) {
    count = static_cast<std::int32_t>(walk.kept);
    // The window shows the final searched count before any message.
    if (settings.walkDone)
        settings.walkDone(walk);
    const RunVerdict verdict = ConfirmWalk(walk, cap, comboCount, settings);
    // SimCancel is only raised here, never cleared, so a Shown verdict leaves the flag as the
    // caller set it.
    if (verdict != RunVerdict::Shown)
        state.SimCancel = true;
    return verdict;
}

RunVerdict ConfirmWalk(const EnumerationResult& walk, std::int64_t cap, std::int64_t comboCount,
                       const RunSettings& settings) {
    if (!ConfirmCases(walk, cap, comboCount, settings.automaticMode))
        return walk.kept == 0 ? RunVerdict::NoCase : RunVerdict::Declined;
    return RunVerdict::Shown;
}

// With saved unpaid taxes of 100 and t = -150, unpaid is -50: w gets 0, refund is 50 and
// liabilityChange is -100. In both branches liabilityChange minus refund equals t, which keeps the
// balance sheet even.
TaxBooking BookTaxChange(SummaryFigures& w, const SummaryFigures& s, const Decimal& t) {
    TaxBooking b;
    b.liabilityChange = t;
    const Decimal unpaid = s[siMibaraiHojinZei] + t;
    if (unpaid < Decimal()) {
        b.refund = -unpaid;
        b.liabilityChange = -s[siMibaraiHojinZei];
        w[siMibaraiHojinZei] = Decimal();
    } else {
        w[siMibaraiHojinZei] = unpaid;
    }
    return b;
}

RunSettings SettingsAfterWalk(const RunSettings& settings, const EnumerationResult& walk) {
    RunSettings after = settings;
    if (walk.cancelled)
        after.cancel = nullptr;
    return after;
}

bool RunGoesOn(const RunSettings& settings) {
    // The callback runs before the token is read, so a Cancel that arrives while the window is
    // served is seen at once.
    if (settings.beforeScoring)
        settings.beforeScoring();
    return !(settings.cancel && settings.cancel->isCancelled());
}

StartResult CountForStart(const std::optional<OdometerGrid>& grid) {
    StartResult r;
    if (!grid) {
        r.message = BadAmountMessage();
        return r;
    }
    // No count means the product did not fit, so it is refused just like a count at or over the
    // limit.
    const std::optional<std::int64_t> n = CountCombinations(grid->items);
    if (!n || *n >= SimComboLimit) {
        r.message = comboOverflowText();
        return r;
    }
    r.ok = true;
    r.comboCount = *n;
    return r;
}

QString BadAmountMessage() {
    return QStringLiteral("金額に数値でない値が含まれています。");
}

QString LowerAboveUpperMessage(const QString& label) {
    return label + QStringLiteral("の") + QStringLiteral("下限が上限を上回っています。");
}

void FinishKeptCase(ReviewModel& model) {
    CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work);
    CalcYInputs(model.context(), model.scores);
}

std::optional<OdometerGrid> GridFor(std::span<const Tagged> lower, std::span<const Tagged> upper,
                                    std::span<const Tagged> current, const Tagged& step) {
    return MakeOdometerGrid(lower, upper, current, step);
}

std::int64_t FloorUnits(const Decimal& value) {
    const Decimal f = value.floored();
    // Clamping to half the 64-bit range leaves room to negate the result, which CeilUnits relies
    // on.
    if (f > Decimal(std::numeric_limits<std::int64_t>::max() / 2))
        return std::numeric_limits<std::int64_t>::max() / 2;
    if (f < Decimal(std::numeric_limits<std::int64_t>::min() / 2))
        return std::numeric_limits<std::int64_t>::min() / 2;
    return f.toInt64();
}

std::int64_t CeilUnits(const Decimal& value) {
    // Rounds up by flooring the negated value: 2.3 becomes -2.3, floors to -3 and returns 3.
    return -FloorUnits(-value);
}

} // namespace nv
