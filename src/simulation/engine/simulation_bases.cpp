/*
 * Fills a family's current figures from WorkSummary through one shared template, setRows. Row i of
 * the record takes item i of the table passed with it, so the two orders must match. Syokyaku
 * passes no limit arrays and gets its totals only.
 */
#include "simulation/engine/simulation_bases.h"

#include "model/best_effort.h"

namespace nv {

namespace {

template <std::size_t N, std::size_t M>
void setRows(std::array<Tagged, N>& current, std::array<Tagged, N>* lower, std::array<Tagged, N>* upper,
             const std::array<SummaryItem, M>& items, const WorkingData& work) {
    static_assert(N == M);
    // Each row has its own bestEffort, so one failing figure does not stop the rows after it.
    for (std::size_t i = 0; i < N; ++i)
        bestEffort([&] { current[i] = Tagged(work.WorkSummary[items[i]].truncated()); });
    if (!lower)
        return;
    for (std::size_t i = 0; i < N; ++i) {
        (*lower)[i] = current[i];
        (*upper)[i] = current[i];
    }
}

} // namespace

void SetTaisyakuSimBase(TaisyakuSimSetData& set, const WorkingData& work) {
    setRows(set.Current, &set.Lower, &set.Upper, TaisyakuRowItems, work);
}

void SetSonekiSimBase(SonekiSimSetData& set, const WorkingData& work) {
    setRows(set.Current, &set.Lower, &set.Upper, SonekiBaseItems, work);
}

void SetSyokyakuSimBase(SyokyakuSimSetData& set, const WorkingData& work) {
    // N is named because nullptr gives the compiler nothing to deduce it from.
    setRows<SyokyakuItems>(set.ItemTotal, nullptr, nullptr, SyokyakuBaseItems, work);
}

void SetSaimuSimBase(SaimuSimSetData& set, const WorkingData& work) {
    setRows(set.Current, &set.Lower, &set.Upper, SaimuBaseItems, work);
}

} // namespace nv
