/*
 * Builds the SimFamily record through which the shared simulation code runs the profit
 * appropriation simulation. The record holds captions, the limit grid's rows and a set of
 * functions over RiekiSimSet, the settings and current figures, and RiekiSimCases, the worked-out
 * cases. Base figures and limits come first, then the start check and the run; count, score, rank
 * and the column functions read the cases that the run left. P column, preview and keep each apply
 * one case to the figures, the first two through the same helper so that they agree.
 */
#include "simulation/models/families/families.h"

#include "model/string_table.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/appropriation/appropriation.h"
#include "simulation/financial/appropriation/rieki_input.h"
#include "simulation/models/case_list.h"
#include "simulation/models/limit_sheet.h"

namespace nv {

namespace {

// These index a case's Delta by item, the same numbering that the item columns use for Current and
// Delta.
constexpr std::size_t Dividends = 6;
constexpr std::size_t CarriedForward = 8;
constexpr std::size_t SurplusDividend = 9;

const RiekiSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    // The index is not checked, so `c` has to be from 0 to below the number of cases. The
    // reference points into the state's own storage and is valid only while the cases are left in
    // place.
    return state.RiekiSimCases[static_cast<std::size_t>(c)];
}

void applyRieki(SummaryFigures& w, const SummaryFigures& s, const RiekiSimCaseData& k) {
    ApplyRiekiFigures(w, s, RecordAmount(k.Delta[Dividends]), RecordAmount(k.Delta[CarriedForward]),
                      RecordAmount(k.Delta[SurplusDividend]), RecordAmount(k.TaxDelta));
}

} // namespace

SimFamily AppropriationFamily() {
    SimFamily f;
    f.input.splitTopTwips = 2195;
    f.kind = SimKinds::Rieki;
    f.title = QStringLiteral("利益処分シミュレーション");
    f.inputCaption = RiekiInputCaption();
    f.resultCaption = QStringLiteral("利益処分シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("RiekiKekka");
    f.catalogue.prefix = QStringLiteral("SimR");
    f.catalogue.keyLetter = QLatin1Char('r');
    f.catalogue.iconKey = QStringLiteral("rieki");
    f.input.definitionKeepsLimits = true;

    for (int c = 0; c < RiekiGridColumns; ++c)
        f.input.headings << LoadResString(40300 + c);
    // Grid rows 1 to 13; 社外流出, 社内留保 and その他資本剰余金処分額 are headings.  Every row
    // takes 12 digits.
    for (int gridRow = 1; gridRow < RiekiGridRows; ++gridRow) {
        SimInputRow row;
        row.text = LoadResString(40303 + gridRow);
        // A heading row gets a negative item, which is what closes both of its limits to entry
        // below.
        row.item = RiekiRowItem(gridRow);
        row.digits = 12;
        row.maximum = Limit12Digits;
        row.lowerEditable = row.item >= 0;
        row.upperEditable = row.item >= 0;
        f.input.rows.push_back(row);
    }
    // Enter walks every row: lower, upper, the next row's lower; it stays on the last upper.
    f.input.enterMove = SimLimitSheet::EnterWalk;
    f.input.labelWidth = 2850;
    f.core.limits = [](SimulationState& s) {
        RiekiSimSetData& set = s.RiekiSimSet;
        // The limits are built from the state's own set, with Tani passed by address, so the state
        // has to outlive their use.
        return SimLimits{set.Lower, set.Current, set.Upper, &set.Tani};
    };
    f.input.notes = [](const SimulationState& s, const ReviewModel&) {
        return QStringList{QStringLiteral("配当可能額：") +
                           GroupedAmountText(RecordAmount(s.RiekiSimSet.HaitouKanou))};
    };
    f.core.setBase = [](SimulationState& s, const ReviewModel& model) { SetRiekiBase(s.RiekiSimSet, model); };
    f.input.start = [](SimulationState& s, const ReviewModel& model, const SimChoice&) {
        return StartRiekiSimulation(s.RiekiSimSet, model.work.WorkSummary);
    };
    f.core.run = [](const ReviewModel& model, SimulationState& s, const RunSettings& settings) {
        return RunRiekiSimulation(model, s, settings);
    };

    f.core.count = [](const SimulationState& s) { return std::int64_t{s.RiekiSimSet.Count}; };
    f.core.score = [](const SimulationState& s, std::int64_t c) { return caseOf(s, c).Score; };
    f.core.curScore = [](const SimulationState& s) { return s.RiekiSimSet.CurScore; };
    f.core.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        s.RiekiSimCases[static_cast<std::size_t>(c)].Rank = static_cast<std::int16_t>(rank);
    };
    // The unchanged data's rank is shown, not kept: no setCurRank.
    f.columns.items = static_cast<int>(RiekiItems);
    f.columns.itemLabel = [](int item) { return RiekiItemLabel(item); };
    f.columns.itemCurrent = [](const SimulationState& s, int item) {
        return RecordAmount(s.RiekiSimSet.Current[static_cast<std::size_t>(item)]);
    };
    f.columns.itemDelta = [](const SimulationState& s, std::int64_t c, int item) {
        return RecordAmount(caseOf(s, c).Delta[static_cast<std::size_t>(item)]);
    };
    f.tax.shown = [](int) { return true; };
    f.tax.delta = [](const SimulationState& s, std::int64_t c) {
        return RecordAmount(caseOf(s, c).TaxDelta);
    };
    f.tax.current = [](const ReviewModel& model) { return model.work.WorkSummary[siHojinZeito]; };
    f.tax.unformatted = true;
    f.pColumn.scoreApply = [](ScoreWorkspace& ws, const SimulationState& s, std::int64_t c, int) {
        // The source is the workspace's base figures, not what the previous case left in `work`,
        // so that the changes of successive cases do not add up.
        applyRieki(ws.work.WorkSummary, ws.base.work.WorkSummary, caseOf(s, c));
        CalcCaseYInputs(ws);
    };
    f.core.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int) {
        // Here the model's figures are both source and target. The copy keeps the values from
        // before the case readable while the helper writes; a reference would see its own changes.
        const SummaryFigures saved = model.work.WorkSummary;
        applyRieki(model.work.WorkSummary, saved, caseOf(s, c));
        // Has to follow the new figures, since it works from the model's context; run earlier it
        // would score the data without the case.
        CalcYInputs(model.context(), model.scores);
    };
    f.core.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice& choice) {
        // A copy, because caseOf returns a reference into the state and KeepRiekiCase is given
        // that same state to change.
        const RiekiSimCaseData kept = caseOf(s, c);
        KeepRiekiCase(model, s, kept, choice.name);
    };
    return f;
}

} // namespace nv
