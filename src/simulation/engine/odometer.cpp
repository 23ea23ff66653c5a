#include "simulation/engine/odometer.h"

#include <chrono>

namespace nv {

namespace {

constexpr int MaxGridScale = 6;
constexpr std::int64_t MaxGridUnits = 1'000'000'000'000'000; // 10^15

// The clock is read only every so many units of work, and the sink called only when the interval
// has passed, so progress costs nothing measurable in the walk.
class ProgressClock {
public:
    ProgressClock(const ProgressSink& sink) : m_sink(sink), m_last(std::chrono::steady_clock::now()) {}
    void tick(std::int64_t searched, std::int64_t kept) {
        if (!m_sink)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last >= std::chrono::milliseconds(ProgressIntervalMs)) {
            m_last = now;
            m_sink(EnumerationProgress{searched, kept});
        }
    }

private:
    const ProgressSink& m_sink;
    std::chrono::steady_clock::time_point m_last;
};

struct Walk {
    std::span<const OdometerItem> items;
    const KeptRule& rule;
    std::int64_t cap;
    const CancelToken* cancel;
    EnumerationResult result;
    std::vector<std::int64_t> values;
    std::size_t n;

    bool cancelled() const { return cancel && cancel->isCancelled(); }

    // Writes the changes of the odometer's combination into the next free slot and keeps it when
    // the rule says so.  True when the cap is reached.
    bool visit() {
        ++result.searched;
        const std::size_t slot = static_cast<std::size_t>(result.kept) * n;
        if (result.deltas.size() < slot + n)
            result.deltas.resize(slot + n);
        std::int64_t* d = result.deltas.data() + slot;
        for (std::size_t i = 0; i < n; ++i)
            d[i] = values[i] - items[i].current;
        bool keep = true;
        switch (rule.kind) {
        case KeptRule::Kind::KeepAll:
            break;
        case KeptRule::Kind::WeightedSumZero: {
            std::int64_t sum = 0;
            for (std::size_t i = 0; i < n; ++i)
                sum += rule.weights[i] * d[i];
            keep = sum == 0;
            break;
        }
        case KeptRule::Kind::Custom:
            keep = rule.predicate(std::span<std::int64_t>(d, n));
            break;
        }
        if (keep)
            ++result.kept;
        return result.kept >= cap;
    }

    // The items that take more than one value, in walking order; the others stay at their lower
    // limits and only add a constant to every sum.
    std::vector<std::size_t> moving;
    // Zero-sum rule: the weighted sum of the changes of every item but the innermost moving one,
    // kept up to date as the odometer turns.
    std::int64_t outerSum = 0;
    bool trackSum = false;

    // Moves the outer moving items (all but the innermost) to their next combination; false when
    // they have all run through.
    bool stepOuter() {
        for (std::size_t m = moving.size() - 1; m-- > 0;) {
            const std::size_t k = moving[m];
            const OdometerItem& it = items[k];
            if (values[k] + it.step <= it.upper) {
                values[k] += it.step;
                if (trackSum)
                    outerSum += rule.weights[k] * it.step;
                return true;
            }
            if (trackSum)
                outerSum -= rule.weights[k] * (values[k] - it.lower);
            values[k] = it.lower;
        }
        return false;
    }

    // The innermost moving item solved for the zero sum: at most one of its values can balance
    // the other items, so its whole run is counted without being walked.  True when the cap is
    // reached.
    bool innerSolved(std::size_t last, std::int64_t innerCount) {
        const OdometerItem& in = items[last];
        const int w = rule.weights[last];
        // w * (v - current) = -outerSum
        const std::int64_t v = in.current - w * outerSum;
        std::int64_t k = -1;
        if (v >= in.lower) {
            const std::int64_t offset = v - in.lower;
            if (offset % in.step == 0 && offset / in.step < innerCount)
                k = offset / in.step;
        }
        if (k < 0) {
            result.searched += innerCount;
            return false;
        }
        values[last] = v;
        result.searched += k;
        const bool full = visit();
        values[last] = in.lower;
        if (full)
            return true;
        result.searched += innerCount - k - 1;
        return false;
    }
};

} // namespace

std::int64_t ItemValueCount(const OdometerItem& item) {
    if (item.lower >= item.upper || item.step <= 0)
        return 1;
    return (item.upper - item.lower) / item.step + 1;
}

std::optional<std::int64_t> CountCombinations(std::span<const OdometerItem> items) {
    std::int64_t total = 1;
    for (const OdometerItem& item : items) {
        if (__builtin_mul_overflow(total, ItemValueCount(item), &total))
            return std::nullopt;
    }
    return total;
}

