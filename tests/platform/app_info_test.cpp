/*
 * Checks the program's titles, its executable and data folders, the remembered main window and the
 * splash unloader. The window and the unloader are held between calls, so the tests that set them
 * also leave them empty. The folder test deletes the directory it is given, so it first asserts
 * that the data folder belongs to this run.
 */
#include "platform/app_info.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(AppInfoTest, Titles) {
    EXPECT_EQ(AppTitle(), u"経審ノルヴェスタ"_s);
    EXPECT_EQ(ProgramTitle(), u"Taliso2006経審ﾉﾙｳﾞｪｽﾀ"_s);
    EXPECT_EQ(ProjectName(), u"qk52"_s);
}

TEST(AppInfoTest, AppPathIsTheExecutablesFolderWithOneTrailingSlash) {
    const QString appPath = GetAppPath();
    // Linux links /proc/self/exe to the running binary, so the expected folder is found without
    // the function under test.
    const QString expected = QFileInfo(QFileInfo(u"/proc/self/exe"_s).canonicalFilePath()).absolutePath();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(appPath, expected + u'/');
    EXPECT_FALSE(appPath.endsWith(u"//"_s));
}

TEST(AppInfoTest, WorkPathIsTheUsersDataFolderAndIsCreatedWhenMissing) {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The test main points the data folder at this run's own folder; never the user's.
    ASSERT_EQ(dataHome, qEnvironmentVariable("XDG_DATA_HOME"));

    const QString work = GetWorkPath();
    EXPECT_TRUE(work.startsWith(dataHome + u'/')) << work.toStdString();
    EXPECT_TRUE(work.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(work).isDir());

    // The second call has to create the folder again; a path remembered from the first call would
    // not be enough.
    ASSERT_TRUE(QDir(work).removeRecursively());
    ASSERT_FALSE(QFileInfo::exists(work));
    EXPECT_EQ(GetWorkPath(), work);
    EXPECT_TRUE(QFileInfo(work).isDir());
}

TEST(AppInfoTest, MainFormIsForgottenWhenTheWindowGoes) {
    EXPECT_EQ(GetMainForm(), nullptr);
    auto window = std::make_unique<QObject>();
    SetMainForm(window.get());
    EXPECT_EQ(GetMainForm(), window.get());
    // Destroying the object must be enough to clear the held pointer, with no call to SetMainForm.
    window.reset();
    EXPECT_EQ(GetMainForm(), nullptr);

    QObject other;
    SetMainForm(&other);
    SetMainForm(nullptr);
    EXPECT_EQ(GetMainForm(), nullptr);
}

TEST(AppInfoTest, UnloadSplashClosesTheHeldSplashOnce) {
    UnloadSplash(); // nothing held: nothing happens

    int closed = 0;
    SetSplashUnloader([&] { ++closed; });
    UnloadSplash();
    UnloadSplash();
    EXPECT_EQ(closed, 1);

    // An unloader that reaches UnloadSplash again (the splash's own close handler) finds nothing.
    SetSplashUnloader([&] {
        // The unloader must be dropped before it runs, or the inner call would recurse without
        // end; closed goes from 1 to 2.
        ++closed;
        UnloadSplash();
    });
    UnloadSplash();
    EXPECT_EQ(closed, 2);
}

} // namespace
} // namespace nv
