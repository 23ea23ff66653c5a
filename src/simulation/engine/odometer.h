#pragma once

// The enumeration core shared by every financial family: an odometer over items, each running
// from its lower limit by its step while not above its upper limit (once when the two limits are
// equal), item 0 on the outermost level and the last item on the innermost.  Each combination
// visited raises the searched count; the family's kept rule decides whether it becomes a case.
// The walk stops at the cap of kept cases, or when the cancel token is set (the cases found so
// far stay).  Values are whole numbers of grid units (see OdometerGrid): the walk runs on 64-bit
// integers, which is what makes billions of visits per run affordable.

#include "model/decimal.h"
#include "model/tagged.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace nv {

// One item of the odometer, in grid units.
struct OdometerItem {
    std::int64_t lower = 0;
    std::int64_t upper = 0;
    std::int64_t step = 0; // 0 or a lower limit equal to the upper one: the item has one value
    std::int64_t current = 0;
};

// The values an item takes: (upper - lower) / step + 1, and 1 when the upper limit is not above
// the lower one (the lower value is visited once all the same) or the step is not positive.
std::int64_t ItemValueCount(const OdometerItem& item);

// The number of combinations, computed in 64 bits; nullopt when the product does not fit.  The
// start commands refuse a run of 2^31 combinations or more (SimComboLimit).
std::optional<std::int64_t> CountCombinations(std::span<const OdometerItem> items);
inline constexpr std::int64_t SimComboLimit = std::int64_t{1} << 31;

// Records of decimals turned into odometer items: every amount is multiplied by 10^scale, scale
// being the smallest that makes every limit, current value and the step whole (at most 6), and no
// value may exceed 10^15 grid units in size, so that sums of changes never overflow.
struct OdometerGrid {
    std::vector<OdometerItem> items;
    int scale = 0;
    // A change in grid units as the decimal the case records keep.
    Decimal toAmount(std::int64_t units) const;
};
// nullopt when an amount is not a number or does not fit in 64 bits at the needed scale.
std::optional<OdometerGrid> MakeOdometerGrid(std::span<const Tagged> lower, std::span<const Tagged> upper,
                                             std::span<const Tagged> current, const Tagged& step);

// Which combinations become cases.  The rule sees the changes (value - current) of the
// combination, in grid units, and may rewrite them (the balance sheet's variant 1 does).
struct KeptRule {
    enum class Kind {
        KeepAll,         // every combination
        WeightedSumZero, // sum of weight(i) * change(i) is exactly 0 (weights -1, 0 or 1)
        Custom,          // the predicate decides
    };
    Kind kind = Kind::KeepAll;
    std::vector<int> weights;                               // WeightedSumZero: one per item
    std::function<bool(std::span<std::int64_t>)> predicate; // Custom

    static KeptRule keepAll() { return {}; }
    static KeptRule sumZero(std::vector<int> weights) {
        return {Kind::WeightedSumZero, std::move(weights), {}};
    }
    static KeptRule custom(std::function<bool(std::span<std::int64_t>)> p) {
        return {Kind::Custom, {}, std::move(p)};
    }
};

// Set by Cancel; read by the walk and the scoring between their units of work.  Safe to set from
// another thread.
class CancelToken {
public:
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    void reset() { m_cancelled.store(false, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancelled{false};
};

// What the progress window shows while the walk runs.
struct EnumerationProgress {
    std::int64_t searched = 0; // combinations visited so far
    std::int64_t kept = 0;     // cases kept so far
};
// Called by the walk about every ProgressInterval of wall time (and never more often), on the
// walk's thread; it may serve the event loop and set the cancel token.
using ProgressSink = std::function<void(const EnumerationProgress&)>;
inline constexpr int ProgressIntervalMs = 30;

struct EnumerationResult {
    // The changes of the kept cases in grid units, case after case, items.size() values each.
    std::vector<std::int64_t> deltas;
    std::int64_t kept = 0;
    std::int64_t searched = 0;
    bool capped = false;    // the cap of kept cases was reached
    bool cancelled = false; // the cancel token ended the walk
    std::span<const std::int64_t> caseDeltas(std::int64_t c, std::size_t items) const {
        return std::span<const std::int64_t>(deltas).subspan(static_cast<std::size_t>(c) * items, items);
    }
};

// Walks every combination in the visiting order and keeps at most `cap` cases.
EnumerationResult Enumerate(std::span<const OdometerItem> items, const KeptRule& rule, std::int64_t cap,
                            const CancelToken* cancel = nullptr, const ProgressSink& progress = {});

} // namespace nv
