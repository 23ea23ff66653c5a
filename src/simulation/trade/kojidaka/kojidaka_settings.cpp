/*
 * Edits the settings record of the completed-amount simulation in place and turns it into the
 * odometer items a run walks. Code, current amount, step and limits are parallel arrays indexed by
 * priority; GyosyuCount tells a run how many to read, and a code of 0 marks an empty place. Trades
 * have to be chosen before steps and limits are edited, because the edits measure from the current
 * amounts that the choice fills in. The start command checks the record, fixes trades without a
 * step at their current amount and builds a KojidakaPlan to count the combinations.
 */
#include "simulation/trade/kojidaka/kojidaka_settings.h"

#include "model/best_effort.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/family_common.h"
#include "simulation/trade/trade_common.h"

namespace nv {

namespace {

// The current amount of a trade: its base-year completed amount truncated to whole thousand yen;
// 0 when the code names no trade or the amount is not a number.
Tagged currentAmount(std::int16_t code, const WorkingData& work) {
    const std::optional<int> slot = ConstructionSlotOfCode(code);
    if (!slot)
        return Tagged(Decimal());
    Decimal amount;
    // The variable is assigned only once the conversion has succeeded, so a failure leaves the
    // initial 0. An amount of 1,234.7 becomes 1,234, which keeps the grid built on it in whole
    // units.
    bestEffort(
        [&] { amount = StepNumber(work.KojidakaAmount[static_cast<std::size_t>(*slot)]).truncated(); });
    return Tagged(amount);
}

// Empties one place but leaves Current[i] alone: the choosing functions overwrite it for each
// place they fill.
void clearPosition(KojidakaSimSetData& set, std::size_t i) {
    set.Gyosyu[i] = 0;
    set.Tani[i] = Tagged(Decimal());
    set.Lower[i] = Tagged(Decimal());
    set.Upper[i] = Tagged(Decimal());
}

std::optional<std::int64_t> wholeUnits(const Tagged& value) {
    const std::optional<Decimal> d = value.toDecimal();
    if (!d || !(d->truncated() == *d))
        return std::nullopt;
    // A few trillion thousand yen at most, so the sums of five changes stay far inside 64 bits.
    if (d->abs() > Decimal(std::int64_t{1'000'000'000'000'000}))
        return std::nullopt;
    return d->toInt64();
}

} // namespace

std::vector<std::int16_t> AppliedTradeCodes(const CompanyData& company) {
    std::vector<std::int16_t> codes;
    const auto& applied = company.ShinsaRecord[company.CurPeriod].Base.AppliedTrade;
    for (int slot = 0; slot < TradeCount; ++slot)
        if (applied[static_cast<std::size_t>(slot)] != 0)
            codes.push_back(GyosyuCodeFromIndex(static_cast<std::int16_t>(slot)));
    return codes;
}

bool HonourKojidakaGyosyuReset(SimulationState& state) {
    if (!state.KojidakaGyosyuReset)
        return false;
    // Steps, limits and current amounts stay in the record, but with every code at 0
    // TakeKojidakaTrades finds no earlier trade to match, so they are not carried over to the next
    // choice.
    state.KojidakaSimSet.GyosyuCount = 0;
    state.KojidakaSimSet.Gyosyu.fill(0);
    state.KojidakaGyosyuReset = false;
    return true;
}

void TakeKojidakaTrades(KojidakaSimSetData& set, std::span<const std::int16_t> codes,
                        const WorkingData& work) {
    // The copy is needed because the places are cleared before the earlier settings are looked up,
    // and a trade may return at a different priority.
    const KojidakaSimSetData old = set;
    const std::size_t n = std::min(codes.size(), KojidakaTrades);
    set.GyosyuCount = static_cast<std::int16_t>(n);
    for (std::size_t i = 0; i < KojidakaTrades; ++i)
        clearPosition(set, i);
    for (std::size_t j = 0; j < n; ++j) {
        set.Gyosyu[j] = codes[j];
        set.Current[j] = currentAmount(codes[j], work);
        std::optional<std::size_t> found;
        // All places are searched, whatever the old count was. The test for 0 keeps an empty place
        // from matching, and the first match wins.
        for (std::size_t k = 0; k < KojidakaTrades && !found; ++k)
            if (old.Gyosyu[k] != 0 && old.Gyosyu[k] == codes[j])
                found = k;
        if (!found) {
            set.Lower[j] = set.Upper[j] = set.Current[j];
            set.Tani[j] = Tagged(Decimal());
            continue;
        }
        set.Tani[j] = old.Tani[*found];
        set.Lower[j] = old.Lower[*found];
        set.Upper[j] = old.Upper[*found];
        // The current amount may have changed since the limits were set, which shifts the grid.
        // With a current amount of 1,030 and step 100 the points are 930, 1,030, 1,130 and so on,
        // so an old limit of 1,100 no longer lies on one. Each limit is snapped separately, so a
        // failure of one does not hold back the other.
        if (RecordAmount(set.Tani[j]) > Decimal()) {
            const Tagged limit{Decimal(KojidakaEditLimit)};
            bestEffort([&] { set.Lower[j] = SnapToStep(set.Lower[j], set.Current[j], set.Tani[j], limit); });
            bestEffort([&] { set.Upper[j] = SnapToStep(set.Upper[j], set.Current[j], set.Tani[j], limit); });
        }
    }
}

void ChooseKojidakaTrades(KojidakaSimSetData& set, std::span<const std::int16_t> codes,
                          const WorkingData& work) {
    const std::size_t n = std::min(codes.size(), KojidakaTrades);
    set.GyosyuCount = static_cast<std::int16_t>(n);
    // Runs over all places, not just the n chosen, so that choosing two trades after five leaves
    // no old code behind them.
    for (std::size_t i = 0; i < KojidakaTrades; ++i) {
        clearPosition(set, i);
        if (i >= n)
            continue;
        set.Gyosyu[i] = codes[i];
        set.Current[i] = currentAmount(codes[i], work);
        set.Lower[i] = set.Upper[i] = set.Current[i];
    }
}

void RemoveKojidakaPosition(KojidakaSimSetData& set, std::size_t position) {
    if (position >= KojidakaTrades)
        return;
    // Going upward, each place is read before it is overwritten: removing the second of A B C D E
    // gives A C D E and an empty last place. GyosyuCount is not touched here; TakeKojidakaTrades
    // sets it, along with the current amounts.
    for (std::size_t i = position; i + 1 < KojidakaTrades; ++i) {
        set.Gyosyu[i] = set.Gyosyu[i + 1];
        set.Tani[i] = set.Tani[i + 1];
        set.Lower[i] = set.Lower[i + 1];
        set.Upper[i] = set.Upper[i + 1];
    }
    clearPosition(set, KojidakaTrades - 1);
}

void EditKojidakaStep(KojidakaSimSetData& set, std::size_t position, const Decimal& step) {
    if (position >= KojidakaTrades)
        return;
    set.Tani[position] = Tagged(step);
    // The old limits were points of the previous step's grid; the current amount lies on the grid
    // of every step.
    set.Lower[position] = set.Upper[position] = set.Current[position];
}

void EditKojidakaLimit(KojidakaSimSetData& set, std::size_t position, bool upper, const Decimal& value) {
    if (position >= KojidakaTrades)
        return;
    Tagged& limit = upper ? set.Upper[position] : set.Lower[position];
    // A value that cannot be snapped leaves the limit as it was. The two limits are not compared
    // here; a lower limit above the upper one is stopped by StartKojidakaSimulation.
    bestEffort([&] {
        limit = Tagged(SnapToStep(value, StepNumber(set.Current[position]), StepNumber(set.Tani[position]),
                                  Decimal(KojidakaEditLimit)));
    });
}

bool StepKojidakaLimit(KojidakaSimSetData& set, std::size_t position, bool upper, int direction) {
    if (position >= KojidakaTrades)
        return false;
    const Decimal step = RecordAmount(set.Tani[position]);
    if (!(step > Decimal()))
        return false;
    Tagged& limit = upper ? set.Upper[position] : set.Lower[position];
    // A direction of 0 counts as up. The result is refused rather than cut to the bound, which
    // keeps the limit on its grid: 9,999,999,950 with step 100 does not move up.
    const Decimal value = RecordAmount(limit) + (direction >= 0 ? step : -step);
    if (value < Decimal() || value > Decimal(KojidakaEditLimit))
        return false;
    limit = Tagged(value);
    return true;
}

void SetKojidakaAutomatic(SimulationState& state, std::span<const std::int16_t> codes,
                          const WorkingData& work, const AppOptionsData& options) {
    // The order matters: the automatic range works on the trades and current amounts set here, and
    // the loop below needs the steps that the range has chosen.
    ChooseKojidakaTrades(state.KojidakaSimSet, codes, work);
    SetKojidakaAutoRange(state, work, options);
    // A step of 0 runs the trade at its current amount.
    KojidakaSimSetData& set = state.KojidakaSimSet;
    for (std::size_t i = 0; i < KojidakaTrades; ++i)
        if (set.Gyosyu[i] != 0 && !(RecordAmount(set.Tani[i]) > Decimal()))
            set.Lower[i] = set.Upper[i] = set.Current[i];
    state.SimRunDone = true;
}

std::optional<KojidakaPlan> KojidakaRunPlan(const KojidakaSimSetData& set) {
    KojidakaPlan plan;
    // The clamp keeps a count outside the array's size from indexing past its end.
    const std::size_t n = static_cast<std::size_t>(std::clamp<int>(set.GyosyuCount, 0, KojidakaTrades));
    for (std::size_t t = 0; t < n; ++t) {
        const std::optional<int> slot = ConstructionSlotOfCode(set.Gyosyu[t]);
        const std::optional<std::int64_t> lower = wholeUnits(set.Lower[t]);
        const std::optional<std::int64_t> upper = wholeUnits(set.Upper[t]);
        const std::optional<std::int64_t> current = wholeUnits(set.Current[t]);
        const std::optional<std::int64_t> step = wholeUnits(set.Tani[t]);
        // One unusable trade rejects the whole plan instead of being skipped, so items and
        // tradeSlots stay parallel to the record's places.
        if (!slot || !lower || !upper || !current || !step)
            return std::nullopt;
        OdometerItem item;
        item.lower = *lower;
        item.upper = *upper;
        item.current = *current;
        // Equal limits leave nothing to step through, so the item gets step 0 even if the record
        // holds a positive step.
        item.step = *step > 0 && *lower != *upper ? *step : 0;
        plan.items.push_back(item);
        plan.tradeSlots.push_back(*slot);
    }
    return plan;
}

KojidakaStart StartKojidakaSimulation(KojidakaSimSetData& set) {
    KojidakaStart r;
    const std::size_t n = static_cast<std::size_t>(std::clamp<int>(set.GyosyuCount, 0, KojidakaTrades));
    if (n == 0) {
        r.message = QStringLiteral("業種を選択して下さい。");
        return r;
    }
    // All trades are checked before any limit is changed, so a refusal in this loop leaves the
    // record untouched. Limits in the wrong order stop the start even for a trade whose step is 0.
    for (std::size_t t = 0; t < n; ++t) {
        if (!ConstructionSlotOfCode(set.Gyosyu[t])) {
            r.message = QStringLiteral("業種コードが正しくありません。");
            return r;
        }
        if (RecordAmount(set.Lower[t]) > RecordAmount(set.Upper[t])) {
            // The kind cell's text from its fourth character: a blank and the trade's label.
            r.message = TradeText(set.Gyosyu[t]).mid(3) + QStringLiteral("の") + LoadResString(42200);
            return r;
        }
    }
    for (std::size_t t = 0; t < n; ++t)
        if (!(RecordAmount(set.Tani[t]) > Decimal()))
            set.Lower[t] = set.Upper[t] = set.Current[t];
    const std::optional<KojidakaPlan> plan = KojidakaRunPlan(set);
    // The codes have already passed, so a missing plan comes from an amount that wholeUnits
    // refuses.
    if (!plan) {
        r.message = QStringLiteral("金額に数値でない値が含まれています。");
        return r;
    }
    const std::optional<std::int64_t> count = CountCombinations(plan->items);
    r.ok = true;
    // A count that cannot be given is reported as the largest 64-bit value, so that it reads as
    // too many and not as none.
    r.comboCount = count.value_or(std::numeric_limits<std::int64_t>::max());
    return r;
}

} // namespace nv
