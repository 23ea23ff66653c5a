#pragma once

// A test fixture with the program as it starts: the main window with every window subsystem
// composed, the simulation definitions beside it, and a copy of the sample company open.  Message
// boxes are answered OK while the test runs and No while it ends (no save questions left over).

#include "app/composition_root.h"
#include "simulation/models/definition_files.h"
#include "support/sample_main_window.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace nv::test {

class ComposedProgramTest : public testing::Test, protected SampleMainWindow {
protected:
    ComposedProgramTest() {
        SetSimFileFolder(GeneratedTablesFolder() + QStringLiteral("/SimFile/"));
        recorder.setDefaultAnswer(Answer::OK);
        ComposeWindows(*main);
        EXPECT_TRUE(openSampleInMain());
    }
    ~ComposedProgramTest() override {
        closeMain();
        SetSimFileFolder({});
    }
};

} // namespace nv::test
