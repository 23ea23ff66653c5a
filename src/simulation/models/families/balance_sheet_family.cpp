/*
 * Builds the description of the balance sheet simulation: its texts, its input rows and the
 * callbacks through which a generic window reaches the simulation's own functions. The callbacks
 * capture nothing and share their data through SimulationState: TaisyakuSimSet holds the limits,
 * the current values and the case count, TaisyakuSimCases the single cases. The base comes from
 * the working data, the limits are set by hand or automatically, and start and run follow. The
 * result columns, the score, the preview and the keeping of a case then address a case by its
 * index c.
 */
#include "simulation/models/families/families.h"

#include "model/string_table.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/engine/simulation_bases.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/balance_sheet/balance_sheet.h"
#include "simulation/models/limit_sheet.h"

namespace nv {

namespace {

// The index is zero-based and is not checked here: c has to lie below the number of stored cases.
// The reference points into the state, so it must not be held across a call that may refill the
// case list.
const TaisyakuSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    return state.TaisyakuSimCases[static_cast<std::size_t>(c)];
}

// The edit widths of the twenty-one rows: 9, 10 or 11 digits.
constexpr int RowDigits[TaisyakuItems] = {9, 9,  10, 9,  10, 11, 10, 9, 10, 9, 10,
                                          9, 10, 10, 10, 9,  9,  9,  9, 9,  9};

// Any width other than 9 or 10 gets the 11-digit limit. That fits RowDigits, which holds 9, 10 and
// 11; a new width there needs its own branch here.
Decimal limitOfDigits(int digits) {
    return digits == 9 ? Limit9Digits : digits == 10 ? Limit10Digits : Limit11Digits;
}

// Turns the 25 grid rows into 21 item rows and 4 heading rows, keeping two counters: gridRow picks
// the text, item picks the amount. Grid row 2 is item 0, row 10 is item 7, row 18 is item 14 and
// row 25 is item 20, which uses up RowDigits exactly. A heading added or moved here has to keep
// that count at TaisyakuItems, or the rows no longer line up with their widths and amounts.
std::vector<SimInputRow> taisyakuRows() {
    // Grid rows 1 to 25; the headings 資産の部, 負債の部, 資本の部 and その他 carry no item.
    std::vector<SimInputRow> out;
    int item = 0;
    for (int gridRow = 1; gridRow <= 25; ++gridRow) {
        SimInputRow row;
        // The row texts have consecutive ids, 40204 for grid row 1 to 40228 for row 25; 40203
        // itself is the last column heading.
        row.text = LoadResString(40203 + gridRow);
        const bool heading = gridRow == 1 || gridRow == 9 || gridRow == 17 || gridRow == 24;
        if (heading) {
            // The -1 marks a row without an amount behind it, so code that indexes the limits by
            // item has to pass over it.
            row.item = -1;
            row.lowerEditable = false;
            row.upperEditable = false;
        } else {
            row.item = item;
            row.digits = RowDigits[item];
            row.maximum = limitOfDigits(RowDigits[item]);
            // Advances on item rows alone; counting headings too would shift each later item by
            // one.
            ++item;
        }
        out.push_back(row);
    }
    return out;
}

} // namespace

