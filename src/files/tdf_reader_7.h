#pragma once

// The company data file layout of versions 7.0 and 7.1, and of the 7.1-layout copies that the
// converter makes of the oldest files.  Three periods, the review record and roster in their
// 7.x shapes, the register in its oldest shape, and an optional trailing KihonExt.  7.0 files
// also get some statement lines moved to their 7.1 places.

#include "files/tdf_reader_common.h"
#include "model/company_data.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace nv {

// `minor` 0 for 7.0 files, 1 for 7.1 files and converted copies.
ReadResult ReadTdf7(QByteArrayView bytes, int minor, CompanyData& data);
ReadResult ReadTdf7File(const QString& path, int minor, CompanyData& data);

// The 7.0 fix-ups of one period's corporate statements.
void FixStatements70(CompanyData& data, std::size_t slot);

// True for a numbered "other" label: "その他" followed by a number in half-width or full-width
// digits ("その他２８").
bool IsSonotaNumbered(QStringView text);

} // namespace nv
