#pragma once

#include <QString>

namespace nv::test {

// Points HOME, the XDG folders and the temporary folder at a fresh directory of this test run, so
// no test reads or writes the user's settings or work files.  Called once by the test main.
void installIsolatedEnvironment();
// Gives each test of the run fresh user folders of its own (settings, work folder, home), so that
// no test sees what another saved, whichever way and in whichever order the tests are run.
void installFreshUserPerTest();

// The root of the source tree (for committed fixtures and reference output).
QString sourceDir();

// The program folder of the build, where the scoring-table files are generated.
QString GeneratedTablesFolder();

} // namespace nv::test
