#pragma once

// The bracket tables of the review's scoring rules, one set per edition of the rules, read from
// the scoring-table data file beside the program ("Sinhyo2006.dat" or "Sinhyo.dat").  The row
// types keep the widths of the file, and the leading Mark byte of each row is carried as read.

#include "model/grid.h"
#include "model/shikaku_lookup.h"

#include <QString>

#include <array>
#include <cstdint>

namespace nv {

struct X1TableRow {
    std::uint8_t Mark = 0;
    std::int32_t Bound = 0; // lower bound of the bracket, thousand yen
    std::int16_t FixedScore = 0;
    std::int32_t CoefA = 0; // X1 = CoefA * amount / CoefB + CoefC within the bracket
    std::int32_t CoefB = 0;
    std::int32_t CoefC = 0;
    friend bool operator==(const X1TableRow&, const X1TableRow&) = default;
};

struct ScoreTableRow {
    std::uint8_t Mark = 0;
    std::int32_t Bound = 0; // a descending threshold, or the exact key of a sum table
    std::int16_t Score = 0;
    friend bool operator==(const ScoreTableRow&, const ScoreTableRow&) = default;
};

struct WSaigaiRow {
    std::uint8_t Mark = 0;
    std::int32_t Bound = 0;
    std::array<float, 7> Value{};
    friend bool operator==(const WSaigaiRow&, const WSaigaiRow&) = default;
};

struct WKeiriRow {
    std::uint8_t Mark = 0;
    std::int32_t Bound = 0;
    std::array<float, 6> Value{};
    friend bool operator==(const WKeiriRow&, const WKeiriRow&) = default;
};

struct ShikakuRow {
    std::uint8_t Mark = 0;
    QString Code; // the qualification code as digits
    QString Name;
    std::array<float, 28> Points{}; // per construction trade slot 0..27: 0, 1, 2 or 5
    friend bool operator==(const ShikakuRow&, const ShikakuRow&) = default;
};

// Row counts.  The sum table of W and the qualification table differ between the editions; the
// file carries no edition mark, so the count comes from the edition the caller chose.
inline constexpr int X1TableRows = 45;
inline constexpr int X2TableRows = 91;
inline constexpr int X2JikoTableRows = 61;
inline constexpr int X2SyokuinTableRows = 31;
inline constexpr int WTableRowsMax = 104;
inline constexpr int WEigyoTableRows = 31;
inline constexpr int WSaigaiTableRows = 9;
inline constexpr int WKeiriTableRows = 7;
inline constexpr int WFukushiItems = 8;
inline constexpr int WFukushiColumns = 3;
inline constexpr int ZTableRows = 30;
inline constexpr int ShikakuTableRowsMax = 107;

// The rule editions: 1 the rules in force from 2006-05-01, 0 those from 2003-10-01.
inline constexpr int Tables2006 = 1;
inline constexpr int Tables2003 = 0;

inline constexpr int WTableRows(int useTables2006) {
    return useTables2006 != 0 ? 104 : 101;
}
inline constexpr int ShikakuTableRows(int useTables2006) {
    return useTables2006 != 0 ? 107 : 106;
}

// File names of the two editions in the program folder.
QString HyotenFileName(int useTables2006);

// Byte sizes of the fixed-width rows in the file.
inline constexpr int X1TableRowBytes = 19;
inline constexpr int ScoreTableRowBytes = 7;
inline constexpr int WSaigaiRowBytes = 33;
inline constexpr int WKeiriRowBytes = 29;
inline constexpr int ShikakuRowFixedBytes = 117; // plus the byte counts of Code and Name
// Where the qualification rows start: every table before them has fixed-width rows.
inline constexpr int ShikakuTableOffset(int useTables2006) {
    return X1TableRows * X1TableRowBytes +
           (X2TableRows + X2JikoTableRows + X2SyokuinTableRows + WTableRows(useTables2006) + WEigyoTableRows +
            ZTableRows) *
               ScoreTableRowBytes +
           WSaigaiTableRows * WSaigaiRowBytes + WKeiriTableRows * WKeiriRowBytes +
           WFukushiItems * WFukushiColumns * 4;
}
static_assert(ShikakuTableOffset(1) == 3887);
static_assert(ShikakuTableOffset(0) == 3866);

// The scoring tables of one edition.  All zero until the first load.  `UseTables2006` is the
// edition the caller chose: the loader picks the file by it, and the score routines take the
// row counts of the W sum table and the qualification table from it.
struct ScoringTables {
    int UseTables2006 = Tables2006;
    // Read from a scoring-table file that came with the program (see bundled_tables.h): its
    // values are provisional, and every place that shows scores says so.
    bool Provisional = false;

    std::array<X1TableRow, X1TableRows> X1Table{};
    std::array<ScoreTableRow, X2TableRows> X2Table{};
    std::array<ScoreTableRow, X2JikoTableRows> X2JikoTable{};
    std::array<ScoreTableRow, X2SyokuinTableRows> X2SyokuinTable{};
    std::array<ScoreTableRow, WTableRowsMax> WTable{};
    std::array<ScoreTableRow, WEigyoTableRows> WEigyoTable{};
    std::array<WSaigaiRow, WSaigaiTableRows> WSaigaiTable{};
    std::array<WKeiriRow, WKeiriTableRows> WKeiriTable{};
    // (item 0..7, column 0..2); the file lays it down column by column.
    Grid2<float, WFukushiItems, WFukushiColumns> WFukushiTable{};
    std::array<ScoreTableRow, ZTableRows> ZTable{};
    std::array<ShikakuRow, ShikakuTableRowsMax> ShikakuTable{};

    // Prepared from the rows above when the tables are loaded (PrepareScoringTables), so that the
    // score routines do not work them out again on every evaluation.
    ShikakuLookup ShikakuIndex;

    friend bool operator==(const ScoringTables&, const ScoringTables&) = default;
};

} // namespace nv
