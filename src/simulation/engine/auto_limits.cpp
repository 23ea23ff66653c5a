/*
 * Derives steps and search limits for the single-item simulations from current amounts and
 * options, and scores the employee-count cases. Except for the employee count, a range is built in
 * a fixed order: the step first, because snapping reads it, then the limits that follow from
 * current values, then those that depend on limits already snapped. Current values must be in the
 * record beforehand for the balance sheet, profit-and-loss and debt-forgiveness ranges, while the
 * depreciation and completed-construction functions fill them here. Limits that a branch does not
 * set keep what the record held.
 */
#include "simulation/engine/auto_limits.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/score_engine.h"
#include "model/trade_slots.h"
#include "simulation/engine/case_scoring.h"
#include "simulation/engine/case_sort.h"
#include "simulation/engine/step_grid.h"

#include <algorithm>

namespace nv {

namespace {

// Guards one assignment at a time, so variables that a guarded statement assigns are given a
// starting value before it, such as first = true or a zero Decimal.
template <class F> void step(F&& statement) {
    bestEffort(std::forward<F>(statement));
}

Decimal trunc(const Decimal& v) {
    return v.truncated();
}

// Keeps a lower limit from going below zero when the counterpart falls by more than this row
// holds.
Decimal max0(const Decimal& v) {
    return v < Decimal() ? Decimal() : v;
}

// The rows of one settings record as the automatic limits read and write them.
template <std::size_t N> struct Rows {
    // References into the caller's record: writes land there at once, and C, L and U read it
    // afresh, so a later formula sees limits already snapped.
    std::array<Tagged, N>& lower;
    std::array<Tagged, N>& upper;
    const std::array<Tagged, N>& current;
    Tagged& tani;
    int fineness;

    Decimal C(std::size_t i) const { return StepNumber(current[i]); }
    Decimal L(std::size_t i) const { return StepNumber(lower[i]); }
    Decimal U(std::size_t i) const { return StepNumber(upper[i]); }
    // Must run before any snap of the same range, since snap reads tani.
    void setStep(const Decimal& amount) {
        step([&] { tani = Tagged(AutoStep(amount, fineness)); });
    }
    Decimal snap(const Decimal& x, std::size_t i, const Decimal& limit) const {
        return SnapToStep(x, C(i), StepNumber(tani), limit);
    }
    // Takes a callable instead of a value so that the calculation, and not just the store, runs
    // inside the guard.
    template <class F> void setL(std::size_t i, F&& value) {
        step([&] { lower[i] = Tagged(value()); });
    }
    template <class F> void setU(std::size_t i, F&& value) {
        step([&] { upper[i] = Tagged(value()); });
    }
};

Decimal option(std::int16_t value) {
    return Decimal(static_cast<int>(value));
}

} // namespace

// Each key names a move between balance-sheet rows. What one row can lose sets how far its
// counterparts may fall or rise. An unknown key returns false with the record unchanged.
bool SetTaisyakuAutoRange(TaisyakuSimSetData& set, const QString& key, const WorkingData& work,
                          const AppOptionsData& options) {
    Rows<TaisyakuItems> r{set.Lower, set.Upper, set.Current, set.Tani, options.Tani};
    const auto& item = work.WorkSummary;
    const Decimal L9 = Limit9Digits, L10 = Limit10Digits, L11 = Limit11Digits;
    const auto taiMax = [&](std::size_t k) { return option(options.TaiMax[k]); };

    if (key == u"t0001") {
        r.setStep(trunc(r.C(1)) + trunc(r.C(2)));
        r.setL(1, [&] { return r.snap(Decimal(), 1, L9); });
        r.setL(2, [&] { return r.snap(Decimal(), 2, L10); });
        // Row 0 may take everything that rows 1 and 2 give up, measured from their snapped limits.
        // With currents 100, 40 and 60 and both lower limits at 0, the bound passed to snap is
        // 200.
        r.setU(0, [&] { return r.snap(r.C(0) + (r.C(1) - r.L(1)) + (r.C(2) - r.L(2)), 0, L10); });
    } else if (key == u"t0002") {
        r.setStep(trunc(r.C(2)));
        r.setL(2, [&] { return r.snap(Decimal(), 2, L10); });
        r.setU(4, [&] { return r.snap(r.C(4) + (r.C(2) - r.L(2)), 4, L10); });
    } else if (key == u"t0003") {
        Decimal level;
        step([&] { level = item[siKojidaka] / Decimal(10) * taiMax(0); });
        bool first = true;
        // Rows 3 and 8 move together, so the smaller one sets how far both can fall. With C(3) =
        // 300, C(8) = 500 and level = 900, before any snapping L(3) = 0, L(8) = 200, U(8) = 900
        // and U(3) = 700.
        step([&] { first = r.C(3) < r.C(8); });
        if (first) {
            r.setStep(trunc(r.C(3)));
            r.setL(3, [&] { return r.snap(Decimal(), 3, L9); });
            r.setL(8, [&] { return r.snap(r.C(8) - (r.C(3) - r.L(3)), 8, L10); });
            r.setU(8, [&] { return r.snap(level, 8, L10); });
            r.setU(3, [&] { return r.snap(r.C(3) + (r.U(8) - r.C(8)), 3, L10); });
        } else {
            r.setStep(trunc(r.C(8)));
            r.setL(8, [&] { return r.snap(Decimal(), 8, L10); });
            r.setL(3, [&] { return r.snap(r.C(3) - (r.C(8) - r.L(8)), 3, L9); });
            r.setU(3, [&] { return r.snap(level, 3, L10); });
            r.setU(8, [&] { return r.snap(r.C(8) + (r.U(3) - r.C(3)), 8, L10); });
        }
    } else if (key == u"t0004") {
        r.setStep(trunc(r.C(3)));
        r.setL(3, [&] { return r.snap(Decimal(), 3, L9); });
        r.setU(4, [&] { return r.snap(r.C(4) + (r.C(3) - r.L(3)), 4, L10); });
    } else if (key == u"t0005") {
        bool first = true;
        // The side with the smaller amount goes to zero and the other side falls by no more than
        // that.
        step([&] { first = r.C(4) < r.C(9) + r.C(12); });
        if (first) {
            r.setStep(trunc(r.C(4)));
            r.setL(4, [&] { return r.snap(Decimal(), 4, L10); });
            // Rows 9 and 12 are each allowed the full fall of row 4, because either may absorb all
            // of it. With C(4) = 100, C(9) = 30 and C(12) = 90, both bounds become 0.
            r.setL(9, [&] { return r.snap(max0(r.C(9) - (r.C(4) - r.L(4))), 9, L9); });
            r.setL(12, [&] { return r.snap(max0(r.C(12) - (r.C(4) - r.L(4))), 12, L10); });
        } else {
            r.setStep(trunc(r.C(9) + r.C(12)));
            r.setL(9, [&] { return r.snap(Decimal(), 9, L9); });
            r.setL(12, [&] { return r.snap(Decimal(), 12, L10); });
            // Here row 4 is the larger side and keeps the rest: 150 against 30 and 90 leaves 30
            // when both lower limits reach 0.
            r.setL(4, [&] { return r.snap(r.C(4) - (r.C(9) - r.L(9)) - (r.C(12) - r.L(12)), 4, L10); });
        }
        // Upper limits equal to the current values let these rows only fall.
        for (std::size_t i : {4u, 9u, 12u})
            r.setU(i, [&] { return r.C(i); });
    } else if (key == u"t0006") {
        r.setStep(trunc(r.C(5)));
        r.setL(5, [&] { return r.snap(Decimal(), 5, L11); });
        // The fall of row 5 can go against row 9 or row 12, or raise row 0. With C(5) = 500, C(9)
        // = 200 and C(12) = 800, the bounds are 0 and 300, and row 0 may rise by 500.
        r.setL(9, [&] { return r.snap(max0(r.C(9) - (r.C(5) - r.L(5))), 9, L9); });
        r.setL(12, [&] { return r.snap(max0(r.C(12) - (r.C(5) - r.L(5))), 12, L10); });
        r.setU(0, [&] { return r.snap(r.C(0) + (r.C(5) - r.L(5)), 0, L9); });
    } else if (key == u"t0008") {
        bool first = true;
        // Same choice as for t0005, with row 0 against rows 7 and 8, but the upper limits are left
        // untouched.
        step([&] { first = r.C(0) < r.C(7) + r.C(8); });
        if (first) {
            r.setStep(trunc(r.C(0)));
            r.setL(0, [&] { return r.snap(Decimal(), 0, L9); });
            r.setL(7, [&] { return r.snap(max0(r.C(7) - (r.C(0) - r.L(0))), 7, L9); });
            r.setL(8, [&] { return r.snap(max0(r.C(8) - (r.C(0) - r.L(0))), 8, L10); });
        } else {
            r.setStep(trunc(r.C(7) + r.C(8)));
            r.setL(7, [&] { return r.snap(Decimal(), 7, L9); });
            r.setL(8, [&] { return r.snap(Decimal(), 8, L10); });
            r.setL(0, [&] { return r.snap(r.C(0) - (r.C(7) - r.L(7)) - (r.C(8) - r.L(8)), 0, L9); });
        }
    } else if (key == u"t0011") {
        Decimal a;
        step([&] { a = item[siZairyoGaichu] / Decimal(10) * taiMax(1); });
        bool first = true;
        step([&] { first = a < r.C(9) + r.C(12); });
        // The amount moved is the smaller of a and what rows 9 and 12 hold. With a = 1000 and a
        // holding of 700, by becomes 700, and rows 0, 7 and 8 may each rise by 700.
        Decimal by = a;
        if (first) {
            r.setStep(a);
        } else {
            step([&] { by = trunc(r.C(9) + r.C(12)); });
            r.setStep(by);
        }
        r.setU(0, [&] { return r.snap(r.C(0) + by, 0, L9); });
        r.setU(7, [&] { return r.snap(r.C(7) + by, 7, L9); });
        r.setU(8, [&] { return r.snap(r.C(8) + by, 8, L10); });
        r.setL(9, [&] { return r.snap(Decimal(), 9, L9); });
        r.setL(12, [&] { return r.snap(Decimal(), 12, L10); });
    } else if (key == u"t0012") {
        Decimal a;
        step([&] { a = item[siKojidaka] / Decimal(10) * taiMax(2); });
        r.setStep(a);
        r.setU(10, [&] { return r.snap(r.C(10) + a, 10, L9); });
        // Uses the snapped rise of row 10 instead of a, so that both rows can rise by the same
        // amount.
        r.setU(0, [&] { return r.snap(r.C(0) + (r.U(10) - r.C(10)), 0, L9); });
    } else if (key == u"t0013") {
        bool first = true;
        // Same scheme as t0005, with row 0 in the place of row 4.
        step([&] { first = r.C(0) < r.C(9) + r.C(12); });
        if (first) {
            r.setStep(trunc(r.C(0)));
            r.setL(0, [&] { return r.snap(Decimal(), 0, L9); });
            r.setL(9, [&] { return r.snap(max0(r.C(9) - (r.C(0) - r.L(0))), 9, L9); });
            r.setL(12, [&] { return r.snap(max0(r.C(12) - (r.C(0) - r.L(0))), 12, L10); });
        } else {
            r.setStep(trunc(r.C(9) + r.C(12)));
            r.setL(9, [&] { return r.snap(Decimal(), 9, L9); });
            r.setL(12, [&] { return r.snap(Decimal(), 12, L10); });
            r.setL(0, [&] { return r.snap(r.C(0) - (r.C(9) - r.L(9)) - (r.C(12) - r.L(12)), 0, L9); });
        }
        for (std::size_t i : {0u, 9u, 12u})
            r.setU(i, [&] { return r.C(i); });
    } else if (key == u"t0014") {
        r.setStep(trunc(r.C(9)));
        r.setL(9, [&] { return r.snap(Decimal(), 9, L9); });
        r.setU(12, [&] { return r.snap(r.C(12) + (r.C(9) - r.L(9)), 12, L10); });
    } else if (key == u"t0015") {
        // The argument is calculated before setStep's own guard begins, hence the outer step. With
        // C(14) = 200 and a factor of 3, the amount is 400, which is also the rise from 200 to the
        // 600 bound below.
        step([&] { r.setStep(trunc(r.C(14) * (taiMax(3) - Decimal(1)))); });
        r.setU(14, [&] { return r.snap(taiMax(3) * r.C(14), 14, L10); });
        r.setU(0, [&] { return r.snap(r.C(0) + (r.U(14) - r.C(14)), 0, L9); });
    } else if (key == u"t0016") {
        r.setStep(trunc(r.C(20)));
        r.setL(20, [&] { return r.snap(Decimal(), 20, L9); });
        r.setU(20, [&] { return r.C(20); });
    } else {
        return false;
    }
    return true;
}

// Works on the profit-and-loss rows and marks the working data as simulated, but only for a known
// key.
void SetSonekiAutoRange(SimulationState& state, const QString& key, const WorkingData& work,
                        const AppOptionsData& options) {
    SonekiSimSetData& set = state.SonekiSimSet;
    Rows<SonekiItems> r{set.Lower, set.Upper, set.Current, set.Tani, options.Tani};
    const auto& item = work.WorkSummary;
    const Decimal L10 = Limit10Digits, L11 = Limit11Digits;
    const auto sonMin = [&](std::size_t k) { return option(options.SonMin[k]); };
    // The share of a cost by which the profit-constant moves may lower it.
    const auto share = [&](SummaryItem cost, std::size_t k) {
        Decimal p;
        // The option counts tenths of the cost: 8000 with an option of 2 gives 1600. If the
        // statement fails, p stays zero.
        step([&] { p = item[cost] / Decimal(10) * sonMin(k); });
        return p;
    };
    // From row `from`, lowered by p, to row `to`.
    const auto move = [&](std::size_t from, const Decimal& p, const Decimal& fromLimit, std::size_t to,
                          const Decimal& toLimit) {
        // The receiving row rises by the snapped fall of the giving row, so the lower limit must
        // be set first. With 8000 in `from` and p = 1600, the bounds are 6400 for `from` and C(to)
        // + 1600 for `to`.
        r.setStep(p);
        r.setL(from, [&] { return r.snap(r.C(from) - p, from, fromLimit); });
        r.setU(to, [&] { return r.snap(r.C(to) + (r.C(from) - r.L(from)), to, toLimit); });
    };

    if (key == u"s0001") {
        r.setStep(trunc(r.C(6)));
        r.setL(6, [&] { return r.snap(Decimal(), 6, L11); });
        // Row 1 can only rise and row 6 can only fall, so what leaves one has room in the other.
        r.setL(1, [&] { return r.C(1); });
        r.setU(1, [&] { return r.snap(r.C(1) + (r.C(6) - r.L(6)), 1, L10); });
        r.setU(6, [&] { return r.C(6); });
    } else if (key == u"s0002") {
        move(2, share(siZairyoGaichu, 0), L10, 3, L10);
    } else if (key == u"s0003") {
        move(2, share(siZairyoGaichu, 0), L10, 8, L11);
    } else if (key == u"s0004") {
        move(2, share(siZairyoGaichu, 0), L10, 10, L11);
    } else if (key == u"s0005") {
        move(3, share(siKeihiRomu, 1), L10, 8, L11);
    } else if (key == u"s0006") {
        move(3, share(siKeihiRomu, 1), L10, 10, L11);
    } else if (key == u"s0007") {
        move(4, share(siHankanhi, 2), L11, 8, L11);
    } else if (key == u"s0008") {
        move(4, share(siHankanhi, 2), L11, 10, L11);
    } else if (key == u"s0009") {
        move(8, share(siSonotaEigyogaiHiyo, 3), L11, 10, L11);
    } else if (key == u"s1001") {
        // The step reads SonMin(6) with item 41, as it always has.
        step([&] { r.setStep(r.C(2) - item[siZairyoGaichu] / Decimal(10) * sonMin(6)); });
        // In this branch the option is the share that remains, not the share given up as in
        // `share`: 8000 with an option of 7 gives a bound of 5600.
        r.setL(2, [&] { return r.snap(r.C(2) / Decimal(10) * sonMin(4), 2, L10); });
        r.setL(3, [&] { return r.snap(r.C(3) / Decimal(10) * sonMin(5), 3, L10); });
        r.setL(4, [&] { return r.snap(r.C(4) / Decimal(10) * sonMin(6), 4, L11); });
        for (std::size_t i : {2u, 3u, 4u})
            r.setU(i, [&] { return r.C(i); });
    } else if (key == u"s1002") {
        step([&] { r.setStep(r.C(7) + r.C(8) + r.C(10)); });
        r.setL(7, [&] { return r.snap(Decimal(), 7, L10); });
        r.setL(8, [&] { return r.snap(Decimal(), 8, L11); });
        r.setL(10, [&] { return r.snap(Decimal(), 10, L11); });
        for (std::size_t i : {7u, 8u, 10u})
            r.setU(i, [&] { return r.C(i); });
    } else {
        // Returns before SimRunDone is set, so an unknown key changes nothing in the state.
        return;
    }
    state.SimRunDone = true;
}

// Spreads the total in ItemTotal[4] over the rows from the top, then lets each of the four rows
// fall towards zero but not rise.
void SetSyokyakuAutoRange(SimulationState& state, const AppOptionsData& options) {
    SyokyakuSimSetData& set = state.SyokyakuSimSet;
    std::array<Tagged, SyokyakuItems>& cur = set.Current;
    const auto total = [&](std::size_t i) { return StepNumber(set.ItemTotal[i]); };
    const auto c = [&](std::size_t i) { return StepNumber(cur[i]); };
    // Each of these statements reads the rows assigned before it, so their order matters. With a
    // total of 1000 and item amounts 300, 400 and 500, row 0 gets min(500, 300) = 300, row 1 gets
    // min(700, 400) = 400, row 2 gets min(300, 500) = 300, and row 3 gets the remainder, 0.
    step([&] { cur[0] = Tagged(std::min(trunc(total(4) / Decimal(2)), total(0))); });
    step([&] { cur[1] = Tagged(std::min(total(4) - c(0), total(1))); });
    step([&] { cur[2] = Tagged(std::min(total(4) - c(0) - c(1), total(2))); });
    step([&] { cur[3] = Tagged(total(4) - c(0) - c(1) - c(2)); });
    step([&] { cur[4] = Tagged(c(0) + c(1) + c(2) + c(3)); });
    step([&] { set.Tani = Tagged(AutoStep(trunc(c(1)), options.Tani)); });
    // Stops before row 4, which is the sum and gets no limits of its own here.
    for (std::size_t i = 0; i < 4; ++i) {
        step(
            [&] { set.Lower[i] = Tagged(SnapToStep(Decimal(), c(i), StepNumber(set.Tani), Limit12Digits)); });
        step([&] { set.Upper[i] = cur[i]; });
    }
    state.SimRunDone = true;
}

void SetSaimuAutoRange(SimulationState& state, const AppOptionsData& options) {
    SaimuSimSetData& set = state.SaimuSimSet;
    step([&] {
        // One step serves all the items, so the largest current value decides it.
        Decimal m = StepNumber(set.Current[0]);
        for (std::size_t i = 1; i < SaimuItems; ++i)
            m = std::max(m, StepNumber(set.Current[i]));
        set.Tani = Tagged(AutoStep(trunc(m), options.Tani));
    });
    for (std::size_t i = 0; i < SaimuItems; ++i) {
        step([&] {
            set.Lower[i] = Tagged(
                SnapToStep(Decimal(), StepNumber(set.Current[i]), StepNumber(set.Tani), Limit12Digits));
        });
        // Five times the current value, without snapping: 200 gives 1000, and an item at zero
        // stays at zero.
        step([&] { set.Upper[i] = Tagged(Decimal(5) * StepNumber(set.Current[i])); });
    }
    state.SimRunDone = true;
}

void SetKojidakaAutoRange(SimulationState& state, const WorkingData& work, const AppOptionsData& options) {
    KojidakaSimSetData& set = state.KojidakaSimSet;
    for (std::size_t i = 0; i < KojidakaTrades; ++i) {
        // Code 0 marks an unused place, whose values are zeroed so that nothing from an earlier
        // choice remains.
        if (set.Gyosyu[i] == 0) {
            set.Current[i] = set.Lower[i] = set.Upper[i] = set.Tani[i] = Tagged(Decimal());
            continue;
        }
        step([&] {
            const std::int16_t slot = GyosyuIndexFromCode(set.Gyosyu[i]);
            // Rejects a slot outside the amount table before it is used as an index, and the throw
            // ends the statement before Current is assigned.
            if (slot < 0 || slot >= KojidakaSlots)
                throw StepFailed{};
            set.Current[i] = Tagged(trunc(StepNumber(work.KojidakaAmount[static_cast<std::size_t>(slot)])));
        });
        const auto c = [&] { return StepNumber(set.Current[i]); };
        // `tenth` is the divisor 10, so c() / tenth * three is 30 percent. An amount of 1000 gives
        // 300 for the step and bounds of 700 and 1300.
        const Decimal tenth(10), three(3), seven(7);
        step([&] { set.Tani[i] = Tagged(AutoStep(trunc(c() / tenth * three), options.Tani)); });
        step([&] {
            set.Lower[i] =
                Tagged(SnapToStep(c() / tenth * seven, c(), StepNumber(set.Tani[i]), Limit11Digits));
        });
        step([&] {
            set.Upper[i] =
                Tagged(SnapToStep(c() + c() / tenth * three, c(), StepNumber(set.Tani[i]), Limit11Digits));
        });
    }
}

void SetSyokuinAutoRange(SimulationState& state, const WorkingData& work) {
    const std::int32_t c = work.SyokuinCount[0];
    // Integer division drops the fraction: 23 employees give an upper limit of 27, and fewer than
    // five give no room above the current count.
    state.SyokuinSimSet.Upper = c + c / 5;
    state.SyokuinSimSet.Lower = c;
    state.SimRunDone = true;
}

// Fills the cost composition in percent. In the other mode the whole change goes to the first
// share.
void SetKojidakaCostRatio(KojidakaSimSetData& set, const WorkingData& work) {
    if (set.RatioMode != 0) {
        set.Ratio = {100.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    const Decimal amount = work.WorkSummary[siKojidaka];
    // Avoids a division by zero, and the earlier ratios stay in place.
    if (amount.isZero())
        return;
    const std::array<SummaryItem, 3> costs{siZairyoGaichu, siKeihiRomu, siHankanhi};
    for (std::size_t k = 0; k < costs.size(); ++k)
        step([&] {
            set.Ratio[k] = static_cast<float>(
                RoundHalf(work.WorkSummary[costs[k]] / amount * Decimal(100), 2).toDouble());
        });
    // The last share is the remainder, which absorbs the rounding of the first three: 55.25, 20.10
    // and 15.00 leave 9.65. It turns negative when the three costs exceed the amount.
    set.Ratio[3] = 100.0f - set.Ratio[0] - set.Ratio[1] - set.Ratio[2];
}

// Tries Count successive staff numbers from Lower upwards, so both must be set before the call.
// `scores` serves as working space and afterwards reflects the last calculation made, not the
// unchanged data.
void CalcSyokuinSimCases(SimulationState& state, const ScoreContext& context, Scores& scores) {
    SyokuinSimSetData& set = state.SyokuinSimSet;
    // X2 reads the equity from the Y inputs: built from the data here, so that the scores are
    // what the data gets when a count is applied, whatever the caller's scores held before.
    CalcYInputs(context, scores);
    const auto x2Score = [&] {
        double s = 0;
        // Rounding gives cases with practically the same score an identical double, which the
        // exact comparison in the tie sort relies on.
        bestEffort([&] { s = RoundHalf(Decimal::fromDouble(0.1 * scores.X2Score), 1).toDouble(); });
        return s;
    };
    // A staff change of 0 gives the score of the unchanged data, which must be read before the
    // loop overwrites X2Score.
    CalcX2(context, scores, Decimal(), 0);
    set.CurScore = x2Score();
    const std::int32_t c = context.work.SyokuinCount[0];
    // A negative Count is treated as no cases, which keeps the size passed to assign valid.
    const std::int32_t count = std::max(set.Count, 0);
    std::vector<SyokuinSimCaseData>& cases = state.SyokuinSimCases;
    cases.assign(static_cast<std::size_t>(count), SyokuinSimCaseData{});
    for (std::int32_t k = 0; k < count; ++k) {
        SyokuinSimCaseData& cs = cases[static_cast<std::size_t>(k)];
        cs.Staff = set.Lower + k;
        cs.Delta = cs.Staff - c;
        CalcX2(context, scores, Decimal(), cs.Delta);
        cs.Score = x2Score();
    }
    // The last argument is an inclusive index, so an empty list must not get here with -1.
    if (count > 0)
        PivotQuickSort(cases, 0, count - 1, [](const SyokuinSimCaseData& a, const SyokuinSimCaseData& b) {
            return a.Score > b.Score;
        });
    // Needs equal scores side by side, so it follows the score sort. Within a tie the smaller
    // staff change comes first: at the same score, a change of 1 precedes a change of 4.
    if (count > 1)
        SortEqualRuns(
            cases, count,
            [](const SyokuinSimCaseData& a, const SyokuinSimCaseData& b) { return a.Score == b.Score; },
            [](const SyokuinSimCaseData& a, const SyokuinSimCaseData& b) {
                return std::abs(a.Delta) < std::abs(b.Delta);
            });
    // Ranks are positions in the final order, so tied cases still get different ranks.
    for (std::int32_t k = 0; k < count; ++k)
        cases[static_cast<std::size_t>(k)].Rank = static_cast<std::int16_t>(k + 1);
}

} // namespace nv
