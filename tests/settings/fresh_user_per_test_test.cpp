#include "platform/app_info.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Two tests that run one after the other in one process: what the first saves (a setting through
// the store, which keeps its folder for the whole process, and a file in the work folder) must be
// gone when the second starts.  Run one test per process, both pass whatever the isolation does;
// run as one process, the second fails where a test's user is shared with the next.
TEST(FreshUserPerTest, AFirstTestSavesASettingAndAWorkFile) {
    ASSERT_TRUE(SetRegString(AppTitle(), u"Recentfile", u"1", u"/home/u/a.tdf"_s));
    QFile work(GetWorkPath() + u"left-behind.txt"_s);
    ASSERT_TRUE(work.open(QIODevice::WriteOnly));
    EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"1"), u"/home/u/a.tdf"_s);
}

TEST(FreshUserPerTest, TheNextTestStartsWithNeither) {
    EXPECT_TRUE(GetRegString(AppTitle(), u"Recentfile", u"1").isEmpty());
    EXPECT_FALSE(QFile::exists(GetWorkPath() + u"left-behind.txt"_s));
    EXPECT_TRUE(QDir(QDir::homePath()).isEmpty());
}

} // namespace
} // namespace nv
