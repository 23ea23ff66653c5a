/*
 * Builds the description of the simulation that chooses which works count as completed, judged by
 * the taxes that result. Trades in priority order and the works are entered on pages;
 * KojiSelSimSet holds them, and each case stores a choice per work, a P per trade, changes of the
 * amounts and a tax change. The layout callback first refreshes the current P values and then
 * builds the columns for trades, taxes, works and amounts. A case stores P by place in the
 * priority list, while the current P values follow the shown trades, so the two indexes must not
 * be mixed.
 */
#include "simulation/models/families/works_amount_families.h"

#include "model/string_table.h"
#include "simulation/models/case_list.h"
#include "simulation/models/families/trade_result_columns.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"
#include "simulation/trade/trade_common.h"

#include <algorithm>

namespace nv {

namespace {

// A plain lookup by zero-based index; c must be below the number of stored cases.
const KojiSelSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    return state.KojiSelSimCases[static_cast<std::size_t>(c)];
}

// The taxes of the unchanged data: the current row of the result grid and of the printed report.
Decimal currentTaxOf(const ReviewModel& model) {
    // Used by the case list and by the tax column of the grid, so both show the same current
    // amount.
    return model.work.WorkSummary[siHojinZeito];
}

} // namespace

SimFamily KojiSelFamily() {
    SimFamily f;
    f.input.splitFrom = SimInputParts::SplitFrom::ToolBar;
    f.input.splitTopTwips = 800;
    f.kind = SimKinds::KojiSel;
    f.title = QStringLiteral("完成・未成工事選択シミュレーション");
    // The window's own caption until the first page change.
    f.inputCaption = QStringLiteral("未成・完成工事選択シミュレーション　－　業種優先順の設定");
    f.resultCaption = QStringLiteral("完成・未成工事選択シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("KojiSelKekka");
    // The priority list and the works grid are the pages' panel; no shared step, no automatic mode.
    UsePagesForLimits(f);
    // The grid has a tax column of its own; the case list keeps the current taxes for the report.
    f.tax.current = currentTaxOf;
    // New data since the works were entered clears them; the current values follow the data.
    f.core.setBase = [](SimulationState& s, const ReviewModel& model) {
        HonourKojiSelGyosyuReset(s);
        // Assigned after the reset, so the reset cannot wipe the fresh current values.
        s.KojiSelSimSet.Current = KojiSelCurrentValues(model.work);
    };
    f.input.start = [](SimulationState& s, const ReviewModel&, const SimChoice&) {
        const KojiSelStart start = StartKojiSelSimulation(s.KojiSelSimSet);
        // Repacks the simulation's own start result for the generic window, refusal text and
        // number of combinations included.
        return StartResult{start.ok, start.message, start.comboCount};
    };
    f.core.run = [](const ReviewModel& model, SimulationState& s, const RunSettings& settings) {
        return RunKojiSelSimulation(model, s, settings);
    };

    f.look.scoreFormula = QStringLiteral("評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ");
    f.look.notes = QStringLiteral("完成工事：○　未成工事：×\n"
                                  "※現在値以外の金額は、現在値からの増減を表しています。\n"
                                  "※P点については、点数そのものを表示しています。");

    f.core.count = [](const SimulationState& s) { return std::int64_t{s.KojiSelSimSet.Count}; };
    // The score is the tax change, not a P value: a case that saves 500 in taxes scores -500.
    f.core.score = [](const SimulationState& s, std::int64_t c) {
        return RecordAmount(caseOf(s, c).TaxDelta).toDouble();
    };
    // The unchanged data has by definition a tax change of zero, so the current score needs
    // nothing from the state.
    f.core.curScore = [](const SimulationState&) { return 0.0; };
    f.core.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        s.KojiSelSimCases[static_cast<std::size_t>(c)].Rank = static_cast<std::int16_t>(rank);
    };
    f.ownGrid.list = [](SimulationState& s, bool, std::int32_t& currentRank) {
        // Filled before Count and CurRank are read, because the call may change both. The filter
        // switch is left unused, as this family offers no filter.
        FillKojiSelList(s);
        currentRank = s.KojiSelSimSet.CurRank;
        // Bounded by the stored cases as well as by Count: a Count of 12 with 10 cases gives 10
        // rows, a negative one gives none. No row can then point past the list.
        std::vector<std::int64_t> rows(static_cast<std::size_t>(std::clamp<std::int64_t>(
            s.KojiSelSimSet.Count, 0, static_cast<std::int64_t>(s.KojiSelSimCases.size()))));
        // Row r is case r: the grid shows the cases in the order in which they are stored.
        for (std::size_t r = 0; r < rows.size(); ++r)
            rows[r] = static_cast<std::int64_t>(r);
        return rows;
    };
    f.ownGrid.layout = [](SimulationState& s, const ReviewModel& unchanged, const AppOptionsData& options) {
        KojiSelSimSetData& set = s.KojiSelSimSet;
        // Fills set.CurP, which the trade loop below copies into the columns; run later, the
        // current row would show old values.
        SetKojiSelCurrentP(unchanged, set);
        // Kept by the column functions, which read the cases at the time of drawing. The layout is
        // valid only as long as this state is.
        const SimulationState* state = &s;
        SimResultLayout layout;
        layout.columns.push_back(ResultColumn({QString()}, 750, LoadResString(41521),
                                              [](std::int64_t c) { return QString::number(c + 1); }));
        const std::vector<KojiSelTrade> priority = KojiSelPriority(set);
        const std::vector<std::size_t> shown = KojiSelShownPositions(set);
        // i counts the shown trades, shown[i] is the place in the priority list. With shown = {0,
        // 2}, the second column group takes its code from priority[2], its current P from CurP[1]
        // and its case P from P[2].
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const std::int16_t code = priority[shown[i]].code;
            const int slot = ConstructionSlotOfCode(code).value_or(-1);
            // Falls back to 0 if there are fewer current values than shown trades, instead of
            // reading past the end.
            const std::int16_t curP = i < set.CurP.size() ? set.CurP[i] : 0;
            // A case keeps P by the trade's position in the priority list; the slot only names the
            // trade's grades.
            const std::size_t position = shown[i];
            // The position is captured by value because the loop variable is gone when the grid
            // calls this. A position beyond the stored values yields 0.
            const auto caseP = [state, position](std::int64_t c) -> std::int16_t {
                const auto& p = caseOf(*state, c).P;
                return position < p.size() ? p[position] : std::int16_t{0};
            };
            SimResultColumn p = PColumn({TradeText(code) + QStringLiteral("\nＰ")}, 1400, curP, caseP);
            p.tradeHeading = true;
            layout.columns.push_back(std::move(p));
            if (options.RankView)
                layout.columns.push_back(
                    GradeColumn({QStringLiteral("格付")}, unchanged.ranks, slot, curP, caseP));
        }
        // The second heading line is chosen once, while the layout is built; a change of
        // RyuhoTaxOn shows up only after a new layout.
        layout.columns.push_back(ChangeColumn(
            {QStringLiteral("　　　税金　　　\n") +
             (s.RyuhoTaxOn ? QStringLiteral("(留保金課税あり)") : QStringLiteral("(留保金課税なし)"))},
            1550, PlainAmountText(currentTaxOf(unchanged)),
            [state](std::int64_t c) { return RecordAmount(caseOf(*state, c).TaxDelta); }));
        const std::size_t works =
            static_cast<std::size_t>(std::clamp<int>(set.WorkCount, 0, static_cast<int>(KojiSelWorks)));
        for (std::size_t j = 0; j < works; ++j) {
            // WorkIndex translates the j-th entered work into its fixed number w. A negative entry
            // becomes a very large value in the cast, so the single comparison below drops it
            // together with those that are too high.
            const auto w = static_cast<std::size_t>(set.WorkIndex[j]);
            if (w >= KojiSelWorks)
                continue;
            SimResultColumn work = ResultColumn(
                {LoadResString(41502 + static_cast<int>(w))}, 300, QString(), [state, w](std::int64_t c) {
                    // A choice of -1 selects one mark and any other value the other. The lookup
                    // uses w, not j, because Choice is ordered by the fixed work number.
                    return LoadResString(caseOf(*state, c).Choice[w] == -1 ? 41523 : 41522);
                });
            work.centred = options.RankView;
            layout.columns.push_back(work);
        }
        // The amounts close the grid: the current value is turned into text now, the changes are
        // read from each case later.
        for (std::size_t k = 0; k < KojiSelAmounts; ++k)
            layout.columns.push_back(ChangeColumn(
                {LoadResString(41512 + static_cast<int>(k))}, 1350,
                GroupedAmountText(RecordAmount(set.Current[k])),
                [state, k](std::int64_t c) { return RecordAmount(caseOf(*state, c).Delta[k]); }));
        layout.noSelection = QStringLiteral("有効なﾃﾞｰﾀが選択されていません。");
        return layout;
    };
    f.core.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int) {
        // Hands over the set too, since a case alone does not say which trades and works its
        // positions stand for.
        ApplyKojiSelCase(model, s.KojiSelSimSet, caseOf(s, c));
    };
    f.core.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice&) {
        // The copy stays valid even if keeping the case alters the list in the state.
        const KojiSelSimCaseData kept = caseOf(s, c);
        KeepKojiSelCase(model, s, kept);
    };
    return f;
}

} // namespace nv
