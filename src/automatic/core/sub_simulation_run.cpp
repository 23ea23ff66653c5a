#include "automatic/core/sub_simulation_run.h"

#include "automatic/core/omakase_result_file.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "model/string_table.h"
#include "model/tax_calc.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/engine/simulation_bases.h"
#include "simulation/financial/balance_sheet/balance_sheet.h"
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"
#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/family_common.h"
#include "simulation/financial/profit_loss/profit_loss_simulation.h"
#include "simulation/models/case_list.h"
#include "simulation/models/families/families.h"
#include "simulation/models/families/works_amount_families.h"
#include "simulation/models/result_grid_look.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"
#include "simulation/trade/trade_common.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <span>

namespace nv {

namespace {

// Rows back to their current values: a step of 0 or less walks nothing.
template <std::size_t N>
void resetWhenNoStep(const Tagged& step, std::array<Tagged, N>& upper, const std::array<Tagged, N>& current,
                     std::array<Tagged, N>& lower) {
    if (RecordAmount(step).sign() > 0)
        return;
    upper = current;
    lower = current;
}

std::optional<std::int32_t> fitting(const StartResult& start) {
    if (!start.ok || start.comboCount < 1 || start.comboCount > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(start.comboCount);
}

// The result grid of a financial code as its single simulation's result window lays it out (the
// family's look): the headings, the unchanged data's row (its score, taxes and current figures)
// and a row per listed case; the P column is written afterwards.
OmakaseResultGrid financialGrid(const SimCaseList& list, bool retainedTax, bool rankView) {
    const ResultGridLook look = ListedResultLook(list, rankView, retainedTax);
    OmakaseResultGrid grid;
    grid.resize(2 + list.rowCount(), static_cast<std::int32_t>(look.columns.size()));
    grid.fixedRows = 2;
    grid.fixedCols = 1;
    for (std::int32_t col = 0; col < grid.cols; ++col) {
        const ResultColumnLook& column = look.columns[static_cast<std::size_t>(col)];
        grid.setText(0, col, column.headings.value(0));
        const auto fill = [&](const QString& current, const auto& caseText) {
            grid.setText(1, col, current);
            for (int r = 0; r < list.rowCount(); ++r)
                grid.setText(r + 2, col, caseText(r));
        };
        switch (column.role) {
        case ResultColumnRole::Rank:
            fill(LoadResString(41363), [&](int r) { return list.rankText(r); });
            break;
        case ResultColumnRole::Score:
            fill(list.currentScoreText(), [&](int r) { return list.scoreText(r); });
            break;
        case ResultColumnRole::Tax:
            fill(list.currentTaxText(), [&](int r) { return list.taxText(r); });
            break;
        case ResultColumnRole::Item:
            fill(list.currentItemText(column.item), [&](int r) { return list.itemText(r, column.item); });
            break;
        case ResultColumnRole::P:     // written with the trade (WriteSubSimPColumn)
        case ResultColumnRole::Grade: // the same
        case ResultColumnRole::Own:
            break;
        }
    }
    return grid;
}

// The P column a list worked out.
SubSimPColumn pColumnOf(const SimCaseList& list) {
    SubSimPColumn column;
    column.trade = list.trade();
    column.current = list.currentP();
    column.rows.reserve(static_cast<std::size_t>(list.rowCount()));
    for (int r = 0; r < list.rowCount(); ++r)
        column.rows.push_back(list.p(r));
    return column;
}

void applyRowMask(std::span<Bool16> itemUsed, const std::vector<bool>& mask) {
    for (std::size_t j = 0; j < itemUsed.size(); ++j)
        itemUsed[j] = j < mask.size() && mask[j] ? True16 : False16;
}

// The family that lists a financial code's cases, described once for every run.
const SimFamily* familyOf(SubSimFamily family) {
    static const SimFamily taisyaku = BalanceSheetFamily();
    static const SimFamily soneki = ProfitLossFamily();
    static const SimFamily syokyaku = DepreciationFamily();
    static const SimFamily saimu = DebtForgivenessFamily();
    switch (family) {
    case SubSimFamily::Taisyaku:
        return &taisyaku;
    case SubSimFamily::Soneki:
        return &soneki;
    case SubSimFamily::Syokyaku:
        return &syokyaku;
    case SubSimFamily::Saimu:
        return &saimu;
    case SubSimFamily::Kojidaka:
        break;
    }
    return nullptr;
}

// The completed-amount grid: trade names, current amounts and sub-headings in three fixed rows,
// then one row per case with its overall rank and, per chosen trade, the change, P, the bidding
// rank (with RankView) and the rank within the trade.
OmakaseResultGrid kojidakaGrid(const ReviewModel& model, SimulationState& state, bool rankView) {
    KojidakaSimSetData& set = state.KojidakaSimSet;
    const std::vector<std::int32_t> listed = FillKojidakaList(state, false, 1);
    const int trades = std::clamp<int>(set.GyosyuCount, 0, KojidakaTrades);
    const int group = rankView ? 4 : 3;
    set.CurP = KojidakaCurrentP(model, set);
    OmakaseResultGrid grid;
    grid.resize(3 + static_cast<std::int32_t>(listed.size()), 1 + group * trades);
    grid.fixedRows = 3;
    grid.fixedCols = 1;
    // The columns as wide as in the simulation's own result window.
    grid.colWidths[0] = KojidakaResultTwips::Rank;
    grid.setText(0, 0, LoadResString(41250));
    grid.setText(1, 0, LoadResString(41251));
    grid.setText(2, 0, LoadResString(41252));
    for (int t = 0; t < trades; ++t) {
        const auto ut = static_cast<std::size_t>(t);
        const int b = 1 + group * t;
        grid.setText(0, b, TradeText(set.Gyosyu[ut]));
        grid.setText(1, b, PlainAmountText(RecordAmount(set.Current[ut])));
        grid.setText(1, b + 1, QString::number(set.CurP[ut]));
        grid.setText(2, b, LoadResString(41253));
        grid.setText(2, b + 1, LoadResString(41254));
        if (rankView)
            grid.setText(2, b + 2, QStringLiteral("格付"));
        grid.setText(2, b + group - 1, LoadResString(41255));
        grid.colWidths[static_cast<std::size_t>(b)] = KojidakaResultTwips::Change;
        grid.colWidths[static_cast<std::size_t>(b + 1)] = KojidakaResultTwips::P;
        if (rankView)
            grid.colWidths[static_cast<std::size_t>(b + 2)] = KojidakaResultTwips::Grade;
        grid.colWidths[static_cast<std::size_t>(b + group - 1)] = KojidakaResultTwips::TradeRank;
    }
    for (std::size_t r = 0; r < listed.size(); ++r) {
        const KojidakaSimCaseData& c = state.KojidakaSimCases[static_cast<std::size_t>(listed[r])];
        const auto row = static_cast<std::int32_t>(3 + r);
        grid.setText(row, 0,
                     (KojidakaCaseMarked(c) ? QStringLiteral("*") : QString()) + QString::number(c.Rank));
        for (int t = 0; t < trades; ++t) {
            const auto ut = static_cast<std::size_t>(t);
            const int b = 1 + group * t;
            grid.setText(row, b, SignedAmountText(RecordAmount(c.Delta[ut])));
            grid.setText(row, b + 1, QString::number(c.P[ut]));
            if (rankView)
                grid.setText(
                    row, b + 2,
                    GetRank(model.ranks, ConstructionSlotOfCode(set.Gyosyu[ut]).value_or(-1), c.P[ut]));
            grid.setText(row, b + group - 1, QString::number(c.GyosyuRank[ut]));
        }
    }
    return grid;
}

} // namespace

std::int32_t SubSimItemColumn(bool rankView) {
    return rankView ? 4 : 3;
}

std::vector<int> AppliedTradeSlots(const CompanyData& company) {
    std::vector<int> tradeSlots;
    if (static_cast<std::size_t>(company.CurPeriod) >= company.ShinsaRecord.size())
        return tradeSlots;
    const auto& applied = company.ShinsaRecord[static_cast<std::size_t>(company.CurPeriod)].Base.AppliedTrade;
    for (std::size_t slot = 0; slot < applied.size(); ++slot)
        if (applied[slot] != 0)
            tradeSlots.push_back(static_cast<int>(slot));
    return tradeSlots;
}

SubSimPColumn ComputeSubSimPColumn(const ReviewModel& model, const SimulationState& codeState,
                                   const QString& code, int trade, int threads) {
    SubSimPColumn column;
    column.trade = trade;
    const std::optional<SubSimCode> parsed = ParseSubSimCode(code);
    const SimFamily* family = parsed ? familyOf(parsed->family) : nullptr;
    if (family == nullptr || trade < 0)
        return column;
    // The list ranks its cases and may store what it finds into the state: it works on a copy,
    // so that the code's own cases stay as the run left them.
    SimulationState state = codeState;
    SimCaseList list(*family, state, SubSimVariant(code), model);
    list.fill(false);
    list.fillP(trade, threads);
    return pColumnOf(list);
}

void WriteSubSimPColumn(OmakaseResultGrid& grid, const SubSimPColumn& column, const RankTables* ranks) {
    const auto rank = [&](std::int32_t row, const std::optional<int>& p) {
        if (ranks != nullptr && grid.cols > 3)
            grid.setText(row, 3, p ? GetRank(*ranks, column.trade, *p) : QString());
    };
    grid.setText(1, 2, column.current ? QString::number(*column.current) : QString());
    rank(1, column.current);
    // A P that cannot be worked out repeats the row above, as the window has always shown it.
    std::optional<int> previous = column.current;
    for (std::int32_t row = 2; row < grid.rows; ++row) {
        const auto i = static_cast<std::size_t>(row - 2);
        const std::optional<int> p = i < column.rows.size() && column.rows[i] ? column.rows[i] : previous;
        grid.setText(row, 2, p ? QString::number(*p) : QString());
        rank(row, p);
        previous = p;
    }
}

ResultGridLook SubSimResultLook(const ReviewModel& model, const SimulationState& codeState,
                                const QString& code, const AppOptionsData& options) {
    const std::optional<SubSimCode> parsed = ParseSubSimCode(code);
    if (!parsed)
        return {};
    if (parsed->family == SubSimFamily::Kojidaka) {
        // The family lays out its own grid from the trades the run chose: a copy of the run's
        // settings alone, which the layout may write, not of its ten thousand cases.
        const SimFamily kojidaka = KojidakaFamily();
        SimulationState state;
        state.settings() = codeState.settings();
        return OwnResultLook(kojidaka.ownGrid.layout(state, model, options));
    }
    const SimFamily* family = familyOf(parsed->family);
    if (family == nullptr)
        return {};
    // The list is only asked for its columns: it lists nothing and writes nothing.
    SimCaseList list(*family, SimulationAccess(codeState, [](const SimulationChange&) {}),
                     SubSimVariant(code), model);
    if (parsed->family == SubSimFamily::Taisyaku || parsed->family == SubSimFamily::Soneki)
        list.setShownItems(SubSimRowMask(code));
    return ListedResultLook(list, options.RankView, IsRyuhoKazei(model.ZeigakuSheet) != 0);
}

std::optional<std::int32_t> CountSubSimCombinations(SimulationState& state, const QString& code) {
    const std::optional<SubSimCode> parsed = ParseSubSimCode(code);
    if (!parsed)
        return std::nullopt;
    switch (parsed->family) {
    case SubSimFamily::Taisyaku: {
        // An unattended run has no start checks: bill discounting runs also where the discounted
        // notes exceed the cash, and keeps the cases its rule admits.
        TaisyakuSimSetData& set = state.TaisyakuSimSet;
        resetWhenNoStep(set.Tani, set.Upper, set.Current, set.Lower);
        return fitting(CountForStart(GridFor(set.Lower, set.Upper, set.Current, set.Tani)));
    }
    case SubSimFamily::Soneki: {
        SonekiSimSetData& set = state.SonekiSimSet;
        resetWhenNoStep(set.Tani, set.Upper, set.Current, set.Lower);
        if (RecordAmount(set.Tani).sign() <= 0)
            return 1;
        return fitting(CountForStart(GridFor(set.Lower, set.Upper, set.Current, set.Tani)));
    }
    case SubSimFamily::Syokyaku: {
        SyokyakuSimSetData& set = state.SyokyakuSimSet;
        resetWhenNoStep(set.Tani, set.Upper, set.Current, set.Lower);
        return fitting(StartSyokyakuSimulation(set));
    }
    case SubSimFamily::Saimu: {
        SaimuSimSetData& set = state.SaimuSimSet;
        resetWhenNoStep(set.Tani, set.Upper, set.Current, set.Lower);
        return fitting(StartSaimuSimulation(set));
    }
    case SubSimFamily::Kojidaka: {
        // Only the chosen trades with a positive step count; with none the count is 1.
        if (state.KojidakaSimSet.GyosyuCount < 1)
            return 1;
        const KojidakaStart start = StartKojidakaSimulation(state.KojidakaSimSet);
        if (!start.ok || start.comboCount > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(std::max<std::int64_t>(start.comboCount, 1));
    }
    }
    return std::nullopt;
}

std::optional<std::int32_t> PrepareSubSimulation(const ReviewModel& model, SimulationState& state,
                                                 const QString& code, const AppOptionsData& options) {
    const std::optional<SubSimCode> parsed = ParseSubSimCode(code);
    if (!parsed)
        return std::nullopt;
    switch (parsed->family) {
    case SubSimFamily::Taisyaku:
        SetTaisyakuSimBase(state.TaisyakuSimSet, model.work);
        SetTaisyakuAutoRange(state.TaisyakuSimSet, code, model.work, options);
        break;
    case SubSimFamily::Soneki:
        SetSonekiSimBase(state.SonekiSimSet, model.work);
        SetSonekiAutoRange(state, code, model.work, options);
        break;
    case SubSimFamily::Syokyaku:
        SetSyokyakuSimBase(state.SyokyakuSimSet, model.work);
        SetSyokyakuAutoRange(state, options);
        break;
    case SubSimFamily::Saimu:
        SetSaimuSimBase(state.SaimuSimSet, model.work);
        SetSaimuAutoRange(state, options);
        break;
    case SubSimFamily::Kojidaka:
        // The trades were chosen before (the trade chooser); a run without them has nothing to do.
        if (state.KojidakaSimSet.GyosyuCount < 1)
            return std::nullopt;
        state.KojidakaSimSet.RatioMode = 0;
        SetKojidakaCostRatio(state.KojidakaSimSet, model.work);
        SetKojidakaAutoRange(state, model.work, options);
        break;
    }
    const std::optional<std::int32_t> count = CountSubSimCombinations(state, code);
    if (count)
        state.SimComboCount = *count;
    return count;
}

SubSimRunResult RunSubSimulation(const ReviewModel& model, SimulationState& state, const QString& code,
                                 const AppOptionsData& options, RunSettings settings) {
    SubSimRunResult result;
    if (!PrepareSubSimulation(model, state, code, options))
        return result;
    const SubSimFamily family = ParseSubSimCode(code)->family;
    settings.variant = SubSimVariant(code);
    settings.automaticMode = true;
    const bool wasRunning = state.OmakaseRunning;
    state.OmakaseRunning = true;
    state.SimCancel = false;
    RunVerdict verdict = RunVerdict::NoCase;
    switch (family) {
    case SubSimFamily::Taisyaku:
        verdict = RunTaisyakuSimulation(model, state, settings);
        break;
    case SubSimFamily::Soneki: {
        ScoreBase base = MakeScoreBase(model);
        PrepareBase(base, true, true);
        verdict = RunSonekiSimulation(state, base, settings);
        break;
    }
    case SubSimFamily::Syokyaku:
        verdict = RunSyokyakuSimulation(model, state, settings);
        break;
    case SubSimFamily::Saimu:
        verdict = RunSaimuSimulation(model, state, settings);
        break;
    case SubSimFamily::Kojidaka:
        verdict = RunKojidakaSimulation(model, state, settings);
        // A walk that keeps no case still gives its grid, without case rows.
        if (verdict == RunVerdict::NoCase) {
            state.KojidakaSimSet.Count = 0;
            verdict = RunVerdict::Shown;
        }
        break;
    }
    state.OmakaseRunning = wasRunning;
    if (verdict != RunVerdict::Shown || state.SimCancel)
        return result;

    if (family == SubSimFamily::Kojidaka) {
        result.grid = kojidakaGrid(model, state, options.RankView);
        result.curRank = state.KojidakaSimSet.CurRank;
    } else {
        // The balance-sheet and profit-and-loss codes show the rows of their mask.
        const std::vector<bool> mask = SubSimRowMask(code);
        if (family == SubSimFamily::Taisyaku)
            applyRowMask(state.TaisyakuSimSet.ItemUsed, mask);
        else if (family == SubSimFamily::Soneki)
            applyRowMask(state.SonekiSimSet.ItemUsed, mask);
        // The list ranks the cases and finds the unchanged data among them (CurRank).
        SimCaseList list(*familyOf(family), state, settings.variant, model);
        if (family == SubSimFamily::Taisyaku || family == SubSimFamily::Soneki)
            list.setShownItems(mask);
        list.fill(false);
        const std::vector<int> trades = AppliedTradeSlots(*model.data);
        list.fillP(trades.empty() ? -1 : trades.front(), settings.threads);
        result.curRank = list.currentRank();
        result.grid = financialGrid(list, IsRyuhoKazei(model.ZeigakuSheet) != 0, options.RankView);
        WriteSubSimPColumn(*result.grid, pColumnOf(list), options.RankView ? &model.ranks : nullptr);
    }
    result.ran = result.grid.has_value();
    return result;
}

bool RunAndSaveSubSimulation(const ReviewModel& model, SimulationState& state, const QString& code,
                             const AppOptionsData& options, const RunSettings& settings,
                             const QString& folder) {
    const SubSimRunResult result = RunSubSimulation(model, state, code, options, settings);
    return result.ran && SaveOmakaseResultFile(code, *result.grid, folder);
}

} // namespace nv
