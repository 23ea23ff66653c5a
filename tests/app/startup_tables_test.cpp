// The program started beside scoring tables it cannot use (missing, empty, a folder, a pipe, the
// zero device, a gigabyte of zeros): the loader's message is shown in a box with the splash
// already gone, the same text goes to standard error, and the process ends with a non-zero exit
// status without a main window.  Started for an automation client, it answers the client with the
// same message first.  Each start runs in a process of its own, so that the exit status
// is the process's and the start-up's changes to the application stay there.
#include "frame/automation/automation_names.h"
#include "frame/automation/private_bus.h"
#include "frame/main/startup.h"
#include "frame/session/session.h"
#include "platform/app_info.h"
#include "support/broken_file.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Whether `call` has its answer, waited for in an event loop (the program in this process answers
// from there) for ten seconds at most.
bool Answered(const QDBusPendingCall& call) {
    QDBusPendingCallWatcher watcher(call);
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return watcher.isFinished();
}

// A user who closes the tables' box only once the client has its answer to KvoShowForm (or ten
// seconds have passed): a box shown before the answer keeps the client waiting.
class UserAfterClient final : public MessageService {
public:
    Answer show(const MessageRequest& request) override {
        shown.push_back(request);
        if (!call || !Answered(*call))
            answeredBeforeTheBox = false;
        return Answer::OK;
    }

    std::optional<QDBusPendingCall> call;
    std::vector<MessageRequest> shown;
    bool answeredBeforeTheBox = true;
};

// Runs the whole program as a client's start ("--automation") with the tables of `folder`, on a
// bus of its own with the client in this process, and ends the process with the program's exit
// status after checking what the client was answered: KvoShowForm an error with the tables'
// message, before the user saw it in a box; a later KvoLoadFile the same; KvoSimReady and KvoEnd
// both true.
[[noreturn]] void startForClientOn(const QString& folder, const QString& expected,
                                   test::FifoWatchdog* watchdog) {
    QApplication& app = test::guiApp();
    int code = 0;
    QStringList faults;
    UserAfterClient user;
    {
        test::PrivateBus bus;
        if (bus.address().isEmpty())
            failCheck(u"no bus could be started"_s);
        qputenv("DBUS_STARTER_ADDRESS", bus.address().toUtf8());
        qputenv("DBUS_STARTER_BUS_TYPE", "session");
        const QDBusConnection client = bus.connect(u"tables-client"_s);
        const auto call = [&client](const QString& interface, const QString& member,
                                    const QVariantList& args) {
            QDBusMessage message = QDBusMessage::createMethodCall(
                automation::ServiceName.toString(), automation::ObjectPath.toString(), interface, member);
            message.setArguments(args);
            return client.asyncCall(message, 20000);
        };
        const QString iface = automation::InterfaceName.toString();
        const auto expectNotStarted = [&](const char* what, const QDBusMessage& reply) {
            if (reply.type() != QDBusMessage::ErrorMessage ||
                reply.errorName() != automation::ErrorNotStarted.toString() ||
                reply.errorMessage() != expected)
                faults << u"%1 was answered %2: %3"_s.arg(QLatin1String(what), reply.errorName(),
                                                          reply.errorMessage());
        };
        QTimer::singleShot(0, &app, [&] {
            user.call = call(iface, u"KvoShowForm"_s, {});
            if (!Answered(*user.call)) {
                faults << u"KvoShowForm was not answered"_s;
                return;
            }
            expectNotStarted("KvoShowForm", user.call->reply());
            QDBusPendingCall load = call(iface, u"KvoLoadFile"_s, {u"/nowhere/company.tdf"_s});
            Answered(load);
            expectNotStarted("KvoLoadFile", load.reply());
            for (const QString& flag : {u"KvoSimReady"_s, u"KvoEnd"_s}) {
                QDBusPendingCall read = call(u"org.freedesktop.DBus.Properties"_s, u"Get"_s, {iface, flag});
                Answered(read);
                const QList<QVariant> values = read.reply().arguments();
                if (values.isEmpty() || !values[0].value<QDBusVariant>().variant().toBool())
                    faults << flag + u" did not read true"_s;
            }
        });
        StartupHooks hooks;
        hooks.passwordLock = [](const AppSettings&) { return true; };
        hooks.updateCheck = [] { return false; };
        hooks.showSplash = [] {};
        hooks.wait = [](int) {};
        hooks.composeWindows = [](MainWindow&) {
            failCheck(u"the start-up went on to build a main window"_s);
        };
        hooks.messages = &user;
        // Long enough for the client's few calls, which are answered at once.
        hooks.automationLinger = 2000;
        code = RunProgram(app, hooks, SessionPaths{folder},
                          {u"norvesta"_s, automation::AutomationSwitch.toString()});
    }
    if (watchdog != nullptr) {
        watchdog->stop();
        if (watchdog->fired())
            failCheck(u"the start-up waited on the pipe"_s);
    }
    if (!faults.isEmpty())
        failCheck(faults.join(u"; "_s));
    if (user.shown.size() != 1 || user.shown.back().text != expected)
        failCheck(u"%1 messages shown, not the tables' message once"_s.arg(user.shown.size()));
    if (!user.answeredBeforeTheBox)
        failCheck(u"the box was shown before the client had its answer"_s);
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

// Each way the scoring tables of 2006 can be unusable, with the message that tells it.
struct TableFileFault {
    test::BrokenFile kind;
    QString message;
};

std::vector<TableFileFault> TableFileFaults() {
    const QString cannotOpen = u"評点テーブルファイル Sinhyo2006.dat を開けません。"_s;
    const QString broken = u"ファイルが壊れている可能性があります。"_s;
    using enum test::BrokenFile;
    return {
        {Missing, u"システムが動作するのに必要なファイルSinhyo2006.datが見つかりません。"_s},
        {Empty, u"評点テーブルファイル Sinhyo2006.dat が途中で終わっています。"_s + broken},
        {Folder, cannotOpen},
        {ZeroDevice, cannotOpen},
        {Zeros, u"評点テーブルファイル Sinhyo2006.dat の大きさが表の内容と合いません。"_s + broken},
        {Pipe, cannotOpen},
    };
}

TEST(StartupTablesTest, ATableFileThatCannotBeUsedIsToldInABoxAndOnStandardErrorAndEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString name = u"Sinhyo2006.dat"_s;
    for (const TableFileFault& c : TableFileFaults()) {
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

// Started for a client, the program answers KvoShowForm with the tables' message instead of a
// success after which nothing comes, answers every later command with it, shows the user the box
// once the client has its answer, and ends with the same non-zero status as a start by hand.
TEST(StartupTablesTest, AClientsStartIsAnsweredWithTheTablesMessageAndTheProgramEndsWithAFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::guiApp();
    if (test::PrivateBus(QString()).address().isEmpty())
        GTEST_SKIP() << "no session bus could be started";
    const QString name = u"Sinhyo2006.dat"_s;
    for (const TableFileFault& c : TableFileFaults()) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const std::unique_ptr<test::FifoWatchdog> watchdog =
            test::MakeBrokenFile(c.kind, folder.filePath(name), qint64{1} << 30);
        ASSERT_FALSE(HasFailure());
        EXPECT_EXIT(startForClientOn(folder.path(), c.message, watchdog.get()),
                    testing::ExitedWithCode(TablesFailedExitCode), literally(c.message));
    }
}

} // namespace
