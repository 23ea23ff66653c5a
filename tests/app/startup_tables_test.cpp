// The program started beside scoring tables it cannot use (missing, empty, a folder, a pipe, the
// zero device, a gigabyte of zeros): the loader's message is shown in a box with the splash
// already gone, the same text goes to standard error, and the process ends with a non-zero exit
// status without a main window.  Each start runs in a process of its own, so that the exit status
// is the process's and the start-up's changes to the application stay there.
#include "frame/main/startup.h"
#include "frame/session/session.h"
#include "platform/app_info.h"
#include "support/fifo_watchdog.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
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
        const char* what;
        std::function<void(const QString& path)> make;
        QString message;
        bool pipe = false;
    };
    const Case cases[] = {
        {"missing", [](const QString&) {},
         u"システムが動作するのに必要なファイルSinhyo2006.datが見つかりません。"_s},
        {"empty",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         u"評点テーブルファイル Sinhyo2006.dat が途中で終わっています。"_s + broken},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, cannotOpen},
        {"the zero device", [](const QString& path) { ASSERT_TRUE(QFile::link(u"/dev/zero"_s, path)); },
         cannotOpen},
        {"a gigabyte of zeros",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(qint64{1} << 30));
         },
         u"評点テーブルファイル Sinhyo2006.dat の大きさが表の内容と合いません。"_s + broken},
        {"a pipe", {}, cannotOpen, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // The other edition's file is there and is not taken in its place.
        ASSERT_TRUE(
            QFile::copy(test::GeneratedTablesFolder() + u"/Sinhyo.dat"_s, folder.filePath(u"Sinhyo.dat"_s)));
        std::optional<test::FifoWatchdog> watchdog;
        if (c.pipe) {
            watchdog.emplace(folder.filePath(name));
            ASSERT_TRUE(watchdog->made());
        } else {
            ASSERT_NO_FATAL_FAILURE(c.make(folder.filePath(name)));
        }
        EXPECT_EXIT(startOn(folder.path(), c.message, watchdog ? &*watchdog : nullptr),
                    testing::ExitedWithCode(TablesFailedExitCode), literally(c.message));
    }
}

} // namespace
