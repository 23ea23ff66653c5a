// The program started beside scoring tables it cannot use (missing, empty, a folder, a pipe, the
// zero device, a gigabyte of zeros): the loader's message is shown in a box with the splash
// already gone, the same text goes to standard error, and the process ends with a non-zero exit
// status without a main window.  Each start runs in a process of its own, so that the exit status
// is the process's and the start-up's changes to the application stay there.
#include "frame/main/startup.h"
#include "frame/session/session.h"
#include "platform/app_info.h"
#include "support/broken_file.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// A check of the child process that failed: said on standard error, with an exit status of its
// own so that the test cannot mistake it for the program's.
constexpr int CheckFailed = 90;

[[noreturn]] void failCheck(const QString& what) {
    std::fprintf(stderr, "check failed: %s\n", what.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(CheckFailed);
}

// Runs the whole program with the tables of `folder` and ends the process with its exit status,
// after checking that exactly the expected message was shown and only once the splash was gone.
[[noreturn]] void startOn(const QString& folder, const QString& expected, test::FifoWatchdog* watchdog) {
    QApplication& app = test::guiApp();
    RecordingMessageService messages;
    messages.setDefaultAnswer(Answer::OK);
    std::optional<std::size_t> shownBeforeSplashClosed;
    StartupHooks hooks;
    hooks.passwordLock = [](const AppSettings&) { return true; };
    hooks.updateCheck = [] { return false; };
    hooks.showSplash = [&] { SetSplashUnloader([&] { shownBeforeSplashClosed = messages.count(); }); };
    hooks.wait = [](int) {};
    // A start-up that went on to build the main window would sit in the event loop: it ends here.
    hooks.composeWindows = [](MainWindow&) { failCheck(u"the start-up went on to build a main window"_s); };
    hooks.messages = &messages;
    const int code = RunProgram(app, hooks, SessionPaths{folder});

    if (watchdog != nullptr) {
        watchdog->stop();
        if (watchdog->fired())
            failCheck(u"the start-up waited on the pipe"_s);
    }
    if (messages.count() != 1)
        failCheck(u"%1 messages shown"_s.arg(messages.count()));
    if (messages.last().text != expected)
        failCheck(u"the message was: "_s + messages.last().text);
    if (shownBeforeSplashClosed != std::size_t{0})
        failCheck(u"the splash was still up when the message was shown"_s);
    std::fflush(stderr);
    std::_Exit(code);
}

// `text` as a regular expression that matches it as it stands (the ASCII marks escaped; the
// Japanese characters stand for themselves).
std::string literally(const QString& text) {
    std::string out;
    for (const char c : text.toStdString()) {
        if (std::string_view(".[]{}()*+?^$|\\").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

TEST(StartupTablesTest, ATableFileThatCannotBeUsedIsToldInABoxAndOnStandardErrorAndEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString name = u"Sinhyo2006.dat"_s;
    const QString cannotOpen = u"評点テーブルファイル Sinhyo2006.dat を開けません。"_s;
    const QString broken = u"ファイルが壊れている可能性があります。"_s;
    struct Case {
        test::BrokenFile kind;
        QString message;
    };
    using enum test::BrokenFile;
    const Case cases[] = {
        {Missing, u"システムが動作するのに必要なファイルSinhyo2006.datが見つかりません。"_s},
        {Empty, u"評点テーブルファイル Sinhyo2006.dat が途中で終わっています。"_s + broken},
        {Folder, cannotOpen},
        {ZeroDevice, cannotOpen},
        {Zeros, u"評点テーブルファイル Sinhyo2006.dat の大きさが表の内容と合いません。"_s + broken},
        {Pipe, cannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // The other edition's file is there and is not taken in its place.
        ASSERT_TRUE(
            QFile::copy(test::GeneratedTablesFolder() + u"/Sinhyo.dat"_s, folder.filePath(u"Sinhyo.dat"_s)));
        // Zeros: a gigabyte.
        const std::unique_ptr<test::FifoWatchdog> watchdog =
            test::MakeBrokenFile(c.kind, folder.filePath(name), qint64{1} << 30);
        ASSERT_FALSE(HasFailure());
        EXPECT_EXIT(startOn(folder.path(), c.message, watchdog.get()),
                    testing::ExitedWithCode(TablesFailedExitCode), literally(c.message));
    }
}

} // namespace
