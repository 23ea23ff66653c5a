#include "simulation/models/families/families.h"

#include "model/string_table.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/appropriation/appropriation.h"
#include "simulation/financial/appropriation/rieki_input.h"
#include "simulation/models/case_list.h"

namespace nv {

namespace {

constexpr std::size_t Dividends = 6;
constexpr std::size_t CarriedForward = 8;
constexpr std::size_t SurplusDividend = 9;

const RiekiSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    return state.RiekiSimCases[static_cast<std::size_t>(c)];
}

void applyRieki(SummaryFigures& w, const SummaryFigures& s, const RiekiSimCaseData& k) {
    ApplyRiekiFigures(w, s, RecordAmount(k.Delta[Dividends]), RecordAmount(k.Delta[CarriedForward]),
                      RecordAmount(k.Delta[SurplusDividend]), RecordAmount(k.TaxDelta));
}

} // namespace

SimFamily AppropriationFamily() {
    SimFamily f;
    f.kind = SimKinds::Rieki;
    f.title = QStringLiteral("利益処分シミュレーション");
    f.inputCaption = RiekiInputCaption();
    f.resultCaption = QStringLiteral("利益処分シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("RiekiKekka");
    f.catalogue.prefix = QStringLiteral("SimR");
    f.catalogue.keyLetter = QLatin1Char('r');
    f.catalogue.iconKey = QStringLiteral("rieki");
    f.definitionKeepsLimits = true;

    for (int c = 0; c < RiekiGridColumns; ++c)
        f.headings << LoadResString(40300 + c);
    // Grid rows 1 to 13; 社外流出, 社内留保 and その他資本剰余金処分額 are headings.  Every row
    // takes 12 digits.
    for (int gridRow = 1; gridRow < RiekiGridRows; ++gridRow) {
        SimInputRow row;
        row.text = LoadResString(40303 + gridRow);
        row.item = RiekiRowItem(gridRow);
        row.digits = 12;
        row.maximum = Limit12Digits;
        row.lowerEditable = row.item >= 0;
        row.upperEditable = row.item >= 0;
        f.rows.push_back(row);
    }
    f.limits = [](SimulationState& s) {
        RiekiSimSetData& set = s.RiekiSimSet;
        return SimLimits{set.Lower, set.Current, set.Upper, &set.Tani};
    };
    f.notes = [](const SimulationState& s, const ReviewModel&) {
        return QStringList{QStringLiteral("配当可能額：") +
                           GroupedAmountText(RecordAmount(s.RiekiSimSet.HaitouKanou))};
    };
    f.setBase = [](SimulationState& s, const ReviewModel& model) { SetRiekiBase(s.RiekiSimSet, model); };
    f.start = [](SimulationState& s, const ReviewModel& model, const SimChoice&) {
        return StartRiekiSimulation(s.RiekiSimSet, model.work.WorkSummary);
    };
    f.run = [](const ReviewModel& model, SimulationState& s, const RunSettings& settings) {
        return RunRiekiSimulation(model, s, settings);
    };

    SimCaseAccess& a = f.cases;
    a.count = [](const SimulationState& s) { return std::int64_t{s.RiekiSimSet.Count}; };
    a.score = [](const SimulationState& s, std::int64_t c) { return caseOf(s, c).Score; };
    a.curScore = [](const SimulationState& s) { return s.RiekiSimSet.CurScore; };
    a.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        s.RiekiSimCases[static_cast<std::size_t>(c)].Rank = static_cast<std::int16_t>(rank);
    };
    // The unchanged data's rank is shown, not kept: no setCurRank.
    a.items = static_cast<int>(RiekiItems);
    a.itemLabel = [](int item) { return RiekiItemLabel(item); };
    a.itemCurrent = [](const SimulationState& s, int item) {
        return RecordAmount(s.RiekiSimSet.Current[static_cast<std::size_t>(item)]);
    };
    a.itemDelta = [](const SimulationState& s, std::int64_t c, int item) {
        return RecordAmount(caseOf(s, c).Delta[static_cast<std::size_t>(item)]);
    };
    a.hasTax = [](int) { return true; };
    a.taxDelta = [](const SimulationState& s, std::int64_t c) { return RecordAmount(caseOf(s, c).TaxDelta); };
    a.currentTax = [](const ReviewModel& model) { return model.work.WorkSummary[siHojinZeito]; };
    a.scoreApply = [](ScoreWorkspace& ws, const SimulationState& s, std::int64_t c, int) {
        applyRieki(ws.work.WorkSummary, ws.base.work.WorkSummary, caseOf(s, c));
        CalcCaseYInputs(ws);
    };
    a.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int) {
        const SummaryFigures saved = model.work.WorkSummary;
        applyRieki(model.work.WorkSummary, saved, caseOf(s, c));
        CalcYInputs(model.context(), model.scores);
    };
    a.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice& choice) {
        const RiekiSimCaseData kept = caseOf(s, c);
        KeepRiekiCase(model, s, kept, choice.name);
    };
    return f;
}

} // namespace nv
