#pragma once

// The result files of the full-automatic simulation (<code>.omd in the work folder) and the skip
// markers (<code>.omg) of the reverse calculation.  The result file is the program's own
// versioned format:
//
//   "NVOMD\r\n\x1a" (8 bytes), version (u16), rows, cols, fixed rows, fixed cols (u32 each),
//   one width per column (i32), then rows × cols cells, each its UTF-8 length (u32) and bytes;
//   big-endian throughout, nothing after the last cell.
//
// Every size is checked against what a run can produce and the bytes left before anything is allocated, so
// a truncated or foreign file is refused with a message and never read past its end.

#include "automatic/core/omakase_result_grid.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace nv {

inline constexpr std::uint16_t OmakaseResultFileVersion = 1;
inline constexpr std::int32_t OmakaseResultMaxCellBytes = 4096;

// The largest grid a run of a code can produce: its family's fixed rows and cap of kept cases,
// its fixed columns and item columns (with the bidding rank and every item shown).  A file that
// declares more was not written by a run and is refused.
struct OmakaseGridBounds {
    std::int32_t maxRows = 0;
    std::int32_t maxCols = 0;
    std::int32_t maxFixedRows = 0;
    std::int32_t maxFixedCols = 0;
};
// The bounds of a code's family; for "" (or any other text) the largest of all families.
OmakaseGridBounds OmakaseGridBoundsOf(const QString& code);
// The largest file a run's grid within the bounds makes: the bound of the read.
qint64 OmakaseResultMaxFileBytes(const OmakaseGridBounds& bounds);

QByteArray EncodeOmakaseResultGrid(const OmakaseResultGrid& grid);

struct OmakaseResultRead {
    std::optional<OmakaseResultGrid> grid; // nullopt when refused
    QString message;                       // the reason, for the user, when refused
};
// `code` bounds the grid by its family (the largest family's bounds when "").
OmakaseResultRead DecodeOmakaseResultGrid(const QByteArray& bytes, const QString& code = QString());

// "<folder>/<code>.omd" for a catalogue-shaped code (letter and four digits), "" for anything
// else, so that no other text can name a path.  The folder defaults to the work folder.
QString OmakaseResultPath(const QString& code, const QString& folder = QString());
// Written whole under a temporary name first; false (the old file untouched) on failure.
bool SaveOmakaseResultFile(const QString& code, const OmakaseResultGrid& grid,
                           const QString& folder = QString());
// The grid of a code, or the reason it cannot be read (missing, truncated, foreign, larger than
// a run of the code can make, not a regular file).
OmakaseResultRead LoadOmakaseResultFile(const QString& code, const QString& folder = QString());
// Deletes every result file of the folder (names of a letter, four digits and ".omd").
void RemoveOmakaseResultFiles(const QString& folder = QString());

// The skip markers: a code whose marker exists is not run by the reverse calculation.
QString SkipMarkerPath(const QString& code, const QString& folder = QString());
bool HasSkipMarker(const QString& code, const QString& folder = QString());
// Creates (empty) or removes the marker; false when that could not be done.
bool SetSkipMarker(const QString& code, bool skip, const QString& folder = QString());

} // namespace nv
