#include "frame/session/work_files.h"
#include "platform/app_info.h"

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

// The simulation logs live in the work folder.
TEST(WorkFiles, TheSimulationLogsAreInTheWorkFolder) {
    const QString work = GetWorkPath();
    EXPECT_EQ(SimulationLogPath(), work + u"simset.dat"_s);
    EXPECT_EQ(ReverseSimulationLogPath(), work + u"simset_g.dat"_s);
}
