#include "model/shikaku_lookup.h"

#include "model/scoring_tables.h"
#include "model/summary.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

namespace nv {

namespace {

// A qualification code by its leading number; codes are almost always plain digits.  The quick
// path reads at most nine digits, which always fit an int, and gives up at the first character
// that is not a digit: a code from the table file may be anything.
double codeValue(const QString& code) {
    if (!code.isEmpty() && code.size() <= 9) {
        int v = 0;
        bool digits = true;
        for (const QChar c : code) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            v = v * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return v;
    }
    return LeadingNumber(code).value_or(0.0);
}

// The points as the counting stores them: a value above the person's best so far replaces it,
// rounded half to even; a value that does not fit a byte is skipped.  Since the person's best is
// a whole number, applying a row is the same as taking the larger of the best and this value.
std::uint8_t storedPoints(float p) {
    if (!(p > 0.0f))
        return 0;
    const double r = std::nearbyint(static_cast<double>(p));
    return r <= 255.0 ? static_cast<std::uint8_t>(r) : std::uint8_t{0};
}

std::atomic<std::uint64_t> lastGeneration{0};

} // namespace

const ShikakuLookup::Points* ShikakuLookup::find(std::int16_t q) const {
    const auto it = std::lower_bound(codes.begin(), codes.end(), q);
    if (it == codes.end() || *it != q)
        return nullptr;
    return &points[static_cast<std::size_t>(it - codes.begin())];
}

ShikakuLookup BuildShikakuLookup(const ScoringTables& tables) {
    ShikakuLookup lookup;
    lookup.rows = ShikakuTableRows(tables.UseTables2006);
    std::map<std::int16_t, ShikakuLookup::Points> merged;
    for (int r = 0; r < lookup.rows; ++r) {
        const ShikakuRow& row = tables.ShikakuTable[static_cast<std::size_t>(r)];
        const double v = codeValue(row.Code);
        // The roster holds 16-bit codes: a row whose code is no such number matches no one.
        if (!(v >= INT16_MIN && v <= INT16_MAX) || v != std::trunc(v))
            continue;
        ShikakuLookup::Points& points = merged[static_cast<std::int16_t>(v)];
        for (std::size_t s = 0; s < ShikakuTrades; ++s)
            points[s] = std::max(points[s], storedPoints(row.Points[s]));
    }
    lookup.codes.reserve(merged.size());
    lookup.points.reserve(merged.size());
    for (const auto& [code, points] : merged) {
        lookup.codes.push_back(code);
        lookup.points.push_back(points);
    }
    return lookup;
}

void PrepareScoringTables(ScoringTables& tables) {
    tables.ShikakuIndex = BuildShikakuLookup(tables);
    tables.ShikakuIndex.generation = ++lastGeneration;
}

const ShikakuLookup* PreparedShikakuLookup(const ScoringTables& tables) {
    const ShikakuLookup& lookup = tables.ShikakuIndex;
    if (lookup.generation == 0 || lookup.rows != ShikakuTableRows(tables.UseTables2006))
        return nullptr;
    return &lookup;
}

} // namespace nv
