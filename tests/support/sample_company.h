#pragma once

#include <QByteArray>

namespace nv::test {

// The bytes of the bundled sample company (a fictional mid-size general contractor applying for
// four trades), written by the test byte builder from the documented layout of a 9.3 company
// data file.  data/sample/sample-company.tdf holds exactly these bytes.
QByteArray BuildSampleCompany();

} // namespace nv::test
