#pragma once

// The scoring-table files that come with the program are built from tables whose values are
// published in a few rows only: scores computed with them are not the official figures.  The
// program recognises them by their digests (recorded when the build made them), so that the file
// format stays as it is and a file the user built from the official values is told apart.

#include <QByteArrayView>
#include <QString>

namespace nv {

// The SHA-256 digest (lower-case hex) of the bundled file of an edition (1: the 2006 rules).
const char* BundledTableDigest(int useTables2006);

// Whether `bytes`, the bytes the loader reads its tables from (a file's tail after the last row
// left out), are those of the bundled scoring-table file of the edition.
bool IsBundledTableFile(QByteArrayView bytes, int useTables2006);

// The one line that the windows and the printed notice show while bundled tables are in use.
QString ProvisionalTablesNote();
// The note's tip on screen: what the provisional scores are not good for, and what to do.
QString ProvisionalTablesTip();

} // namespace nv
