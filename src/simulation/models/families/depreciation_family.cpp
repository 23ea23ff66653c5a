/*
 * Builds the description of the depreciation simulation, which varies the depreciation contained
 * in four cost items and shows their sum as a fifth row. Two amounts per item have to be kept
 * apart: ItemTotal is the whole amount shown beside the limits and in the current result row,
 * while Lower, Current and Upper belong to the depreciation share. Before a run, start asks for a
 * refusal text and goes on only if there is none. The results in SyokyakuSimCases carry a change
 * per item and a tax change, and scoring, preview and keeping use both.
 */
#include "simulation/models/families/families.h"

#include "simulation/engine/auto_limits.h"
#include "simulation/engine/simulation_bases.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/depreciation/syokyaku_input.h"
#include "simulation/models/limit_sheet.h"

namespace nv {

namespace {

// No range check: the caller passes an index from 0 to one below the number of cases.
const SyokyakuSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    return state.SyokyakuSimCases[static_cast<std::size_t>(c)];
}

} // namespace

SimFamily DepreciationFamily() {
    SimFamily f;
    f.input.splitFrom = SimInputParts::SplitFrom::StepStrip;
    f.input.splitTopTwips = 800;
    f.kind = SimKinds::Syokyaku;
    f.title = QStringLiteral("減価償却実施額シミュレーション");
    f.inputCaption = SyokyakuPageCaption(1);
    f.resultCaption = QStringLiteral("減価償却実施額シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("SyokyakuKekka");
    f.catalogue.fixedExplanation = QStringLiteral("gsyo1.html");

    // Beside each item's whole amount, the limits of the depreciation it contains.
    for (int column : {0, 1, 3, 4, 5})
        f.input.headings << SyokyakuInputHeading(column);
    // A column of its own, because SimLimits below carries the share as the current value and has
    // no place for the whole amount.
    f.input.wholeAmount = [](const SimulationState& s, int item) {
        return RecordAmount(s.SyokyakuSimSet.ItemTotal[static_cast<std::size_t>(item)]);
    };
    // Enter walks the limits of the four cost items; on the last it goes only from the lower limit
    // to the upper one and otherwise stays; the sum row takes none.
    f.input.enterMove = [](int row, int column, int) {
        // Index of the last cost row: with four cost items it is 3, and the sum row is 4.
        constexpr int last = static_cast<int>(SyokyakuCostRows) - 1;
        // On the last cost row a move from the current or a later column would leave the editable
        // cells, so a default cell is returned, which means staying put. From the lower limit the
        // test fails and the normal walk leads to the upper one.
        if (row == last && column >= SimLimitSheet::CurrentColumn)
            return SimLimitCell{};
        // The walk is given the number of cost rows instead of the grid's own row count, so it
        // never steps onto the sum row.
        return SimLimitSheet::EnterWalk(row, column, static_cast<int>(SyokyakuCostRows));
    };
    // Cost items come first and the sum last; the comparison of i with SyokyakuCostRows relies on
    // that order.
    for (int i = 0; i < static_cast<int>(SyokyakuItems); ++i) {
        SimInputRow row;
        row.text = SyokyakuRowLabel(i);
        row.item = i;
        row.digits = 12;
        row.maximum = Limit12Digits;
        // The period's depreciation is the sum of the shares: it has no limits of its own.
        row.lowerEditable = i < static_cast<int>(SyokyakuCostRows);
        // Both sides follow the same test: a cost row is open for both limits, the sum row for
        // neither.
        row.upperEditable = row.lowerEditable;
        // The opposite of editable: set on the sum row, cleared on the cost rows.
        row.limitsShown = !row.lowerEditable;
        f.input.rows.push_back(row);
    }
    f.core.limits = [](SimulationState& s) {
        SyokyakuSimSetData& set = s.SyokyakuSimSet;
        return SimLimits{set.Lower, set.Current, set.Upper, &set.Tani};
    };
    // Only the whole amounts: the shares and their limits stay as the last opening left them.
    f.input.openingKeepsLimits = true;
    // Works together with openingKeepsLimits above: the whole amounts are taken from the working
    // data again, while limits entered earlier survive.
    f.core.setBase = [](SimulationState& s, const ReviewModel& model) {
        SetSyokyakuSimBase(s.SyokyakuSimSet, model.work);
    };
    f.input.autoRange = [](SimulationState& s, const SimChoice&, const ReviewModel&,
                           const AppOptionsData& options) {
        SetSyokyakuAutoRange(s, options);
        return true;
    };
    f.input.start = [](SimulationState& s, const ReviewModel&, const SimChoice&) {
        // Asked before the start proper, so that limits which do not pass never reach
        // StartSyokyakuSimulation.
        const QString refusal = SyokyakuNextPageRefusal(s.SyokyakuSimSet);
        if (!refusal.isEmpty()) {
            // Only the message is filled in; the other members keep their defaults, so this path
            // relies on a default StartResult not counting as a start.
            StartResult r;
            r.message = refusal;
            return r;
        }
        return StartSyokyakuSimulation(s.SyokyakuSimSet);
    };
    // Cancel stops the walk at once.
    f.progress.cancelAsks = false;
    f.core.run = [](const ReviewModel& model, SimulationState& s, const RunSettings& settings) {
        return RunSyokyakuSimulation(model, s, settings);
    };

    f.core.count = [](const SimulationState& s) { return std::int64_t{s.SyokyakuSimSet.Count}; };
    f.core.score = [](const SimulationState& s, std::int64_t c) { return caseOf(s, c).Score; };
    f.core.curScore = [](const SimulationState& s) { return s.SyokyakuSimSet.CurScore; };
    f.core.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        // The rank is narrowed to 16 bits, which holds ranks up to 32767; the number of ranked
        // cases has to stay within that.
        s.SyokyakuSimCases[static_cast<std::size_t>(c)].Rank = static_cast<std::int16_t>(rank);
    };
    f.records.setCurRank = [](SimulationState& s, std::int32_t rank) {
        s.SyokyakuSimSet.CurRank = static_cast<std::int16_t>(rank);
    };
    f.columns.items = static_cast<int>(SyokyakuItems);
    f.columns.itemLabel = [](int item) { return SyokyakuRowLabel(item); };
    // The current row shows the items' whole amounts.
    f.columns.itemCurrent = [](const SimulationState& s, int item) {
        return RecordAmount(s.SyokyakuSimSet.ItemTotal[static_cast<std::size_t>(item)]);
    };
    // The change belongs to the depreciation share, yet it stands under the item's whole amount: a
    // whole amount of 5000 with a change of -200 reads as the item falling to 4800.
    f.columns.itemDelta = [](const SimulationState& s, std::int64_t c, int item) {
        return RecordAmount(caseOf(s, c).Delta[static_cast<std::size_t>(item)]);
    };
    // A fixed list, whatever was flagged: the four cost items and their sum are read together, so
    // a column without changes stays visible. It has to grow if an item is added.
    f.columns.shownItems = [](const std::vector<bool>&, int) { return std::vector<int>{0, 1, 2, 3, 4}; };
    f.tax.shown = [](int) { return true; };
    f.tax.delta = [](const SimulationState& s, std::int64_t c) {
        return RecordAmount(caseOf(s, c).TaxDelta);
    };
    // The unchanged taxes, to which the tax change of each case relates.
    f.tax.current = [](const ReviewModel& model) { return model.work.WorkSummary[siHojinZeito]; };
    // Starts each case from the base summary and writes into the working one, so nothing of the
    // previous case is carried over. The Y inputs come after the figures they are drawn from.
    f.pColumn.scoreApply = [](ScoreWorkspace& ws, const SimulationState& s, std::int64_t c, int) {
        const SyokyakuSimCaseData& k = caseOf(s, c);
        ApplySyokyakuFigures(ws.work.WorkSummary, ws.base.work.WorkSummary, SyokyakuDeltas(k),
                             RecordAmount(k.TaxDelta));
        CalcCaseYInputs(ws);
    };
    f.core.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int) {
        const SyokyakuSimCaseData& k = caseOf(s, c);
        // Holds the figures as they were, because the next call writes to the summary it would
        // otherwise be reading. They are not restored afterwards.
        const SummaryFigures saved = model.work.WorkSummary;
        ApplySyokyakuFigures(model.work.WorkSummary, saved, SyokyakuDeltas(k), RecordAmount(k.TaxDelta));
        CalcYInputs(model.context(), model.scores);
    };
    f.core.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice&) {
        // A copy, so that the kept case does not depend on the list inside the state that
        // KeepSyokyakuCase may write to.
        const SyokyakuSimCaseData kept = caseOf(s, c);
        KeepSyokyakuCase(model, s, kept);
    };
    return f;
}

} // namespace nv
