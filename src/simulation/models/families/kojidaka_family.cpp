#include "simulation/models/families/works_amount_families.h"

#include "model/rank_tables.h"
#include "model/string_table.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/models/case_list.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"
#include "simulation/trade/trade_common.h"

#include <algorithm>
#include <memory>

namespace nv {

namespace {

const KojidakaSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    return state.KojidakaSimCases[static_cast<std::size_t>(c)];
}

Decimal amountOf(const Tagged& value) {
    return value.toDecimal().value_or(Decimal());
}

std::size_t tradeCount(const KojidakaSimSetData& set) {
    return static_cast<std::size_t>(std::clamp<int>(set.GyosyuCount, 0, static_cast<int>(KojidakaTrades)));
}

} // namespace

SimFamily KojidakaFamily() {
    SimFamily f;
    f.kind = SimKinds::Kojidaka;
    f.title = QStringLiteral("完成工事高シミュレーション");
    f.inputCaption = LoadResString(40150);
    f.resultCaption = QStringLiteral("完成工事高シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("KojidakaKekka");
    // The trades, the cost effect and a step per trade are the pages' panel; no shared step.
    f.hasLimits = false;
    f.limits = [](SimulationState&) {
        static Tagged noStep;
        return SimLimits{{}, {}, {}, &noStep};
    };
    // New data since the trades were chosen clears them; the cost ratios follow the data.
    f.setBase = [](SimulationState& s, const ReviewModel& model) {
        HonourKojidakaGyosyuReset(s);
        SetKojidakaCostRatio(s.KojidakaSimSet, model.work);
    };
    // The pages put the chosen trades into the record before the automatic limits are set.
    f.autoRange = [](SimulationState& s, const SimChoice&, const ReviewModel& model,
                     const AppOptionsData& options) {
        const KojidakaSimSetData& set = s.KojidakaSimSet;
        const std::vector<std::int16_t> codes(
            set.Gyosyu.begin(), set.Gyosyu.begin() + static_cast<std::ptrdiff_t>(tradeCount(set)));
        if (codes.empty())
            return false;
        SetKojidakaAutomatic(s, codes, model.work, options);
        return true;
    };
    f.start = [](SimulationState& s, const ReviewModel&, const SimChoice&) {
        const KojidakaStart start = StartKojidakaSimulation(s.KojidakaSimSet);
        return StartResult{start.ok, start.message, start.comboCount};
    };
    f.run = [](const ReviewModel& model, SimulationState& s, const RunSettings& settings) {
        return RunKojidakaSimulation(model, s, settings);
    };

    f.look.scoreFormula = QStringLiteral("評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ");
    f.look.notes = QStringLiteral("※現在値以外の金額は、現在値からの増減を表しています。\n"
                                  "※P点については、点数そのものを表示しています。");

    SimCaseAccess& a = f.cases;
    a.count = [](const SimulationState& s) { return std::int64_t{s.KojidakaSimSet.Count}; };
    a.score = [](const SimulationState& s, std::int64_t c) { return double(caseOf(s, c).P[0]); };
    a.curScore = [](const SimulationState& s) { return double(s.KojidakaSimSet.CurP[0]); };
    a.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        s.KojidakaSimCases[static_cast<std::size_t>(c)].Rank = static_cast<std::int16_t>(rank);
    };
    a.hasFilter = [](int) { return true; };
    a.profitUnchanged = [](const SimulationState& s, std::int64_t c) {
        return KojidakaCaseMarked(caseOf(s, c));
    };

    // The rows per printed page of the filtered report, known when the window lays out its grid.
    auto rowsPerPage = std::make_shared<int>(1);
    a.list = [rowsPerPage](SimulationState& s, bool filterOn, std::int32_t& currentRank) {
        const std::vector<std::int32_t> listed = FillKojidakaList(s, filterOn, *rowsPerPage);
        currentRank = s.KojidakaSimSet.CurRank;
        return std::vector<std::int64_t>(listed.begin(), listed.end());
    };
    a.layout = [rowsPerPage](SimulationState& s, const ReviewModel& unchanged,
                             const AppOptionsData& options) {
        *rowsPerPage = options.SimPrint[static_cast<std::size_t>(SimKinds::Kojidaka)].SimRow;
        KojidakaSimSetData& set = s.KojidakaSimSet;
        set.CurP = KojidakaCurrentP(unchanged, set);
        const SimulationState* state = &s;
        SimResultLayout layout;
        SimResultColumn rank;
        rank.headings = {LoadResString(41250), LoadResString(41252)};
        rank.current = [] { return LoadResString(41251); };
        rank.caseText = [state](std::int64_t c) {
            const QString k = QString::number(c + 1);
            return KojidakaCaseMarked(caseOf(*state, c)) ? QLatin1Char('*') + k : k;
        };
        layout.columns.push_back(rank);
        const RankTables* ranks = &unchanged.ranks;
        for (std::size_t t = 0; t < tradeCount(set); ++t) {
            const std::int16_t code = set.Gyosyu[t];
            const int slot = ConstructionSlotOfCode(code).value_or(-1);
            const QString current = PlainAmountText(amountOf(set.Current[t]));
            const std::int16_t curP = set.CurP[t];
            // The trade's text heads each column of its group, so that the grid merges them.
            const QString trade = TradeText(code);
            SimResultColumn delta;
            delta.headings = {trade, LoadResString(41253)};
            delta.width = 1500;
            delta.current = [current] { return current; };
            delta.caseText = [state, t](std::int64_t c) {
                return SignedAmountText(amountOf(caseOf(*state, c).Delta[t]));
            };
            layout.columns.push_back(delta);
            SimResultColumn p;
            p.headings = {trade, LoadResString(41254)};
            p.width = 650;
            p.current = [curP] { return QString::number(curP); };
            p.caseText = [state, t](std::int64_t c) { return QString::number(caseOf(*state, c).P[t]); };
            layout.columns.push_back(p);
            if (options.RankView) {
                SimResultColumn grade;
                grade.headings = {trade, QStringLiteral("格付")};
                grade.width = 600;
                grade.centred = true;
                grade.current = [] { return QString(); };
                grade.caseText = [state, t, ranks, slot](std::int64_t c) {
                    return slot < 0 ? QString() : GetRank(*ranks, slot, caseOf(*state, c).P[t]);
                };
                layout.columns.push_back(grade);
            }
            SimResultColumn own;
            own.headings = {trade, LoadResString(41255)};
            own.width = 840;
            own.current = [] { return QString(); };
            own.caseText = [state, t](std::int64_t c) {
                return QString::number(caseOf(*state, c).GyosyuRank[t]);
            };
            layout.columns.push_back(own);
        }
        layout.filterCaption =
            QStringLiteral("完成工事高合計が変わらない（総合順位の横に＊印が付いている）ものを抽出する");
        layout.noSelection = QStringLiteral("有効なデータが選択されていません。");
        return layout;
    };
    a.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int) {
        ApplyKojidakaCase(model, s.KojidakaSimSet, caseOf(s, c));
    };
    a.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice&) {
        const KojidakaSimCaseData kept = caseOf(s, c);
        KeepKojidakaCase(model, s, kept);
    };
    return f;
}

} // namespace nv