SimFamily BalanceSheetFamily() {
    SimFamily f;
    f.kind = SimKinds::Taisyaku;
    f.title = QStringLiteral("貸借対照表シミュレーション");
    f.inputCaption = QStringLiteral("貸借対照表シミュレーション　－　増減金額の設定");
    f.resultCaption = QStringLiteral("貸借対照表シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("TaisyakuKekka");
    f.catalogue.prefix = QStringLiteral("SimT");
    f.catalogue.keyLetter = QLatin1Char('t');
    f.catalogue.iconKey = QStringLiteral("taisyaku");
    f.catalogue.opensHandedKey = true;
    // Variant 0 keeps the sum of the changes at zero, variant 1 discounts bills.
    f.catalogue.variants = 2;

    f.input.headings = {LoadResString(40200), LoadResString(40201), LoadResString(40202),
                        LoadResString(40203)};
    f.input.rows = taisyakuRows();
    f.input.labelWidth = 2550;
    // Enter walks every row: lower, upper, the next row's lower; it stays on the last upper.
    f.input.enterMove = SimLimitSheet::EnterWalk;
    // Gives the window access to the record itself: the address of Tani points into the state, so
    // the result is usable only while that state exists.
    f.core.limits = [](SimulationState& s) {
        TaisyakuSimSetData& set = s.TaisyakuSimSet;
        return SimLimits{set.Lower, set.Current, set.Upper, &set.Tani};
    };
    f.core.setBase = [](SimulationState& s, const ReviewModel& model) {
        SetTaisyakuSimBase(s.TaisyakuSimSet, model.work);
    };
    // The general sub-simulation and the sub-simulations 7, 9 and 10 have no automatic limits.
    f.input.autoAvailable = [](const SimChoice& choice) {
        return choice.position != 0 && choice.position != 7 && choice.position != 9 && choice.position != 10;
    };
    f.input.autoRange = [](SimulationState& s, const SimChoice& choice, const ReviewModel& model,
                           const AppOptionsData& options) {
        // SimRunDone is raised only when the limits were really set. A refusal leaves the flag as
        // it was and is passed on to the caller.
        const bool set = SetTaisyakuAutoRange(s.TaisyakuSimSet, choice.key, model.work, options);
        if (set)
            s.SimRunDone = true;
        return set;
    };
    f.input.start = [](SimulationState& s, const ReviewModel&, const SimChoice& choice) {
        return StartTaisyakuSimulation(s.TaisyakuSimSet, choice.variant);
    };
    f.core.run = [](const ReviewModel& model, SimulationState& s, const RunSettings& settings) {
        return RunTaisyakuSimulation(model, s, settings);
    };

    // The braces reject a narrowing conversion at compile time, so Count has to stay a type that
    // fits into 64 bits.
    f.core.count = [](const SimulationState& s) { return std::int64_t{s.TaisyakuSimSet.Count}; };
    f.core.score = [](const SimulationState& s, std::int64_t c) { return caseOf(s, c).Score; };
    f.core.curScore = [](const SimulationState& s) { return s.TaisyakuSimSet.CurScore; };
    f.core.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        s.TaisyakuSimCases[static_cast<std::size_t>(c)].Rank = rank;
    };
    f.records.setCurRank = [](SimulationState& s, std::int32_t rank) { s.TaisyakuSimSet.CurRank = rank; };
    f.columns.items = static_cast<int>(TaisyakuItems);
    f.columns.itemLabel = [](int item) { return TaisyakuRowLabel(item); };
    f.columns.itemCurrent = [](const SimulationState& s, int item) {
        return RecordAmount(s.TaisyakuSimSet.Current[static_cast<std::size_t>(item)]);
    };
    f.columns.itemDelta = [](const SimulationState& s, std::int64_t c, int item) {
        return RecordAmount(caseOf(s, c).Delta[static_cast<std::size_t>(item)]);
    };
    // Bill discounting moves cash and notes: their columns come first.
    f.columns.shownItems = [](const std::vector<bool>& flagged, int variant) {
        std::vector<int> items;
        if (variant == 1)
            items = {0, 1};
        for (std::size_t i = 0; i < flagged.size(); ++i) {
            const int item = static_cast<int>(i);
            // Items 0 and 1 already head the list in variant 1; without this test a flagged one
            // would appear twice.
            if (flagged[i] && !(variant == 1 && item <= 1))
                items.push_back(item);
        }
        return items;
    };
    // Takes the starting figures from ws.base, not from ws.work, so a case applied earlier in the
    // same workspace does not become the starting point of the next. The Y inputs are calculated
    // last because they have to follow the changed figures.
    f.pColumn.scoreApply = [](ScoreWorkspace& ws, const SimulationState& s, std::int64_t c, int) {
        ApplyTaisyakuFigures(ws.work.WorkSummary, ws.base.work.WorkSummary, TaisyakuDeltas(caseOf(s, c)));
        CalcCaseYInputs(ws);
    };
    f.pColumn.setP = [](SimulationState& s, std::int64_t c, std::int32_t p) {
        s.TaisyakuSimCases[static_cast<std::size_t>(c)].P = p;
    };
    f.core.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int) {
        // The summary is both source and target here, so its old state is copied first. The copy
        // is not put back: the model keeps the case's figures, and a second preview on the same
        // model would start from them.
        const SummaryFigures saved = model.work.WorkSummary;
        ApplyTaisyakuFigures(model.work.WorkSummary, saved, TaisyakuDeltas(caseOf(s, c)));
        CalcYInputs(model.context(), model.scores);
    };
    f.core.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice& choice) {
        // Copied by value because the call below also receives the state for writing; a reference
        // into TaisyakuSimCases would depend on that list staying untouched.
        const TaisyakuSimCaseData kept = caseOf(s, c);
        KeepTaisyakuCase(model, s, kept, choice.name);
    };
    return f;
}

} // namespace nv
