// A print killed before its job reached the printer's queue leaves its file in the temporary
// folder.  A later start of the program removes such files of its own there, and nothing else:
// not the file of a print still running (in another instance of the program), not a file of the
// last minute (a print of an older version, which holds no lock), not other names, folders or
// links.  Each start runs in a process of its own, so that the start-up's changes to the
// application stay there.
#include "frame/main/startup.h"
#include "frame/session/session.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/file.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Starts the program with `folder` as the temporary folder; the password window is refused, so
// that the start ends before the main window, and the process ends.
[[noreturn]] void startWithTemporaryFolder(const QString& folder) {
    qputenv("TMPDIR", QFile::encodeName(folder));
    QApplication& app = test::guiApp();
    RecordingMessageService messages;
    messages.setDefaultAnswer(Answer::OK);
    StartupHooks hooks;
    hooks.passwordLock = [](const AppSettings&) { return false; };
    hooks.updateCheck = [] { return false; };
    hooks.showSplash = [] {};
    hooks.wait = [](int) {};
    hooks.messages = &messages;
    RunProgram(app, hooks, SessionPaths{}, {u"norvesta"_s});
    std::_Exit(0);
}

bool WriteFile(const QString& path, const QDateTime& changed) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.setFileTime(changed, QFileDevice::FileModificationTime);
}

} // namespace

TEST(PrintLeftovers, AStartRemovesTheFilesOfKilledPrintsAndNothingElse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test's child runs this test again from its start: it takes the parent's folder as
    // the parent made it, and leaves the files alone until the start.
    constexpr char Given[] = "NV_TEST_PRINT_LEFTOVERS";
    const bool child = qEnvironmentVariableIsSet(Given);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = child ? qEnvironmentVariable(Given) : dir.path();
    const auto path = [&folder](const QString& name) { return folder + u'/' + name; };
    // A print that runs holds its file.
    QFile running(path(u"norvesta-print-RuNnIn"_s));
    if (!child) {
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-120);
        for (const QString& name : {u"norvesta-print-KiLlEd"_s, u"norvesta-print-Ab3dE9"_s,
                                    u"norvesta-print-RuNnIn"_s, u"norvesta-print-Ab3"_s,
                                    u"norvesta-print-AbCdEf.pdf"_s, u"other-print-AbCdEf"_s, u"linked.dat"_s})
            ASSERT_TRUE(WriteFile(path(name), before)) << name.toStdString();
        ASSERT_TRUE(WriteFile(path(u"norvesta-print-FrEsH1"_s), QDateTime::currentDateTimeUtc()));
        ASSERT_TRUE(QDir().mkdir(path(u"norvesta-print-FoLdEr"_s)));
        ASSERT_TRUE(QFile::link(path(u"linked.dat"_s), path(u"norvesta-print-LiNkEd"_s)));
        ASSERT_TRUE(running.open(QIODevice::ReadOnly));
        ASSERT_EQ(::flock(running.handle(), LOCK_EX), 0);
        qputenv(Given, QFile::encodeName(folder));
    }

    EXPECT_EXIT(startWithTemporaryFolder(folder), testing::ExitedWithCode(0), "");
    qunsetenv(Given);

    QStringList left =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left.join(u' ').toStdString(),
              "linked.dat norvesta-print-Ab3 norvesta-print-AbCdEf.pdf norvesta-print-FoLdEr "
              "norvesta-print-FrEsH1 norvesta-print-LiNkEd norvesta-print-RuNnIn other-print-AbCdEf");
}
