/*
 * Builds the SimFamily record through which the profit and loss simulation is driven: its texts,
 * its input rows and a set of callbacks. The callbacks keep nothing of their own. They work on the
 * SimulationState they are given, where SonekiSimSet holds the limits, current amounts and totals,
 * and SonekiSimCases holds one record per case, reached by its index c. The base and the limits
 * have to be in place before start and run; the score, column, tax and filter callbacks then read
 * the finished cases. Preview and keep carry one case over to the ReviewModel.
 */
#include "simulation/models/families/families.h"

#include "model/string_table.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/engine/simulation_bases.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/profit_loss/profit_loss_simulation.h"
#include "simulation/models/limit_sheet.h"

namespace nv {

namespace {

// The result is a reference into the state, so a caller that passes the state on for changing has
// to copy the record first, as the keep callback does.
const SonekiSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    return state.SonekiSimCases[static_cast<std::size_t>(c)];
}

// Labels come from consecutive strings, 40254 for the first row up to 40268 for the fifteenth, so
// the order of the table below must match the order of the string table.
std::vector<SimInputRow> sonekiRows() {
    // Grid rows 1 to 15: the headings 売上高, 売上原価, 営業外収益 and 営業外費用 carry no item.
    struct Row {
        // Index of the amount in the Current and Delta arrays, or -1 for a heading. Headings use
        // up a row but no index, so the fifth grid row is item 2.
        int item;
        bool wide; // 11 digits
    };
    const Row rows[15] = {{-1, false}, {0, false}, {1, false},  {-1, false}, {2, false},
                          {3, false},  {4, true},  {-1, false}, {5, false},  {6, true},
                          {-1, false}, {7, false}, {8, true},   {9, true},   {10, true}};
    std::vector<SimInputRow> out;
    for (int i = 0; i < 15; ++i) {
        SimInputRow row;
        row.text = LoadResString(40254 + i);
        row.item = rows[i].item;
        row.digits = rows[i].wide ? 11 : 10;
        // The digit count and the maximum follow from the same flag and have to stay a pair, or
        // the field would accept a length that its limit does not match.
        row.maximum = rows[i].wide ? Limit11Digits : Limit10Digits;
        out.push_back(row);
    }
    return out;
}

SonekiDeltas deltasOf(const SonekiSimCaseData& c) {
    SonekiDeltas d;
    for (std::size_t i = 0; i < SonekiItems; ++i)
        d[i] = RecordAmount(c.Delta[i]);
    return d;
}

} // namespace

