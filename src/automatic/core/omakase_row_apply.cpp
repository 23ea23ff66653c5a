#include "automatic/core/omakase_row_apply.h"

#include "automatic/core/sub_simulation_catalogue.h"
#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/score_engine.h"
#include "model/tax_calc.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"

#include <array>

namespace nv {

namespace {

using Summary = std::array<Decimal, SummaryItemCount>;

Decimal record(const Tagged& value) {
    return NumDec(value);
}

// The cash and unpaid-tax rule: a cash shortfall becomes a payable, an overpaid tax becomes an
// other current asset.  Returns the asset change a and the liability change b.
struct Moves {
    Decimal assets;
    Decimal liabilities;
};

Moves unpaidTaxStep(Summary& w, const Summary& b, const Decimal& tax, Moves m) {
    w[16] = b[16] + tax;
    if (w[16] < Decimal()) {
        m.liabilities -= b[16];
        m.assets += -w[16];
        w[5] = b[5] - w[16];
        w[16] = Decimal();
    } else {
        m.liabilities += tax;
    }
    return m;
}

Moves cashAndTaxRule(Summary& w, const Summary& b, const Decimal& profit, const Decimal& tax) {
    Moves m;
    w[1] = b[1] + profit;
    w[14] = b[14];
    if (w[1] < Decimal()) {
        const Decimal shortfall = -w[1];
        w[14] = b[14] + shortfall;
        w[1] = Decimal();
        m.assets = -b[1];
        m.liabilities = shortfall;
    } else {
        m.assets = profit;
    }
    return unpaidTaxStep(w, b, tax, m);
}

// The tax change x and the profit after tax `net` on the profit-and-loss items below the pre-tax
// profit and on the capital items that carry it.
void bookProfitAfterTax(Summary& w, const Summary& b, const Decimal& x, const Decimal& net) {
    w[58] = b[58] + x;
    for (std::size_t item : {60, 61, 63, 65, 69})
        w[item] = b[item] + net;
}

// The cash and tax moves on the asset and liability totals, and the profit after tax `net` on the
// equity totals.
void bookMoves(Summary& w, const Summary& b, const Moves& m, const Decimal& net) {
    w[0] = b[0] + m.assets;
    w[11] = b[11] + m.assets;
    w[12] = b[12] + m.liabilities;
    w[24] = b[24] + m.liabilities;
    for (std::size_t item : {32, 30, 33})
        w[item] = b[item] + net;
    w[34] = b[34] + net + m.liabilities;
}

// The case a row of a family's result stands for; nullptr outside the set or its cases.
template <typename Set, typename Case>
const Case* caseAt(const Set& set, const std::vector<Case>& cases, std::int32_t caseIndex) {
    if (caseIndex < 0 || caseIndex >= set.Count || static_cast<std::size_t>(caseIndex) >= cases.size())
        return nullptr;
    return &cases[static_cast<std::size_t>(caseIndex)];
}

void rebuildY(ReviewModel& model) {
    CalcYInputs(model.context(), model.scores);
}

// Books case `caseIndex` of a family's result with `book` (the working figures w, b as they were
// before), then the Y inputs; a row outside the set or its cases books nothing.
template <typename Set, typename Case, typename Book>
void bookCase(ReviewModel& model, const Set& set, const std::vector<Case>& cases, std::int32_t caseIndex,
              const Book& book) {
    const Case* c = caseAt(set, cases, caseIndex);
    if (c == nullptr)
        return;
    Summary& w = model.work.WorkSummary;
    const Summary b = w;
    bestEffort([&] { book(*c, w, b); });
    rebuildY(model);
}

// The grid's item values of a row through a mask: position j reads the k-th shown column, where k
// counts the flagged positions before j; unflagged positions are 0.
std::vector<Decimal> maskedRow(const OmakaseResultGrid& grid, std::int32_t caseIndex,
                               const std::vector<bool>& mask, std::int32_t firstColumn, std::size_t size) {
    std::vector<Decimal> d(size);
    std::int32_t k = 0;
    for (std::size_t j = 0; j < size; ++j) {
        if (j < mask.size() && mask[j])
            d[j] = GridCellAmount(grid, caseIndex + 2, firstColumn + k++);
    }
    return d;
}

} // namespace

Decimal GridCellAmount(const OmakaseResultGrid& grid, std::int32_t row, std::int32_t col) {
    return ParseNumberText(grid.text(row, col)).value_or(Decimal());
}

std::optional<std::int32_t> OmakaseCaseOfRow(const OmakaseResultGrid& grid, std::int32_t row) {
    if (row < grid.fixedRows || row >= grid.rows || grid.text(row, 1).isEmpty())
        return std::nullopt;
    QString rank = grid.text(row, 0);
    if (rank.startsWith(QLatin1Char('*')))
        rank.remove(0, 1);
    bool ok = false;
    const int value = rank.toInt(&ok);
    if (!ok || value < 1)
        return std::nullopt;
    return value - 1;
}

void ApplyTaisyakuRow(ReviewModel& model, const OmakaseResultGrid& grid, std::int32_t caseIndex,
                      const std::vector<bool>& mask, bool rankView) {
    if (caseIndex < 0 || caseIndex + 2 >= grid.rows)
        return;
    Summary& w = model.work.WorkSummary;
    const Summary b = w;
    const std::vector<Decimal> d = maskedRow(grid, caseIndex, mask, SubSimItemColumn(rankView), 21);
    const auto sum = [&](std::size_t from, std::size_t to) {
        Decimal s;
        for (std::size_t j = from; j <= to; ++j)
            s += d[j];
        return s;
    };
    bestEffort([&] {
        for (std::size_t j = 0; j < 5; ++j)
            w[1 + j] = b[1 + j] + d[j];
        w[0] = b[0] + sum(0, 4);
        w[7] = b[7] + d[5];
        w[9] = b[9] + d[6];
        w[11] = b[11] + sum(0, 6);
        w[13] = b[13] + d[7];
        w[14] = b[14] + d[8];
        w[15] = b[15] + d[9];
        w[17] = b[17] + d[10];
        w[19] = b[19] + d[11];
        w[12] = b[12] + sum(7, 11);
        w[21] = b[21] + d[12];
        w[23] = b[23] + d[13];
        w[20] = b[20] + d[12] + d[13];
        w[24] = b[24] + sum(7, 13);
        w[25] = b[25] + d[14];
        w[28] = b[28] + d[15];
        w[29] = b[29] + d[16];
        w[27] = b[27] + d[15] + d[16];
        w[75] = b[75] + d[17];
        w[31] = b[31] + d[18];
        w[32] = b[32] + d[19];
        w[30] = b[30] + sum(17, 19);
        w[33] = b[33] + sum(14, 19);
        w[34] = b[34] + sum(7, 19);
        w[35] = b[35] + d[20];
        for (std::size_t item : {79, 61, 63, 69})
            w[item] = b[item] + d[19];
    });
    rebuildY(model);
}

void ApplySonekiRow(ReviewModel& model, const OmakaseResultGrid& grid, std::int32_t caseIndex, int variant,
                    const std::vector<bool>& mask, bool rankView, const std::optional<Decimal>& taxChange) {
    if (caseIndex < 0 || caseIndex + 2 >= grid.rows)
        return;
    Summary& w = model.work.WorkSummary;
    const Summary b = w;
    const std::int32_t taxColumn = SubSimItemColumn(rankView);
    const std::int32_t first = taxColumn + (variant == 1 ? 1 : 0);
    const std::vector<Decimal> d = maskedRow(grid, caseIndex, mask, first, 11);
    const Decimal g1 = d[0] + d[1] - d[2] - d[3];
    const Decimal g2 = g1 - d[4] + d[5] + d[6] - d[7] - d[8];
    const Decimal g3 = g2 + d[9] - d[10];
    bestEffort([&] {
        w[37] = b[37] + d[0];
        w[38] = b[38] + d[1];
        w[36] = b[36] + d[0] + d[1];
        w[41] = b[41] + d[2];
        w[42] = b[42] + d[3];
        w[40] = b[40] + d[2] + d[3];
        w[39] = b[39] + d[2] + d[3];
        w[45] = b[45] + g1;
        w[46] = b[46] + d[4];
        w[47] = b[47] + g1 - d[4];
        w[49] = b[49] + d[5];
        w[50] = b[50] + d[6];
        w[48] = b[48] + d[5] + d[6];
        w[52] = b[52] + d[7];
        w[53] = b[53] + d[8];
        w[51] = b[51] + d[7] + d[8];
        w[54] = b[54] + g2;
        w[55] = b[55] + d[9];
        w[56] = b[56] + d[10];
        w[57] = b[57] + g3;
    });
    if (variant != 1) {
        // The transfers leave the pre-tax profit as it was: the balance sheet and the taxes too.
        rebuildY(model);
        return;
    }
    bestEffort([&] {
        // The tax change the case was listed with (the second pass, on the income table the kept
        // case would have), so that the P previewed is the P listed; a first pass of the taxes
        // alone would miss it by a point now and then.
        const Decimal x = taxChange.value_or(GridCellAmount(grid, caseIndex + 2, taxColumn));
        bookProfitAfterTax(w, b, x, g3 - x);
        bookMoves(w, b, cashAndTaxRule(w, b, g3, x), g3 - x);
    });
    rebuildY(model);
}

void ApplyKojidakaRow(ReviewModel& model, const SimulationState& codeState, std::int32_t caseIndex) {
    // The completed-amount family's own full apply: the same booking, the per-trade amounts and
    // their total, the Y inputs.
    if (const auto* c = caseAt(codeState.KojidakaSimSet, codeState.KojidakaSimCases, caseIndex))
        ApplyKojidakaCase(model, codeState.KojidakaSimSet, *c);
}

void ApplySyokyakuRow(ReviewModel& model, const SimulationState& codeState, std::int32_t caseIndex) {
    bookCase(model, codeState.SyokyakuSimSet, codeState.SyokyakuSimCases, caseIndex,
             [&](const SyokyakuSimCaseData& c, Summary& w, const Summary& b) {
                 const Decimal e0 = record(c.Delta[0]);
                 const Decimal e1 = record(c.Delta[1]);
                 const Decimal e2 = record(c.Delta[2]);
                 const Decimal e3 = record(c.Delta[3]);
                 const Decimal t = e0 + e1 + e2 + e3;
                 const Decimal x = record(c.TaxDelta);
                 for (std::size_t item : {42, 40, 39})
                     w[item] = b[item] + e0;
                 w[45] = b[45] - e0;
                 w[46] = b[46] + e1;
                 w[47] = b[47] - e0 - e1;
                 w[53] = b[53] + e2;
                 w[51] = b[51] + e2;
                 w[54] = b[54] - e0 - e1 - e2;
                 w[56] = b[56] + e3;
                 w[57] = b[57] - t;
                 w[7] = b[7] - t;
                 bookProfitAfterTax(w, b, x, -t - x);
                 bookMoves(w, b, unpaidTaxStep(w, b, x, {}), -t - x);
                 // The depreciation takes the fixed assets down (above), and with them the total assets.
                 w[11] = w[11] - t;
                 w[62] = b[62] + t;
             });
}

void ApplySaimuRow(ReviewModel& model, const SimulationState& codeState, std::int32_t caseIndex) {
    bookCase(model, codeState.SaimuSimSet, codeState.SaimuSimCases, caseIndex,
             [&](const SaimuSimCaseData& c, Summary& w, const Summary& b) {
                 std::array<Decimal, 5> delta;
                 Decimal s;
                 for (std::size_t j = 0; j < delta.size(); ++j) {
                     delta[j] = record(c.Delta[j]);
                     s += delta[j];
                 }
                 const Decimal x = record(c.TaxDelta);
                 if (codeState.SaimuBookNonOperating == 1) {
                     w[48] = b[48] - s;
                     w[54] = b[54] - s;
                 } else {
                     w[55] = b[55] - s;
                 }
                 w[57] = b[57] - s;
                 bookProfitAfterTax(w, b, x, -s - x);
                 w[15] = b[15] + delta[0];
                 w[21] = b[21] + delta[1];
                 w[14] = b[14] + delta[2];
                 w[19] = b[19] + delta[3];
                 w[23] = b[23] + delta[4];
                 const Moves m = unpaidTaxStep(w, b, x, {});
                 w[0] = b[0] + m.assets;
                 w[11] = b[11] + m.assets;
                 w[12] = b[12] + delta[0] + delta[2] + delta[3] + m.liabilities;
                 w[20] = b[20] + delta[1] + delta[4];
                 w[24] = b[24] + s + m.liabilities;
                 for (std::size_t item : {32, 30, 33})
                     w[item] = b[item] - s - x;
                 w[34] = w[24] + w[33];
             });
}

bool ApplyOmakaseRow(ReviewModel& model, const OmakaseCodeRun& run, std::int32_t caseIndex, bool rankView) {
    const std::optional<SubSimCode> parsed = ParseSubSimCode(run.code);
    if (!parsed)
        return false;
    // Each family applies from what its run kept: the result grid or the simulation state.
    const auto fromGrid = [&](const auto& apply) {
        if (run.grid)
            apply(*run.grid);
        return run.grid.has_value();
    };
    const auto fromState = [&](const auto& apply) {
        if (run.state)
            apply(*run.state);
        return run.state != nullptr;
    };
    switch (parsed->family) {
    case SubSimFamily::Taisyaku:
        return fromGrid([&](const OmakaseResultGrid& grid) {
            ApplyTaisyakuRow(model, grid, caseIndex, SubSimRowMask(run.code), rankView);
        });
    case SubSimFamily::Soneki:
        return fromGrid([&](const OmakaseResultGrid& grid) {
            std::optional<Decimal> tax;
            if (run.state) {
                const SonekiSimSetData& set = run.state->SonekiSimSet;
                if (const auto* c = caseAt(set, run.state->SonekiSimCases, caseIndex))
                    tax = record(c->TaxDelta);
            }
            ApplySonekiRow(model, grid, caseIndex, SubSimVariant(run.code), SubSimRowMask(run.code), rankView,
                           tax);
        });
    case SubSimFamily::Kojidaka:
        return fromState([&](const SimulationState& state) { ApplyKojidakaRow(model, state, caseIndex); });
    case SubSimFamily::Syokyaku:
        return fromState([&](const SimulationState& state) { ApplySyokyakuRow(model, state, caseIndex); });
    case SubSimFamily::Saimu:
        return fromState([&](const SimulationState& state) { ApplySaimuRow(model, state, caseIndex); });
    }
    return false;
}

} // namespace nv
