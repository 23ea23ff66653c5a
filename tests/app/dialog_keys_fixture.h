#pragma once

// The program as it starts, for the tests of the dialogs' keys (suite DialogKeys, in more than one
// file): the sample company open, and the settings the dialogs are made with, their data folder
// the test's own.

#include "app/composed_program_test.h"
#include "settings/app_settings.h"

namespace nv::test {

class DialogKeys : public ComposedProgramTest {
protected:
    DialogKeys() {
        settings = session.settings();
        settings.AppOptions.DataPath = work.path();
    }
    AppSettings settings;
};

} // namespace nv::test
