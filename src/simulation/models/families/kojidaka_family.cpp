/*
 * Builds the description of the completed works simulation, where the chosen trades and their
 * limits are entered on pages and the result grid is laid out by the family itself. The trades
 * stand in KojidakaSimSet, and the cases hold a change, a P and a rank per trade at the same
 * positions. The layout callback works out the current P values and builds a column group per
 * trade; the list callback then supplies the rows. These two also share the number of rows per
 * page, so the layout has to run first for the list to get the right value.
 */
#include "simulation/models/families/works_amount_families.h"

#include "model/string_table.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/models/case_list.h"
#include "simulation/models/families/trade_result_columns.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"
#include "simulation/trade/trade_common.h"

#include <algorithm>
#include <memory>

namespace nv {

namespace {

// The caller answers for the index; it is used as it comes, counted from 0.
const KojidakaSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    return state.KojidakaSimCases[static_cast<std::size_t>(c)];
}

// Brings the stored count into the range 0 to KojidakaTrades, so that loops over the per-trade
// arrays stay inside them. A count of -1 gives 0, one that is too large gives the full number.
std::size_t tradeCount(const KojidakaSimSetData& set) {
    return static_cast<std::size_t>(std::clamp<int>(set.GyosyuCount, 0, static_cast<int>(KojidakaTrades)));
}

} // namespace

