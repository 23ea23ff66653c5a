#pragma once

// The qualification table prepared for counting: every row's code read once as a number, and the
// points of all rows that share a code merged into one line of points per code.  Counting the
// staff then finds a person's qualification by one search instead of reading every code of the
// table as text for every qualification of every roster line.

#include <array>
#include <cstdint>
#include <vector>

namespace nv {

struct ScoringTables;

inline constexpr int ShikakuTrades = 28;

struct ShikakuLookup {
    // The points a qualification gives per trade slot as the counting stores them (whole numbers
    // 0..255); a point value that the counting could not store counts as 0, which changes nothing.
    using Points = std::array<std::uint8_t, ShikakuTrades>;

    // The row count of the edition the lookup was built from; 0 while it has not been built.
    int rows = 0;
    // Which preparation this is: a different number for every build, so that counts kept beside
    // the working data can tell whether they were counted with these very tables.  0 unbuilt.
    std::uint64_t generation = 0;
    std::vector<std::int16_t> codes; // ascending, each once
    std::vector<Points> points;      // points[i] belongs to codes[i]

    // The merged points of qualification code q; nullptr when no row has that code.
    const Points* find(std::int16_t q) const;

    // Two lookups are alike when they map the same codes to the same points.
    friend bool operator==(const ShikakuLookup& a, const ShikakuLookup& b) {
        return a.rows == b.rows && a.codes == b.codes && a.points == b.points;
    }
};

// Builds the lookup of the qualification rows of the tables' edition (UseTables2006 chooses the
// row count).  A row's code counts by its leading number; every row of a code adds its points,
// the larger points per trade winning, exactly as the counting applies every matching row.
ShikakuLookup BuildShikakuLookup(const ScoringTables& tables);

// Prepares the lookups that depend on the tables alone and keeps them with the tables.  The
// loader does it after every successful read; whoever fills the tables by other means calls it
// after the last change.  Tables that were never prepared still score correctly, only slower.
void PrepareScoringTables(ScoringTables& tables);

// The prepared lookup when it belongs to the tables' current edition, else nullptr.
const ShikakuLookup* PreparedShikakuLookup(const ScoringTables& tables);

} // namespace nv
