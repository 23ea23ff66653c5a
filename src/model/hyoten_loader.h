#pragma once

#include "model/scoring_tables.h"

#include <QByteArrayView>
#include <QString>

namespace nv {

// Why a scoring-table file could not be used.  SizeMismatch: the rows fill less than half of the
// file, so it is no table file with a few bytes after its rows (a file of zeros, say).
enum class HyotenReadError { None, Missing, Unreadable, TooShort, SizeMismatch };

// Reads the eleven tables of one edition from the bytes of a scoring-table file into `tables`
// (its UseTables2006 chooses the row counts).  Bytes after the last qualification row are
// ignored; `used`, when given, gets how many bytes the rows took.  On a file that ends too early
// nothing of `tables` changes and false is returned.
bool ParseHyotenTables(QByteArrayView bytes, ScoringTables& tables, qsizetype* used = nullptr);

// Loads the tables of the edition `tables.UseTables2006` from the program folder.  A missing
// file is reported with the program's own message; a file that cannot be opened, ends too early
// or is far larger than its rows goes to the error reporter; the splash window is closed before
// either, so that nothing stands over the message.  True when every table was read.  On any failure the
// tables keep their previous contents in full: a half-read edition is never left in use.
bool LoadHyotenTables(ScoringTables& tables);
// The same from another folder (given with or without its trailing "/").
bool LoadHyotenTables(ScoringTables& tables, const QString& folder, HyotenReadError* error = nullptr);

} // namespace nv
