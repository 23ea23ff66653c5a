#pragma once

// The company data file layout of versions 8.0 to 8.4: three periods with statements and review
// records interleaved, the register and per-trade texts in older shapes, growing with the minor
// version (8.1 the detailed statements, 8.2 the cost-report detail, 8.3 the stored settings, 8.4
// the review items of 2006).  Some 8.1 files use a much shorter layout, which is read on a
// second attempt.

#include "files/tdf_reader_common.h"
#include "model/company_data.h"

#include <QByteArrayView>
#include <QString>

namespace nv {

// Reads a file of minor version 0 to 4 into `data` as the loader has reset it.  For 8.1 a failed
// first attempt is followed by the short layout, which is accepted only when it accounts for the
// whole file: a damaged file of the long layout is reported, never opened half-read.
ReadResult ReadTdf80(QByteArrayView bytes, int minor, CompanyData& data);
ReadResult ReadTdf80File(const QString& path, int minor, CompanyData& data);

} // namespace nv
