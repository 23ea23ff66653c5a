#pragma once

// Bidding ranks (格付): one table per trade slot of rank symbols and the P range each covers, as a
// public agency grades contractors.  The simulations show the rank a simulated P reaches.

#include "platform/file_utils.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace nv {

struct RankRow {
    QString RankSymbol;
    std::int32_t UpperP = 0; // highest P of the rank; 0 = no upper limit
    std::int32_t LowerP = 0; // lowest P of the rank; 0 for the bottom rank
    friend bool operator==(const RankRow&, const RankRow&) = default;
};

// Tables 0..27 are the construction trades; table 28 exists in memory and in the file but is not
// offered by the editor.
inline constexpr int RankTableCount = 29;
// Rows a table gets when it is reset.
inline constexpr int RankRowsInitial = 10;
// The most rows a table read from a file may have: far more than any agency uses, and small
// enough that a damaged count cannot make the reader allocate without limit.
inline constexpr int RankRowsMax = 1000;
// The longest rank symbol, in bytes of the Japanese code page: far longer than any agency's symbol
// ("A", "特A", "ＡＡ"), and short enough that the largest rank file stays a few MB.  A file with a
// longer symbol is damaged; the tables never write one.
inline constexpr int RankSymbolMaxBytes = 255;
// The most bytes that the 29 tables can take in a rank file: per table its row count and array
// description (14 bytes) and RankRowsMax rows of the longest symbol (its byte count, its bytes and
// the two bounds); about 7.3 MB.  A file is read up to this size and no further, as nothing beyond
// it can belong to the tables.
inline constexpr std::int64_t RankFileMaxBytes =
    RankTableCount * (14 + std::int64_t{RankRowsMax} * (2 + RankSymbolMaxBytes + 4 + 4));

struct RankTables {
    std::array<std::vector<RankRow>, RankTableCount> RankTable;
    // Always the length of each table; kept beside it because the file and the editor use it.
    std::array<std::int32_t, RankTableCount> RankCount{};

    RankTables();
    friend bool operator==(const RankTables&, const RankTables&) = default;
};

// Every table gets 10 empty rows.
void InitRankTables(RankTables& tables);

// The rank folder in the work folder ("RnkDt/", created when missing) and the working table that
// is loaded at start-up and saved at exit.
QString RankFolderPath();
QString WorkingRankFilePath();
inline constexpr const char16_t* WorkingRankFileName = u"KvoQkRank.rkd";

// Why a rank file was not read.  A file larger than any 29 tables (RankFileMaxBytes) is damaged.
enum class RankFileFault { None, Missing, NotRegular, Unreadable, Damaged };
// Reads the 29 tables from a rank file without a word; on any fault no table changes.
RankFileFault ReadRankFile(RankTables& tables, const QString& path);
// Loads the 29 tables from a rank file.  Does nothing (and returns false) when the path is empty
// or nothing exists there.  A file that cannot be read or is damaged is reported through the error
// reporter and changes no table.  True when the tables were replaced.
bool LoadRankFile(RankTables& tables, const QString& path);

// What start-up made of the working rank table.
enum class WorkingRankLoad {
    Loaded,  // its tables are in use
    Absent,  // nothing there
    Kept,    // unusable (a folder or pipe too), renamed beside it (RankFileKeptMark) to outlive saves
    InTheWay // unusable and could not be renamed: nothing may be written over it
};
// Added to the name of a working rank table that could not be used, to keep it.
inline constexpr const char16_t* RankFileKeptMark = DamagedFileMark;
// Loads the working rank table like LoadRankFile.  What is there but cannot be used (damaged, too
// large, unreadable, a folder, pipe or device) is the user's all the same: it is renamed, and the
// message says under which name it is kept.
WorkingRankLoad LoadWorkingRankFile(RankTables& tables, const QString& path);
// Writes the 29 tables; the previous file is replaced only once the new one is complete.  A file
// that is read-only is not replaced.  Failures are reported through the error reporter; false then.
bool SaveRankFile(const RankTables& tables, const QString& path);

// `symbol` cut to the whole characters that fit in RankSymbolMaxBytes.
QString FitRankSymbol(const QString& symbol);

// The bytes of a rank file, and their reading; ParseRankFile returns false (and changes nothing)
// on a damaged or truncated file.  Bytes after the 29th table are not read.
QByteArray WriteRankBytes(const RankTables& tables);
bool ParseRankBytes(QByteArrayView bytes, RankTables& tables);

// The rank symbol of P score `p` in table `tradeIndex`: the first row whose range holds p.  "－"
// when no row matches or the row has no symbol; "" for a negative index, and for an index beyond
// the tables (reported through the error reporter).
QString GetRank(const RankTables& tables, int tradeIndex, int p);

} // namespace nv
