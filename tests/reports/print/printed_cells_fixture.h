#pragma once

// The fixture of the printed-page tests: the program's fresh settings and the sample company opened
// in a Session.  One class for every file that adds tests to the suite.

#include "reports/print/fresh_settings.h"
#include "reports/print/sample_reports_fixture.h"

namespace nv::test {

class PrintedCells : public FreshSettings, public SampleReports {};

} // namespace nv::test
