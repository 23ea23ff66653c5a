/*
 * Builds the SimFamily record for a simulation in which a case is one whole number of construction
 * staff between a lower and an upper limit. The limits sit in SyokuinSimSet and the finished cases
 * in SyokuinSimCases, both in the SimulationState passed to the callbacks. setBase or autoRange
 * prepares the limits, start checks them and works out the number of cases, and run creates the
 * cases. After that the column, score and rank callbacks reach a case by its index, and preview or
 * keep applies one to the model.
 */
#include "simulation/models/families/families.h"

#include "model/score_engine.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/models/case_list.h"
#include "simulation/trade/syokuin/syokuin_simulation.h"

namespace nv {

namespace {

// Result items: the count of the case and its change, shown before the score.
constexpr int StaffItem = 0;
// The two item numbers also give the left-to-right order in shownItemsIn, and f.columns.items has
// to cover both.
constexpr int DeltaItem = 1;

// Access goes through at(), so an index outside the stored cases throws. A negative c does too,
// since it turns into a huge unsigned value.
const SyokuinSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    return state.SyokuinSimCases.at(static_cast<std::size_t>(c));
}

// The "#,###" of a count.
QString countText(std::int64_t n) {
    return BlankZeroAmountText(Decimal(n));
}

} // namespace

SimFamily SyokuinFamily() {
    SimFamily f;
    f.input.splitFrom = SimInputParts::SplitFrom::ToolBar;
    f.input.splitTopTwips = 800;
    f.kind = SimKinds::Syokuin;
    f.title = QStringLiteral("職員数（建設業従事）シミュレーション");
    f.inputCaption = QStringLiteral("職員数（建設業従事）シミュレーション　－　増減人数の設定");
    f.resultCaption = QStringLiteral("職員数（建設業従事）シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("SyokuinKekka");
    f.catalogue.fixedExplanation = QStringLiteral("syokuin.html");
    // The two limits are boxes of the family's panel; every count between them is a case.
    f.input.hasLimits = false;
    f.progress.hasProgress = false;
    f.input.amounts = false;
    // An empty SimLimits is enough, because the limits of this family are read straight from
    // SyokuinSimSet and not through the shared limit rows.
    f.core.limits = [](SimulationState&) { return SimLimits{}; };
    f.core.setBase = [](SimulationState& s, const ReviewModel& model) {
        PrepareSyokuinLimits(s.SyokuinSimSet, model.work);
    };
    f.input.autoRange = [](SimulationState& s, const SimChoice&, const ReviewModel& model,
                           const AppOptionsData&) {
        // The range depends on the working data alone. The choice and the options are ignored, and
        // success is reported in all cases.
        SetSyokuinAutoRange(s, model.work);
        return true;
    };
    f.input.start = [](SimulationState& s, const ReviewModel&, const SimChoice&) {
        const SyokuinStart check = CheckSyokuinLimits(s.SyokuinSimSet);
        StartResult r;
        r.ok = check.ok;
        r.message = check.message;
        // Both limits count as cases, hence the + 1: a lower limit of 8 and an upper limit of 12
        // give 5 cases. Upper is widened to 64 bits before the subtraction, so the sum cannot
        // overflow 32 bits. If the check fails, comboCount keeps its initial value and the message
        // tells the caller why.
        if (r.ok)
            r.comboCount = std::int64_t{s.SyokuinSimSet.Upper} - s.SyokuinSimSet.Lower + 1;
        return r;
    };
    // The run settings are not used, and the verdict is Shown as soon as the cases have been
    // created, which fits a family without a progress display.
    f.core.run = [](const ReviewModel& model, SimulationState& s, const RunSettings&) {
        RunSyokuinCases(model, s);
        return RunVerdict::Shown;
    };

    // The stored count is held between zero and the number of records present: a Count of 12 with
    // 10 records gives 10, and a negative Count gives 0. Callers that stay below this result
    // therefore do not make caseOf throw.
    f.core.count = [](const SimulationState& s) {
        return std::min<std::int64_t>(std::max(s.SyokuinSimSet.Count, 0),
                                      static_cast<std::int64_t>(s.SyokuinSimCases.size()));
    };
    f.core.score = [](const SimulationState& s, std::int64_t c) { return caseOf(s, c).Score; };
    f.core.curScore = [](const SimulationState& s) { return s.SyokuinSimSet.CurScore; };
    f.core.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        s.SyokuinSimCases.at(static_cast<std::size_t>(c)).Rank = static_cast<std::int16_t>(rank);
    };
    f.records.setCurRank = [](SimulationState& s, std::int32_t rank) {
        s.SyokuinSimSet.CurRank = static_cast<std::int16_t>(rank);
    };
    f.columns.items = 2;
    f.columns.itemLabel = [](int item) {
        return item == StaffItem ? QStringLiteral("職員数(建設業従事)(人)") : QStringLiteral("増減数(人)");
    };
    // Both columns always show: the family has no limit rows to flag them.
    f.columns.shownItemsIn = [](const SimulationState&) { return std::vector<int>{StaffItem, DeltaItem}; };
    f.columns.itemCurrent = [](const SimulationState&, int) { return Decimal(); };
    // The current row shows the count and leaves the change empty.
    f.columns.itemCurrentIn = [](const SimulationState&, const WorkingData& unchanged,
                                 int item) -> std::optional<Decimal> {
        if (item != StaffItem)
            return std::nullopt;
        // Element 0 is the number of construction staff, the figure being simulated; element 1 is
        // the total staff, which is used in the counts line further down.
        return Decimal(unchanged.SyokuinCount[0]);
    };
    // Both items change with the count, so the case of the unchanged count is the current one.
    f.columns.itemDelta = [](const SimulationState& s, std::int64_t c, int) {
        // The item number is ignored. A case with a Delta of 2 reports 2 for the staff column as
        // well, although that column displays the count itself.
        return Decimal(caseOf(s, c).Delta);
    };
    f.columns.itemText = [](const SimulationState& s, std::int64_t c, int item) {
        const SyokuinSimCaseData& k = caseOf(s, c);
        return item == StaffItem ? countText(k.Staff) : SignedAmountText(Decimal(k.Delta));
    };
    f.pColumn.scoreApply = [](ScoreWorkspace& ws, const SimulationState& s, std::int64_t c, int) {
        // A workspace is reset to the statements only; the counts come back from the base here.
        ws.work.SyokuinCount = ws.base.work.SyokuinCount;
        // The order matters: the base counts are restored first, then the case is applied, and
        // CalcCaseYInputs comes last because it has to see the changed counts.
        ApplySyokuinCase(ws.work, caseOf(s, c));
        CalcCaseYInputs(ws);
    };
    f.core.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int) {
        ApplySyokuinCase(model, caseOf(s, c));
    };
    f.core.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice&) {
        // Copied because KeepSyokuinCase gets the whole state for changing, and a reference into
        // the case list might not survive that.
        const SyokuinSimCaseData kept = caseOf(s, c);
        KeepSyokuinCase(model, s, kept);
    };

    SimResultLook& look = f.look;
    look.rankHeading = QStringLiteral("順位");
    look.scoreHeading = QStringLiteral("評点(0.1X2)");
    look.scoreFormula = QStringLiteral("評点＝0.1Ｘ2");
    look.notes = QStringLiteral("※現在値以外の評点は、現在値からの増減を表しています。\n"
                                "※評点は小数第１位で四捨五入されています。そのため、P点が1点増減することが"
                                "ありますが、点数は正しく表示されています。");
    look.backTip = QStringLiteral("人数設定画面に戻ります");
    look.applyTip = QStringLiteral("選択している行のデータを適用します");
    look.itemsFirst = true;
    look.headingWidths = true;
    look.scoreInMessage = true;
    look.currentFromListedCase = true;
    // The figures are read from the model on each call, so the line follows the model. The arg
    // calls fill %1, %2 and %3 in turn and must keep this order.
    look.counts = [](const SimulationState&, const ReviewModel& model) {
        return QStringLiteral("建設業従事者数：%1　技術職員数：%2　総職員数：%3")
            .arg(model.work.SyokuinCount[0])
            .arg(SyokuinTechnicalStaff(model))
            .arg(model.work.SyokuinCount[1]);
    };
    return f;
}

} // namespace nv