Decimal OdometerGrid::toAmount(std::int64_t units) const {
    Decimal d(units);
    if (scale > 0)
        d /= Decimal::pow10(scale);
    return d;
}

std::optional<OdometerGrid> MakeOdometerGrid(std::span<const Tagged> lower, std::span<const Tagged> upper,
                                             std::span<const Tagged> current, const Tagged& step) {
    const std::size_t n = current.size();
    if (lower.size() != n || upper.size() != n)
        return std::nullopt;
    std::vector<Decimal> amounts;
    amounts.reserve(3 * n + 1);
    for (std::span<const Tagged> column : {lower, upper, current}) {
        for (const Tagged& value : column) {
            const std::optional<Decimal> d = value.toDecimal();
            if (!d)
                return std::nullopt;
            amounts.push_back(*d);
        }
    }
    const std::optional<Decimal> s = step.toDecimal();
    if (!s)
        return std::nullopt;
    amounts.push_back(*s);

    int scale = 0;
    for (const Decimal& d : amounts)
        scale = std::max(scale, d.normalized().scale());
    if (scale > MaxGridScale)
        return std::nullopt;
    std::vector<std::int64_t> units;
    units.reserve(amounts.size());
    try {
        const Decimal factor = Decimal::pow10(scale);
        for (const Decimal& d : amounts) {
            const Decimal u = d * factor;
            const std::int64_t v = u.toInt64();
            if (v > MaxGridUnits || v < -MaxGridUnits)
                return std::nullopt;
            units.push_back(v);
        }
    } catch (const DecimalError&) {
        return std::nullopt;
    }

    OdometerGrid grid;
    grid.scale = scale;
    grid.items.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        grid.items[i] = OdometerItem{units[i], units[n + i], units.back(), units[2 * n + i]};
    return grid;
}

EnumerationResult Enumerate(std::span<const OdometerItem> items, const KeptRule& rule, std::int64_t cap,
                            const CancelToken* cancel, const ProgressSink& progress) {
    Walk walk{items, rule, cap, cancel, {}, {}, items.size(), {}, 0, false};
    const std::size_t n = items.size();
    if (cap <= 0)
        return walk.result;
    const std::optional<std::int64_t> total = CountCombinations(items);
    const std::int64_t room = std::min<std::int64_t>(cap, total.value_or(cap));
    walk.result.deltas.reserve(static_cast<std::size_t>(room) * n);
    if (n == 0) {
        walk.result.capped = walk.visit();
        walk.result.deltas.resize(static_cast<std::size_t>(walk.result.kept) * n);
        return walk.result;
    }
    walk.values.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        walk.values[i] = items[i].lower;

    for (std::size_t i = 0; i < n; ++i)
        if (ItemValueCount(items[i]) > 1)
            walk.moving.push_back(i);
    if (walk.moving.empty()) {
        walk.result.capped = walk.visit();
        walk.result.deltas.resize(static_cast<std::size_t>(walk.result.kept) * n);
        return walk.result;
    }
    const std::size_t last = walk.moving.back();
    const OdometerItem& in = items[last];
    const std::int64_t innerCount = ItemValueCount(in);
    const bool solve =
        rule.kind == KeptRule::Kind::WeightedSumZero && rule.weights.size() == n && rule.weights[last] != 0;
    if (solve) {
        walk.trackSum = true;
        for (std::size_t i = 0; i < n; ++i)
            if (i != last)
                walk.outerSum += rule.weights[i] * (walk.values[i] - items[i].current);
    }
    ProgressClock clock(progress);
    std::uint32_t beat = 0;
    bool full = false;
    do {
        if (solve) {
            full = walk.innerSolved(last, innerCount);
        } else {
            std::int64_t& v = walk.values[last];
            for (std::int64_t k = 0; k < innerCount && !full; ++k, v += in.step) {
                full = walk.visit();
                // A long innermost run still serves the progress and sees Cancel.
                if ((k & 0xFFFF) == 0xFFFF) {
                    clock.tick(walk.result.searched, walk.result.kept);
                    if (walk.cancelled())
                        break;
                }
            }
            v = in.lower;
        }
        if (full) {
            walk.result.capped = true;
            break;
        }
        if (walk.cancelled()) {
            walk.result.cancelled = true;
            break;
        }
        if ((++beat & 0xFFF) == 0 || innerCount > 4096)
            clock.tick(walk.result.searched, walk.result.kept);
    } while (walk.stepOuter());
    walk.result.deltas.resize(static_cast<std::size_t>(walk.result.kept) * n);
    return walk.result;
}

} // namespace nv
