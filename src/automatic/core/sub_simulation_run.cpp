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

#include <QLocale>

#include <cmath>
#include <limits>
#include <span>

namespace nv {

namespace {

constexpr int SonekiFirstLabel = 41351; // the eleven profit-and-loss row labels of the string table
constexpr std::int32_t FixedCols = 3;   // rank, score change, P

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
                          const RankText& rankText) {
    OmakaseResultGrid grid;
    grid.resize(2 + count, FixedCols + static_cast<std::int32_t>(columns.size()));
    grid.fixedRows = 2;
    grid.fixedCols = 1;
    grid.setText(0, 0, QStringLiteral("順位"));
    grid.setText(0, 1, QStringLiteral("点数増減"));
    grid.setText(0, 2, QStringLiteral("P"));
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

OmakaseResultGrid taisyakuGrid(SimulationState& state) {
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
        [](const TaisyakuSimCaseData&, int rank) { return plainRank(rank); });
}

OmakaseResultGrid sonekiGrid(SimulationState& state, int variant) {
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
        });
}

OmakaseResultGrid syokyakuGrid(SimulationState& state) {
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
        [](const SyokyakuSimCaseData&, int rank) { return plainRank(rank); });
}

OmakaseResultGrid saimuGrid(SimulationState& state) {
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
        [](const SaimuSimCaseData&, int rank) { return plainRank(rank); });
}

void applyRowMask(std::span<Bool16> itemUsed, const std::vector<bool>& mask) {
    for (std::size_t j = 0; j < itemUsed.size(); ++j)
        itemUsed[j] = j < mask.size() && mask[j] ? True16 : False16;
}

template <class Case> void numberRanks(std::vector<Case>& cases, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
        cases[static_cast<std::size_t>(i)].Rank = static_cast<decltype(Case::Rank)>(i + 1);
}

} // namespace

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
    case SubSimFamily::Kojidaka:
        break;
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
        return std::nullopt;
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
        result.grid = taisyakuGrid(state);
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
        result.grid = sonekiGrid(state, settings.variant);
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
        result.grid = syokyakuGrid(state);
        break;
    }
    case SubSimFamily::Saimu: {
        SaimuSimSetData& set = state.SaimuSimSet;
        numberRanks(state.SaimuSimCases, set.Count);
        set.CurRank = unchangedRank(state.SaimuSimCases, set.Count, [](const SaimuSimCaseData& c) {
            return zeroChanges(c.Delta, SaimuItems);
        });
        result.curRank = set.CurRank;
        result.grid = saimuGrid(state);
        break;
    }
    case SubSimFamily::Kojidaka:
        break;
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