// Nothing is simulated here, the function just fills in the record. The lambdas capture nothing,
// so the returned family does not depend on anything local to this call.
SimFamily ProfitLossFamily() {
    SimFamily f;
    f.kind = SimKinds::Soneki;
    f.title = QStringLiteral("損益計算書シミュレーション");
    f.inputCaption = QStringLiteral("損益計算書シミュレーション　－　増減金額の設定");
    f.resultCaption = QStringLiteral("損益計算書シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("SonekiKekka");
    f.catalogue.prefix = QStringLiteral("SimS");
    f.catalogue.tabs = {QStringLiteral("利益一定"), QStringLiteral("利益変動")};
    f.catalogue.keyLetter = QLatin1Char('s');
    f.catalogue.iconKey = QStringLiteral("soneki");
    f.catalogue.opensHandedKey = true;
    // Variant 0 keeps the sum of the changes at zero, variant 1 changes the profit and the tax.
    f.catalogue.variants = 2;

    f.input.headings = {LoadResString(40250), LoadResString(40251), LoadResString(40252),
                        LoadResString(40253)};
    f.input.rows = sonekiRows();
    // Enter walks every row: lower, upper, the next row's lower; it stays on the last upper.
    f.input.enterMove = SimLimitSheet::EnterWalk;
    f.core.limits = [](SimulationState& s) {
        SonekiSimSetData& set = s.SonekiSimSet;
        // The step is handed over as a pointer into the state, so the limits must not be used
        // after that state is gone.
        return SimLimits{set.Lower, set.Current, set.Upper, &set.Tani};
    };
    f.core.setBase = [](SimulationState& s, const ReviewModel& model) {
        SetSonekiSimBase(s.SonekiSimSet, model.work);
    };
    f.input.autoRange = [](SimulationState& s, const SimChoice& choice, const ReviewModel& model,
                           const AppOptionsData& options) {
        // The first sub-simulation of the second tab has no automatic limits.
        if (choice.tab == 1 && choice.position == 0)
            return false;
        SetSonekiAutoRange(s, choice.key, model.work, options);
        return true;
    };
    // This is the negation of the test in autoRange and must change together with it. Tab 1 with
    // position 0 gives false, while tab 1 with position 1 and tab 0 with position 0 give true.
    f.input.autoAvailable = [](const SimChoice& choice) {
        return !(choice.tab == 1 && choice.position == 0);
    };
    f.input.start = [](SimulationState& s, const ReviewModel&, const SimChoice&) {
        return StartSonekiSimulation(s.SonekiSimSet);
    };
    f.core.run = [](const ReviewModel& model, SimulationState& s, const RunSettings& settings) {
        return RunSonekiSimulation(model, s, settings);
    };

    f.core.count = [](const SimulationState& s) { return std::int64_t{s.SonekiSimSet.Count}; };
    f.core.score = [](const SimulationState& s, std::int64_t c) { return caseOf(s, c).Score; };
    f.core.curScore = [](const SimulationState& s) { return s.SonekiSimSet.CurScore; };
    f.core.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        s.SonekiSimCases[static_cast<std::size_t>(c)].Rank = static_cast<std::int16_t>(rank);
    };
    f.records.setCurRank = [](SimulationState& s, std::int32_t rank) {
        s.SonekiSimSet.CurRank = static_cast<std::int16_t>(rank);
    };
    f.records.setFilterCount = [](SimulationState& s, std::int32_t count) {
        s.SonekiSimSet.FilterCount = count;
    };
    // The tax is not among these items. It has its own callbacks under f.tax, because it is shown
    // for variant 1 and not for variant 0.
    f.columns.items = static_cast<int>(SonekiItems);
    f.columns.itemLabel = [](int item) { return SonekiItemLabel(item); };
    f.columns.itemCurrent = [](const SimulationState& s, int item) {
        return RecordAmount(s.SonekiSimSet.Current[static_cast<std::size_t>(item)]);
    };
    f.columns.itemDelta = [](const SimulationState& s, std::int64_t c, int item) {
        return RecordAmount(caseOf(s, c).Delta[static_cast<std::size_t>(item)]);
    };
    f.tax.shown = [](int variant) { return variant == 1; };
    f.tax.delta = [](const SimulationState& s, std::int64_t c) {
        return RecordAmount(caseOf(s, c).TaxDelta);
    };
    // The current tax is read from the model's summary, unlike the current amounts above, which
    // come from SonekiSimSet.
    f.tax.current = [](const ReviewModel& model) { return model.work.WorkSummary[siHojinZeito]; };
    f.filter.shown = [](int variant) { return variant == 1; };
    // Lets the filter pick out cases whose profit stays as it was. It relies on the flag stored
    // with the case and compares no amounts.
    f.filter.profitUnchanged = [](const SimulationState& s, std::int64_t c) {
        return caseOf(s, c).ProfitChanged == False16;
    };
    f.pColumn.scoreApply = [](ScoreWorkspace& ws, const SimulationState& s, std::int64_t c, int variant) {
        // The state is const here, and the scoring call gets a local copy of the record, so
        // whatever it does with that copy leaves the stored case as it is.
        SonekiSimCaseData copy = caseOf(s, c);
        SonekiApplyForScore(ws, deltasOf(copy), variant, copy);
    };
    f.core.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int variant) {
        // Copied by value before the call, because the model itself is passed on through its
        // context. The case is applied against these figures, which must be the ones from before
        // the preview.
        const auto saved = model.work.WorkSummary;
        SonekiApplyCase(model.context(), model.scores, saved, caseOf(s, c), variant);
    };
    f.core.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice& choice) {
        // A copy and not a reference: KeepSonekiCase receives the whole state for changing, and a
        // reference into the case list could be left dangling if that list were altered.
        const SonekiSimCaseData kept = caseOf(s, c);
        KeepSonekiCase(model, s, kept, choice.variant, choice.name);
    };
    return f;
}

} // namespace nv
