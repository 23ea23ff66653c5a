#pragma once

// The result files of the full-automatic simulation (<code>.omd in the work folder) and the skip
// markers (<code>.omg) of the reverse calculation.  The result file is the program's own
// versioned format:
//
//   "NVOMD\r\n\x1a" (8 bytes), version (u16), rows, cols, fixed rows, fixed cols (u32 each),
//   one width per column (i32), then rows × cols cells, each its UTF-8 length (u32) and bytes;
//   big-endian throughout, nothing after the last cell.
//
// Every size is checked against sane maxima and the bytes left before anything is allocated, so
// a truncated or foreign file is refused with a message and never read past its end.

#include "automatic/core/omakase_result_grid.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace nv {

inline constexpr std::uint16_t OmakaseResultFileVersion = 1;
// More than any family keeps: 10,000 cases and three fixed rows; a few hundred columns.
inline constexpr std::int32_t OmakaseResultMaxRows = 20000;
inline constexpr std::int32_t OmakaseResultMaxCols = 1000;
inline constexpr std::int32_t OmakaseResultMaxCellBytes = 4096;

QByteArray EncodeOmakaseResultGrid(const OmakaseResultGrid& grid);

struct OmakaseResultRead {
    std::optional<OmakaseResultGrid> grid; // nullopt when refused
    QString message;                       // the reason, for the user, when refused
};
OmakaseResultRead DecodeOmakaseResultGrid(const QByteArray& bytes);

// "<folder>/<code>.omd" for a catalogue-shaped code (letter and four digits), "" for anything
// else, so that no other text can name a path.  The folder defaults to the work folder.
QString OmakaseResultPath(const QString& code, const QString& folder = QString());
// Written whole under a temporary name first; false (the old file untouched) on failure.
bool SaveOmakaseResultFile(const QString& code, const OmakaseResultGrid& grid,
                           const QString& folder = QString());
// The grid of a code, or the reason it cannot be read (missing, truncated, foreign).
OmakaseResultRead LoadOmakaseResultFile(const QString& code, const QString& folder = QString());
// Deletes every result file of the folder (names of a letter, four digits and ".omd").
void RemoveOmakaseResultFiles(const QString& folder = QString());

// The skip markers: a code whose marker exists is not run by the reverse calculation.
QString SkipMarkerPath(const QString& code, const QString& folder = QString());
bool HasSkipMarker(const QString& code, const QString& folder = QString());
// Creates (empty) or removes the marker; false when that could not be done.
bool SetSkipMarker(const QString& code, bool skip, const QString& folder = QString());

} // namespace nv