SimFamily KojidakaFamily() {
    SimFamily f;
    f.input.splitFrom = SimInputParts::SplitFrom::ToolBar;
    f.input.splitTopTwips = 900;
    f.input.splitBottomTwips = 900;
    f.kind = SimKinds::Kojidaka;
    f.title = QStringLiteral("完成工事高シミュレーション");
    f.inputCaption = LoadResString(40150);
    f.resultCaption = QStringLiteral("完成工事高シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("KojidakaKekka");
    // The trades, the cost effect and a step per trade are the pages' panel; no shared step.
    UsePagesForLimits(f);
    // New data since the trades were chosen clears them; the cost ratios follow the data.
    f.core.setBase = [](SimulationState& s, const ReviewModel& model) {
        // The reset comes first: the cost ratios are then set in a record that no longer holds
        // trades chosen for older data.
        HonourKojidakaGyosyuReset(s);
        SetKojidakaCostRatio(s.KojidakaSimSet, model.work);
    };
    // The pages put the chosen trades into the record before the automatic limits are set.
    f.input.autoRange = [](SimulationState& s, const SimChoice&, const ReviewModel& model,
                           const AppOptionsData& options) {
        const KojidakaSimSetData& set = s.KojidakaSimSet;
        // Copies the chosen codes out of the record, since the state that contains them is passed
        // for writing in the same call.
        const std::vector<std::int16_t> codes(
            set.Gyosyu.begin(), set.Gyosyu.begin() + static_cast<std::ptrdiff_t>(tradeCount(set)));
        // Without a chosen trade there is nothing to set limits for; false tells the window that
        // no automatic limits were made.
        if (codes.empty())
            return false;
        SetKojidakaAutomatic(s, codes, model.work, options);
        return true;
    };
    f.input.start = [](SimulationState& s, const ReviewModel&, const SimChoice&) {
        const KojidakaStart start = StartKojidakaSimulation(s.KojidakaSimSet);
        // Translates the simulation's own result type into the one the generic window knows, with
        // the number of combinations along with it.
        return StartResult{start.ok, start.message, start.comboCount};
    };
    f.core.run = [](const ReviewModel& model, SimulationState& s, const RunSettings& settings) {
        return RunKojidakaSimulation(model, s, settings);
    };
    // Every combination dropped: the warning, then the result window with its headings alone.
    f.progress.noCaseOpensResult = true;

    f.look.scoreFormula = QStringLiteral("評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ");
    f.look.notes = QStringLiteral("※現在値以外の金額は、現在値からの増減を表しています。\n"
                                  "※P点については、点数そのものを表示しています。");

    f.core.count = [](const SimulationState& s) { return std::int64_t{s.KojidakaSimSet.Count}; };
    // The P of the first chosen trade serves as the score, so the order of the trades matters.
    // curScore reads the same position, which keeps the two comparable.
    f.core.score = [](const SimulationState& s, std::int64_t c) { return double(caseOf(s, c).P[0]); };
    f.core.curScore = [](const SimulationState& s) { return double(s.KojidakaSimSet.CurP[0]); };
    f.core.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        // Stored in 16 bits, so a rank above 32767 would not keep its value.
        s.KojidakaSimCases[static_cast<std::size_t>(c)].Rank = static_cast<std::int16_t>(rank);
    };
    f.filter.shown = [](int) { return true; };
    // Uses the same test that puts the star beside the rank, so the filter picks exactly the
    // starred rows.
    f.filter.profitUnchanged = [](const SimulationState& s, std::int64_t c) {
        return KojidakaCaseMarked(caseOf(s, c));
    };

    // The rows per printed page of the filtered report, known when the window lays out its grid.
    auto rowsPerPage = std::make_shared<int>(1);
    // The page size is held through a shared pointer, because both callbacks need it and outlive
    // this function. Copies of the family share the same number; until a layout has run it is 1.
    f.ownGrid.list = [rowsPerPage](SimulationState& s, bool filterOn, std::int32_t& currentRank) {
        const std::vector<std::int32_t> listed = FillKojidakaList(s, filterOn, *rowsPerPage);
        // Read after the list is filled, as the call above gets the state for writing and may set
        // the rank.
        currentRank = s.KojidakaSimSet.CurRank;
        return std::vector<std::int64_t>(listed.begin(), listed.end());
    };
    f.ownGrid.layout = [rowsPerPage](SimulationState& s, const ReviewModel& unchanged,
                                     const AppOptionsData& options) {
        *rowsPerPage = options.SimPrint[static_cast<std::size_t>(SimKinds::Kojidaka)].SimRow;
        KojidakaSimSetData& set = s.KojidakaSimSet;
        // Has to come before the columns are built: each P column takes its current value from
        // set.CurP at that moment.
        set.CurP = KojidakaCurrentP(unchanged, set);
        // The column functions store this pointer and read the cases when a cell is asked for. The
        // state must therefore stay in place for as long as the layout is used.
        const SimulationState* state = &s;
        SimResultLayout layout;
        layout.columns.push_back(
            ResultColumn({LoadResString(41250), LoadResString(41252)}, KojidakaResultTwips::Rank,
                         LoadResString(41251), [state](std::int64_t c) {
                             // The number shown is the case index plus one, not the stored Rank:
                             // case 0 reads 1, or *1 when it is marked.
                             const QString k = QString::number(c + 1);
                             return KojidakaCaseMarked(caseOf(*state, c)) ? QLatin1Char('*') + k : k;
                         }));
        // Each trade adds three columns, or four with the grades. Two trades with grades give 1 +
        // 2 * 4 = 9 columns, without them 7.
        for (std::size_t t = 0; t < tradeCount(set); ++t) {
            const std::int16_t code = set.Gyosyu[t];
            // The trade's text heads each column of its group, so that the grid merges them.
            const QString trade = TradeText(code);
            // Sets the heading flag in one place, so no column of a trade's group can miss it and
            // break the merged heading.
            const auto add = [&layout](SimResultColumn column) {
                column.tradeHeading = true;
                layout.columns.push_back(std::move(column));
            };
            add(ChangeColumn({trade, LoadResString(41253)}, KojidakaResultTwips::Change,
                             PlainAmountText(RecordAmount(set.Current[t])), [state, t](std::int64_t c) {
                                 return RecordAmount(caseOf(*state, c).Delta[t]);
                             }));
            // Shared by the P column and the grade column, so that the grade is always derived
            // from the P shown beside it.
            const auto caseP = [state, t](std::int64_t c) { return caseOf(*state, c).P[t]; };
            add(PColumn({trade, LoadResString(41254)}, KojidakaResultTwips::P, set.CurP[t], caseP));
            if (options.RankView) {
                // A code without a construction slot passes -1 instead of failing. No current P is
                // handed over here, so the current row gets none to grade.
                SimResultColumn grade =
                    GradeColumn({trade, QStringLiteral("格付")}, unchanged.ranks,
                                ConstructionSlotOfCode(code).value_or(-1), std::nullopt, caseP);
                grade.width = KojidakaResultTwips::Grade;
                add(std::move(grade));
            }
            add(ResultColumn(
                {trade, LoadResString(41255)}, KojidakaResultTwips::TradeRank, QString(),
                [state, t](std::int64_t c) { return QString::number(caseOf(*state, c).GyosyuRank[t]); }));
        }
        layout.filterCaption =
            QStringLiteral("完成工事高合計が変わらない（総合順位の横に＊印が付いている）ものを抽出する");
        layout.noSelection = QStringLiteral("有効なデータが選択されていません。");
        return layout;
    };
    f.core.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int) {
        // The set goes along with the case because the case stores its values by position; which
        // trade stands at a position is known only from the set.
        ApplyKojidakaCase(model, s.KojidakaSimSet, caseOf(s, c));
    };
    f.core.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice&) {
        // Taken by value, as the state holding the list is passed on for writing.
        const KojidakaSimCaseData kept = caseOf(s, c);
        KeepKojidakaCase(model, s, kept);
    };
    return f;
}

} // namespace nv
