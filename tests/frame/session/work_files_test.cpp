#include "frame/session/work_files.h"
#include "platform/app_info.h"
#include "support/fifo_watchdog.h"

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

// The simulation logs live in the work folder.
TEST(WorkFiles, TheSimulationLogsAreInTheWorkFolder) {
    const QString work = GetWorkPath();
    EXPECT_EQ(SimulationLogPath(), work + u"simset.dat"_s);
    EXPECT_EQ(ReverseSimulationLogPath(), work + u"simset_g.dat"_s);
}

// Pipes and links under a result's name are no results: they go with the results (a link itself,
// never the file it names), and no deletion waits on a pipe.
TEST(WorkFiles, PipesAndLinksAmongTheResultsGoTooAndNothingTheyNameIsTouched) {
    const QString work = GetWorkPath();
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(u"precious.omd"_s);
    touch(target);
    test::FifoWatchdog pipe(work + u"k0001.omd"_s);
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(QFile::link(target, work + u"t0001.omd"_s));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(u"gone.omd"_s), work + u"s0001.omd"_s));
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, work + u"g0001.omd"_s));

    EXPECT_EQ(DeleteOmakaseFiles(), 4);
    for (const char* name : {"k0001.omd", "t0001.omd", "s0001.omd", "g0001.omd"})
        EXPECT_FALSE(QFileInfo(work + QString::fromLatin1(name)).isSymLink() ||
                     QFileInfo::exists(work + QString::fromLatin1(name)))
            << name;
    EXPECT_TRUE(QFileInfo::exists(target));
    pipe.stop();
    EXPECT_FALSE(pipe.fired());
}
