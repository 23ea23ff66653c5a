#include "simulation/core/simulation_state.h"

namespace nv {

namespace {

// The zero that the reset stores in an amount: a plain 16-bit 0, as a typed-in 0 would be.
Tagged zero() {
    return Tagged(std::int16_t{0});
}

template <std::size_t N> void clear(std::array<Tagged, N>& values) {
    values.fill(zero());
}

// Upper, Lower and Current of every item, and the step.
template <class Record> void clearLimits(Record& record) {
    clear(record.Upper);
    clear(record.Lower);
    clear(record.Current);
    record.Tani = zero();
    record.Count = 0;
}

} // namespace

void InitSimSets(SimulationState& state) {
    KojidakaSimSetData& kojidaka = state.KojidakaSimSet;
    clear(kojidaka.Upper);
    clear(kojidaka.Lower);
    clear(kojidaka.Tani);
    kojidaka.Ratio.fill(0.0f);
    kojidaka.Count = 0;

    state.SyokuinSimSet.Upper = 0;
    state.SyokuinSimSet.Lower = 0;
    state.SyokuinSimSet.Count = 0;

    clearLimits(state.SonekiSimSet);
    clearLimits(state.TaisyakuSimSet);

    clearLimits(state.RiekiSimSet);
    state.RiekiSimSet.HyokaSagaku = zero();
    state.RiekiSimSet.HaitouKanou = zero();

    clearLimits(state.SyokyakuSimSet);
    clear(state.SyokyakuSimSet.ItemTotal);

    clearLimits(state.SaimuSimSet);

    for (KashihSimSetData& kashih : state.KashihSimSet.cells)
        clearLimits(kashih);

    // Proceeds go to short-term loans first, then long-term loans, then cash.
    state.KoteiSimSet.RepayOrder = {1, 2, 0};
    state.KoteiSimSet.Tani = zero();
    state.KoteiSimSet.Count = 0;

    state.KojidakaGyosyuReset = true;
    state.KojiSelGyosyuReset = true;
    state.KoteiAssetReset = true;
}

} // namespace nv
