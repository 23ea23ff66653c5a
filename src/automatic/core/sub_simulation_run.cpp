#include "automatic/core/sub_simulation_run.h"

#include "automatic/core/omakase_result_file.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "model/string_table.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/engine/simulation_bases.h"
#include "simulation/financial/balance_sheet/balance_sheet.h"
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"
#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/family_common.h"
#include "simulation/financial/profit_loss/profit_loss_simulation.h"
#include "simulation/models/case_list.h"
#include "simulation/models/families/families.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"
#include "simulation/trade/trade_common.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <span>

namespace nv {

namespace {

constexpr int SonekiFirstLabel = 41351; // the eleven profit-and-loss row labels of the string table

// "#,##0" of whole thousand yen.
QString grouped(const Decimal& value) {
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(value.truncated().toInt64()));
}

// "+#,##0;-#,##0;0"
QString signedGrouped(const Decimal& value) {
    const std::int64_t v = value.truncated().toInt64();
    if (v == 0)
        return QStringLiteral("0");
    return (v > 0 ? QStringLiteral("+") : QString()) +
           QLocale(QLocale::English).toString(static_cast<qlonglong>(v));
}

QString signedScore(double change) {
    const auto v = static_cast<long long>(std::llround(change));
    if (v == 0)
        return QStringLiteral("0");
    return (v > 0 ? QStringLiteral("+") : QString()) + QString::number(v);
}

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

// What a grid needs of a family beyond its cases: the item columns and their current values.
struct Column {
    QString heading;
    QString current;
};

// The two fixed rows and the case rows; `caseCells(i)` gives the item cells of case i.
template <class Case, class Cells, class RankText>
OmakaseResultGrid layGrid(const std::vector<Case>& cases, std::int32_t count, double curScore,
                          const std::vector<Column>& columns, const Cells& caseCells,
                          const RankText& rankText, bool rankView) {
    // Rank, score change, P and, with RankView, the bidding rank.
    const std::int32_t FixedCols = SubSimItemColumn(rankView);
    OmakaseResultGrid grid;
    grid.resize(2 + count, FixedCols + static_cast<std::int32_t>(columns.size()));
    grid.fixedRows = 2;
    grid.fixedCols = 1;
    grid.setText(0, 0, QStringLiteral("順位"));
    grid.setText(0, 1, QStringLiteral("点数増減"));
    grid.setText(0, 2, QStringLiteral("P"));
    if (rankView)
        grid.setText(0, 3, QStringLiteral("格付"));
    grid.setText(1, 0, QStringLiteral("現在値"));
    grid.setText(1, 1, QString::number(std::llround(curScore)));
    for (std::size_t j = 0; j < columns.size(); ++j) {
        grid.setText(0, FixedCols + static_cast<std::int32_t>(j), columns[j].heading);
        grid.setText(1, FixedCols + static_cast<std::int32_t>(j), columns[j].current);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const Case& c = cases[static_cast<std::size_t>(i)];
        const std::int32_t row = i + 2;
        grid.setText(row, 0, rankText(c, i + 1));
        grid.setText(row, 1, signedScore(c.Score - curScore));
        const QStringList cells = caseCells(c);
        for (qsizetype j = 0; j < cells.size(); ++j)
            grid.setText(row, FixedCols + static_cast<std::int32_t>(j), cells[j]);
    }
    return grid;
}

// The rank of the first case (in rank order) whose changes are all zero; 0 when none.
template <class Case, class AllZero>
std::int32_t unchangedRank(const std::vector<Case>& cases, std::int32_t count, const AllZero& allZero) {
    for (std::int32_t i = 0; i < count; ++i)
        if (allZero(cases[static_cast<std::size_t>(i)]))
            return i + 1;
    return 0;
}

template <std::size_t N> bool zeroChanges(const std::array<Tagged, N>& delta, std::size_t rows) {
    for (std::size_t j = 0; j < rows; ++j)
        if (!RecordAmount(delta[j]).isZero())
            return false;
    return true;
}

QString plainRank(int rank) {
    return QString::number(rank);
}

OmakaseResultGrid taisyakuGrid(SimulationState& state, bool rankView) {
    TaisyakuSimSetData& set = state.TaisyakuSimSet;
    std::vector<std::size_t> shown;
    std::vector<Column> columns;
    for (std::size_t j = 0; j < TaisyakuItems; ++j)
        if (set.ItemUsed[j] != False16) {
            shown.push_back(j);
            columns.push_back({TaisyakuRowLabel(static_cast<int>(j)), grouped(RecordAmount(set.Current[j]))});
        }
    return layGrid(
        state.TaisyakuSimCases, set.Count, set.CurScore, columns,
        [&](const TaisyakuSimCaseData& c) {
            QStringList cells;
            for (std::size_t j : shown)
                cells << signedGrouped(RecordAmount(c.Delta[j]));
            return cells;
        },
        [](const TaisyakuSimCaseData&, int rank) { return plainRank(rank); }, rankView);
}

OmakaseResultGrid sonekiGrid(SimulationState& state, int variant, bool rankView) {
    SonekiSimSetData& set = state.SonekiSimSet;
    std::vector<std::size_t> shown;
    std::vector<Column> columns;
    if (variant == 1)
        columns.push_back({QStringLiteral("税額増減"), QString()});
    for (std::size_t j = 0; j < SonekiItems; ++j)
        if (set.ItemUsed[j] != False16) {
            shown.push_back(j);
            columns.push_back({LoadResString(SonekiFirstLabel + static_cast<int>(j)),
                               grouped(RecordAmount(set.Current[j]))});
        }
    return layGrid(
        state.SonekiSimCases, set.Count, set.CurScore, columns,
        [&](const SonekiSimCaseData& c) {
            QStringList cells;
            if (variant == 1)
                cells << signedGrouped(RecordAmount(c.TaxDelta));
            for (std::size_t j : shown)
                cells << signedGrouped(RecordAmount(c.Delta[j]));
            return cells;
        },
        [variant](const SonekiSimCaseData& c, int rank) {
            // A cost change that moves neither the pre-tax profit nor the tax is starred.
            return (variant == 1 && c.ProfitChanged == False16 ? QStringLiteral("*") : QString()) +
                   plainRank(rank);
        },
        rankView);
}

OmakaseResultGrid syokyakuGrid(SimulationState& state, bool rankView) {
    SyokyakuSimSetData& set = state.SyokyakuSimSet;
    std::vector<Column> columns{{QStringLiteral("税額増減"), QString()}};
    for (std::size_t j = 0; j < SyokyakuItems; ++j)
        columns.push_back({SyokyakuRowLabel(static_cast<int>(j)), grouped(RecordAmount(set.Current[j]))});
    return layGrid(
        state.SyokyakuSimCases, set.Count, set.CurScore, columns,
        [](const SyokyakuSimCaseData& c) {
            QStringList cells{signedGrouped(RecordAmount(c.TaxDelta))};
            for (std::size_t j = 0; j < SyokyakuItems; ++j)
                cells << signedGrouped(RecordAmount(c.Delta[j]));
            return cells;
        },
        [](const SyokyakuSimCaseData&, int rank) { return plainRank(rank); }, rankView);
}

OmakaseResultGrid saimuGrid(SimulationState& state, bool rankView) {
    SaimuSimSetData& set = state.SaimuSimSet;
    std::vector<Column> columns{{QStringLiteral("税額増減"), QString()},
                                {QStringLiteral("債務免除益"), QString()}};
    for (std::size_t j = 0; j < SaimuItems; ++j)
        columns.push_back({SaimuDebtLabel(static_cast<int>(j)), grouped(RecordAmount(set.Current[j]))});
    return layGrid(
        state.SaimuSimCases, set.Count, set.CurScore, columns,
        [](const SaimuSimCaseData& c) {
            Decimal gain;
            for (std::size_t j = 0; j < SaimuItems; ++j)
                gain -= RecordAmount(c.Delta[j]);
            QStringList cells{signedGrouped(RecordAmount(c.TaxDelta)), signedGrouped(gain)};
            for (std::size_t j = 0; j < SaimuItems; ++j)
                cells << signedGrouped(RecordAmount(c.Delta[j]));
            return cells;
        },
        [](const SaimuSimCaseData&, int rank) { return plainRank(rank); }, rankView);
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

template <class Case> void numberRanks(std::vector<Case>& cases, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
        cases[static_cast<std::size_t>(i)].Rank = static_cast<decltype(Case::Rank)>(i + 1);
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
    column.current = list.currentP();
    column.rows.reserve(static_cast<std::size_t>(list.rowCount()));
    for (int r = 0; r < list.rowCount(); ++r)
        column.rows.push_back(list.p(r));
    return column;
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

std::optional<std::int32_t> CountSubSimCombinations(SimulationState& state, const QString& code) {
    const std::optional<SubSimCode> parsed = ParseSubSimCode(code);
    if (!parsed)
        return std::nullopt;
    switch (parsed->family) {
    case SubSimFamily::Taisyaku: {
        TaisyakuSimSetData& set = state.TaisyakuSimSet;
        resetWhenNoStep(set.Tani, set.Upper, set.Current, set.Lower);
        return fitting(StartTaisyakuSimulation(set, SubSimVariant(code)));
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

    switch (family) {
    case SubSimFamily::Taisyaku: {
        TaisyakuSimSetData& set = state.TaisyakuSimSet;
        applyRowMask(set.ItemUsed, SubSimRowMask(code));
        numberRanks(state.TaisyakuSimCases, set.Count);
        set.CurRank = unchangedRank(state.TaisyakuSimCases, set.Count, [](const TaisyakuSimCaseData& c) {
            return zeroChanges(c.Delta, TaisyakuItems);
        });
        result.curRank = set.CurRank;
        result.grid = taisyakuGrid(state, options.RankView);
        break;
    }
    case SubSimFamily::Soneki: {
        SonekiSimSetData& set = state.SonekiSimSet;
        applyRowMask(set.ItemUsed, SubSimRowMask(code));
        numberRanks(state.SonekiSimCases, set.Count);
        set.CurRank = static_cast<std::int16_t>(
            unchangedRank(state.SonekiSimCases, set.Count,
                          [](const SonekiSimCaseData& c) { return zeroChanges(c.Delta, SonekiItems); }));
        result.curRank = set.CurRank;
        result.grid = sonekiGrid(state, settings.variant, options.RankView);
        break;
    }
    case SubSimFamily::Syokyaku: {
        SyokyakuSimSetData& set = state.SyokyakuSimSet;
        numberRanks(state.SyokyakuSimCases, set.Count);
        set.CurRank = static_cast<std::int16_t>(
            unchangedRank(state.SyokyakuSimCases, set.Count, [](const SyokyakuSimCaseData& c) {
                return zeroChanges(c.Delta, SyokyakuCostRows);
            }));
        result.curRank = set.CurRank;
        result.grid = syokyakuGrid(state, options.RankView);
        break;
    }
    case SubSimFamily::Saimu: {
        SaimuSimSetData& set = state.SaimuSimSet;
        numberRanks(state.SaimuSimCases, set.Count);
        set.CurRank = unchangedRank(state.SaimuSimCases, set.Count, [](const SaimuSimCaseData& c) {
            return zeroChanges(c.Delta, SaimuItems);
        });
        result.curRank = set.CurRank;
        result.grid = saimuGrid(state, options.RankView);
        break;
    }
    case SubSimFamily::Kojidaka:
        result.grid = kojidakaGrid(model, state, options.RankView);
        result.curRank = state.KojidakaSimSet.CurRank;
        break;
    }
    if (result.grid && family != SubSimFamily::Kojidaka) {
        const std::vector<int> trades = AppliedTradeSlots(*model.data);
        const int trade = trades.empty() ? -1 : trades.front();
        WriteSubSimPColumn(*result.grid, ComputeSubSimPColumn(model, state, code, trade, settings.threads),
                           options.RankView ? &model.ranks : nullptr);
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
