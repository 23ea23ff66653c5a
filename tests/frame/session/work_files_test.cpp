#include "frame/session/work_files.h"
#include "platform/app_info.h"
#include "support/fifo_watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

// The result grids of a full-automatic run live in the work folder and only there are deleted.
TEST(WorkFiles, OmakaseFilesAreDeletedFromTheWorkFolderOnly) {
    const QString work = GetWorkPath();
    EXPECT_EQ(OmakaseResultFilePath(u"s0003"_s), work + u"s0003.omd"_s);
    EXPECT_EQ(SimulationLogPath(), work + u"simset.dat"_s);
    EXPECT_EQ(ReverseSimulationLogPath(), work + u"simset_g.dat"_s);
    touch(OmakaseResultFilePath(u"s0003"_s));
    touch(OmakaseResultFilePath(u"t0001"_s));
    touch(work + u"keep.omd.txt"_s);
    ASSERT_TRUE(QDir(work).mkpath(u"inner"_s));
    touch(work + u"inner/deep.omd"_s);
    QTemporaryDir elsewhere;
    touch(elsewhere.filePath(u"other.omd"_s));

    EXPECT_EQ(DeleteOmakaseFiles(), 2);
    EXPECT_FALSE(QFileInfo::exists(OmakaseResultFilePath(u"s0003"_s)));
    EXPECT_TRUE(QFileInfo::exists(work + u"keep.omd.txt"_s));
    EXPECT_TRUE(QFileInfo::exists(work + u"inner/deep.omd"_s));
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(u"other.omd"_s)));
    QFile::remove(work + u"keep.omd.txt"_s);
    QDir(work + u"inner"_s).removeRecursively();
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
