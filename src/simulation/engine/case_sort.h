#pragma once

// The ranking sorts of the simulations, as the result windows have always listed them: a
// quicksort that takes the middle element of a range as its pivot (not stable), first by score,
// highest first, then, inside every run of neighbours with equal keys, by the families' tie keys.
// The order of equal cases follows from the swaps of this very scheme, and it decides the ranks
// the user sees, so no other sort may stand in for it.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace nv {

// Sorts cases[lo..hi] (both ends included) so that `before(a, b)` never holds for a case after
// b: for a range take the key of the element at (lo + hi) / 2; i = lo, j = hi; advance i while
// element i comes before the pivot, move j back while the pivot comes before element j, and when
// i <= j swap the two and step both; until i > j; then sort lo..j and i..hi.
template <class Case, class Before>
void PivotQuickSort(std::vector<Case>& cases, std::int64_t lo, std::int64_t hi, const Before& before) {
    while (lo < hi) {
        const Case pivot = cases[static_cast<std::size_t>((lo + hi) / 2)];
        std::int64_t i = lo;
        std::int64_t j = hi;
        do {
            while (before(cases[static_cast<std::size_t>(i)], pivot))
                ++i;
            while (before(pivot, cases[static_cast<std::size_t>(j)]))
                --j;
            if (i <= j) {
                using std::swap;
                swap(cases[static_cast<std::size_t>(i)], cases[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        // Recursing into the smaller side and looping on the larger keeps the depth small; the
        // two sides are disjoint, so the order of their sorting changes nothing.
        if (j - lo < hi - i) {
            if (lo < j)
                PivotQuickSort(cases, lo, j, before);
            lo = i;
        } else {
            if (i < hi)
                PivotQuickSort(cases, i, hi, before);
            hi = j;
        }
    }
}

// Sorts every run of neighbours of cases[0..count-1] for which `same(a, b)` holds, each run on
// its own by `before`.  A run is found by walking i from 0 to count - 2 and comparing case i with
// case i + 1; a run of at least two cases is sorted where it ends, the last one after the walk.
template <class Case, class Same, class Before>
void SortEqualRuns(std::vector<Case>& cases, std::int64_t count, const Same& same, const Before& before) {
    if (count < 2)
        return;
    std::int64_t start = 0;
    for (std::int64_t i = 0; i + 1 < count; ++i) {
        if (!same(cases[static_cast<std::size_t>(i)], cases[static_cast<std::size_t>(i + 1)])) {
            if (i > start)
                PivotQuickSort(cases, start, i, before);
            start = i + 1;
        }
    }
    if (count - 1 > start)
        PivotQuickSort(cases, start, count - 1, before);
}

// The final sort of the per-trade simulations (completed amounts, works): the pivot is the case
// that stands at index lo at the moment of each comparison, not a copy, so it changes when lo takes
// part in a swap.  i = lo, j = hi; while i <= j: advance i while element i comes before the case
// at lo, move j back while the case at lo comes before element j; when i <= j swap the two and
// step both; then sort i..hi and lo..j.  The order of cases equal in every key follows from
// exactly these swaps.  The bounds guards never stop a walk the scheme itself would end.
// `eachCall` runs once per range sorted (the progress window blinks and serves its events).
template <class Case, class Before>
void LeadPivotQuickSort(std::vector<Case>& cases, std::int64_t lo, std::int64_t hi, const Before& before,
                        const std::function<void()>& eachCall = {}) {
    const auto at = [&](std::int64_t k) -> Case& { return cases[static_cast<std::size_t>(k)]; };
    for (;;) {
        if (eachCall)
            eachCall();
        if (lo >= hi)
            return;
        std::int64_t i = lo;
        std::int64_t j = hi;
        while (j >= i) {
            while (i <= hi && before(at(i), at(lo)))
                ++i;
            while (j >= lo && before(at(lo), at(j)))
                --j;
            if (j < i)
                break;
            if (i != j) {
                using std::swap;
                swap(at(i), at(j));
            }
            ++i;
            --j;
        }
        // The two ranges are disjoint, so the order of their sorting changes nothing; recursing
        // into the smaller keeps the depth small on lists that are already in order.
        if (j - lo < hi - i) {
            LeadPivotQuickSort(cases, lo, j, before, eachCall);
            lo = i;
        } else {
            LeadPivotQuickSort(cases, i, hi, before, eachCall);
            hi = j;
        }
    }
}
} // namespace nv
