#pragma once

#include <QByteArray>

namespace nv::test {

// The bytes of the bundled sample company (a fictional mid-size general contractor applying for
// four trades), written by the test byte builder from the documented layout of a 9.3 company
// data file.  data/sample/sample-company.tdf holds exactly these bytes.
QByteArray BuildSampleCompany();
// The sample company applying for only the first `appliedTrades` of its four trades (土木一式 first),
// its other figures as they are.
QByteArray BuildSampleCompany(int appliedTrades);

} // namespace nv::test

#include <QString>

namespace nv {
struct ReviewModel;
}

namespace nv::test {

// Reads a company data file into a fresh model and prepares it as opening does (summary,
// working data, taxes, opening scores), without a session or a message.  False when the file
// cannot be read.
bool OpenPreparedCompany(const QString& path, ReviewModel& model);

// The bundled sample company in the source tree (data/sample/sample-company.tdf).
QString SampleCompanyPath();

} // namespace nv::test
