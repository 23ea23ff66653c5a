#include "frame/automation/automation_names.h"
#include "frame/automation/bus_call.h"
#include "frame/automation/private_bus.h"
#include "frame/main/main_window.h"
#include "frame/main/single_instance.h"
#include "frame/main/startup.h"
#include "frame/session/session.h"
#include "frame/session/session_messages.h"
#include "platform/file_utils.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"
#include "support/this_test_again.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <latch>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

using namespace nv;

namespace {

QString freshName() {
    return QStringLiteral("nvtest-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// A later start of the same user, on a thread of its own as in a process of its own: it offers
// `path` to the instance called `name` and waits for the outcome.
std::future<SingleInstance::HandOver> OfferFromAnotherStart(const QString& name, bool useBus,
                                                            const QString& path) {
    return std::async(std::launch::async, [name, useBus, path] {
        SingleInstance second(name, useBus);
        return second.claim() ? SingleInstance::HandOver::NotTaken : second.offer(path);
    });
}

// Whether this run is the test's run on a session bus of its own.  The first run starts that bus
// and runs the test again on it (a process takes its session bus once), within `timeoutMs`, and
// says whether it passed.
bool OnABusOfItsOwn(int timeoutMs = 300000) {
    const char* ownBus = "NV_TEST_OWN_SESSION_BUS";
    if (qEnvironmentVariableIsSet(ownBus))
        return true;
    test::PrivateBus bus;
    EXPECT_FALSE(bus.address().isEmpty()) << "no session bus could be started";
    if (bus.address().isEmpty())
        return false;
    QProcessEnvironment session;
    session.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    session.insert(QString::fromLatin1(ownBus), QStringLiteral("1"));
    const test::RunAgain run = test::RunThisTestAgain(session, {}, timeoutMs);
    EXPECT_TRUE(run.passed) << run.output.toStdString();
    return false;
}

bool IsAnswered(const std::future<SingleInstance::HandOver>& outcome) {
    return outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// `path` handed from a later start arrives whole at the first, and the later start learns the
// outcome the first gives it.
void expectHandOver(bool useBus, const QString& path = QStringLiteral("/data/会社 A.tdf")) {
    const QString name = freshName();
    SingleInstance first(name, useBus);
    ASSERT_TRUE(first.claim());
    QSignalSpy requests(&first, &SingleInstance::fileRequested);

    std::future<SingleInstance::HandOver> second = OfferFromAnotherStart(name, useBus, path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() > 0; }, 10000)) << "nothing arrived";
    EXPECT_EQ(requests.first().first().toString(), path);
    // No outcome before the first has one.
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsAnswered(second)) << "answered before the file was opened";
    first.answer(requests.first().at(1).toULongLong(), SingleInstance::HandOver::Opened);
    ASSERT_TRUE(QTest::qWaitFor([&] { return IsAnswered(second); }, 10000)) << "no outcome came";
    EXPECT_EQ(second.get(), SingleInstance::HandOver::Opened);
}

} // namespace

TEST(SingleInstance, ASecondStartHandsItsFileToTheFirstOverTheLocalSocket) {
    test::guiApp();
    expectHandOver(false);
}

// The socket carries any name a file system holds: a line break is part of a name, and a name
// of four kilobytes (folders of 250 bytes each, just short of the longest path) travels whole.
TEST(SingleInstance, EveryNameAFileSystemHoldsTravelsWholeOverTheSocket) {
    test::guiApp();
    QString deep = QStringLiteral("/data");
    while (deep.toUtf8().size() + 251 < 4050)
        deep += QLatin1Char('/') + QString(250, QLatin1Char('d'));
    deep += QStringLiteral("/会社.tdf");
    ASSERT_GT(deep.toUtf8().size(), 3900);
    const QString names[] = {QStringLiteral("/data/二行の\n名前.tdf"), QStringLiteral("/data/a\r\nb\n"),
                             deep};
    for (const QString& path : names) {
        SCOPED_TRACE(path.left(40).toStdString());
        expectHandOver(false, path);
    }
}

// On a session bus of the test's own: the process runs the test again with that bus as its
// session bus, which a process takes once.
TEST(SingleInstance, ASecondStartHandsItsFileToTheFirstOverTheSessionBus) {
    test::guiApp();
    if (!OnABusOfItsOwn())
        return;
    expectHandOver(true);
}

TEST(SingleInstance, TheNameIsFreeAgainOnceTheFirstHasEnded) {
    test::guiApp();
    const QString name = freshName();
    {
        SingleInstance gone(name, false);
        ASSERT_TRUE(gone.claim());
    }
    SingleInstance next(name, false);
    EXPECT_TRUE(next.claim());
    EXPECT_EQ(next.channel(), QStringLiteral("socket"));
    SingleInstance nobody(freshName(), false);
    EXPECT_FALSE(nobody.handOver(QStringLiteral("/data/a.tdf")));
}

// The socket lies in the user's runtime folder, closed to other users; not under a fixed name in
// the shared temporary folder, where another user could take the name first.
TEST(SingleInstance, TheSocketLiesInTheUsersRuntimeFolder) {
    test::guiApp();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    ASSERT_FALSE(runtime.isEmpty());
    EXPECT_EQ(SingleInstance::SocketFolder(), runtime);
    const QString name = freshName();
    SingleInstance first(name, false);
    ASSERT_TRUE(first.claim());
    EXPECT_EQ(first.channel(), QStringLiteral("socket"));
    EXPECT_TRUE(QFileInfo::exists(runtime + QLatin1Char('/') + name));
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QLatin1Char('/') + name));
}

namespace {

// Waits up to `ms` for `done`, looking again every tenth of a second.
bool WaitFor(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

QVariant AutomationProperty(const QDBusConnection& bus, const QString& name) {
    const QDBusMessage reply =
        test::CallAutomation(bus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                             {automation::InterfaceName.toString(), name}, 20000);
    return reply.arguments().isEmpty() ? QVariant() : reply.arguments()[0].value<QDBusVariant>().variant();
}

// A child process of the test, ended with the test.
struct ChildProgram {
    QProcess process;
    ~ChildProgram() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace

// The program that a client's start brought up is the user's one program: a start by hand beside
// it hands its file over and ends, instead of running as a second program for the same user.
TEST(SingleInstance, AnAutomationStartIsTheUsersOneProgram) {
    test::guiApp();
    const QString program = QStringLiteral(NV_PROGRAM_PATH);
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the program is not built";
    test::PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no session bus could be started";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.remove(QStringLiteral("DBUS_STARTER_ADDRESS"));
    environment.remove(QStringLiteral("DBUS_STARTER_BUS_TYPE"));

    ChildProgram forClient;
    forClient.process.setProcessEnvironment(environment);
    forClient.process.start(program, {automation::AutomationSwitch.toString()});
    ASSERT_TRUE(forClient.process.waitForStarted(10000));
    const QDBusConnection client = bus.connect(QStringLiteral("one-program-client"));
    ASSERT_TRUE(WaitFor(
        [&] { return client.interface()->isServiceRegistered(automation::ServiceName.toString()).value(); },
        30000))
        << "the program never served its client";
    const QDBusMessage shown = test::CallAutomation(client, automation::InterfaceName.toString(),
                                                    QStringLiteral("KvoShowForm"), {}, 60000);
    ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();
    ASSERT_TRUE(
        WaitFor([&] { return AutomationProperty(client, QStringLiteral("KvoSimReady")).toBool(); }, 30000));

    ChildProgram byHand;
    byHand.process.setProcessEnvironment(environment);
    const QString sample = test::SampleCompanyPath();
    byHand.process.start(program, {sample});
    ASSERT_TRUE(byHand.process.waitForStarted(10000));
    ASSERT_TRUE(byHand.process.waitForFinished(20000)) << "the start by hand ran as a second program";
    EXPECT_EQ(byHand.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(byHand.process.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(byHand.process.readAllStandardError())
                    .contains(QStringLiteral("を起動中の経審ノルヴェスタで開きます。")));
    EXPECT_TRUE(WaitFor(
        [&] { return AutomationProperty(client, QStringLiteral("KvoFName")).toString() == sample; }, 30000))
        << "the program the client started did not open the file handed over";
    QDBusConnection::disconnectFromBus(QStringLiteral("one-program-client"));
}

namespace {

// The environment of a program of this test on `bus`, drawn offscreen.
QProcessEnvironment OnBus(const test::PrivateBus& bus) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.remove(QStringLiteral("DBUS_STARTER_ADDRESS"));
    environment.remove(QStringLiteral("DBUS_STARTER_BUS_TYPE"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// A start by hand with `file`, run to its end: it hands the file over and says so.
void ExpectAStartThatHandsOver(const QProcessEnvironment& environment, const QString& file) {
    ChildProgram byHand;
    byHand.process.setProcessEnvironment(environment);
    byHand.process.start(QStringLiteral(NV_PROGRAM_PATH), {file});
    ASSERT_TRUE(byHand.process.waitForStarted(10000));
    ASSERT_TRUE(byHand.process.waitForFinished(30000)) << "the start by hand did not end";
    EXPECT_EQ(byHand.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(byHand.process.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(byHand.process.readAllStandardError()).contains(HandOverNotice(file)));
}

} // namespace

// A name of 70 megabytes handed to the running program is no path: it is refused with an answer,
// and the program's bus connection reads on, so that the next start by hand still hands its file
// over.  (Held by the program until its user-interface thread let go of it, such a call once left
// the connection reading nothing more: every later start ended on its promise, and no file came.)
TEST(SingleInstance, AHugeHandOverIsRefusedAndTheNextOneOpens) {
    test::guiApp();
    ASSERT_TRUE(QFileInfo(QStringLiteral(NV_PROGRAM_PATH)).isExecutable()) << "the program is not built";
    test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "no session bus could be started";
    const QProcessEnvironment environment = OnBus(bus);

    ChildProgram running;
    running.process.setProcessEnvironment(environment);
    running.process.start(QStringLiteral(NV_PROGRAM_PATH), {automation::AutomationSwitch.toString()});
    ASSERT_TRUE(running.process.waitForStarted(10000));
    const QDBusConnection client = bus.connect(QStringLiteral("huge-hand-over-client"));
    const QString instanceName = SingleInstance::BusName(SingleInstance::DefaultName());
    ASSERT_TRUE(WaitFor([&] { return client.interface()->isServiceRegistered(instanceName).value(); }, 30000))
        << "the program never took the one-per-user name";
    const QDBusMessage shown = test::CallAutomation(client, automation::InterfaceName.toString(),
                                                    QStringLiteral("KvoShowForm"), {}, 60000);
    ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();
    ASSERT_TRUE(
        WaitFor([&] { return AutomationProperty(client, QStringLiteral("KvoSimReady")).toBool(); }, 30000));

    QDBusMessage huge = QDBusMessage::createMethodCall(instanceName, QStringLiteral("/instance"),
                                                       QStringLiteral("org.norvesta.Norvesta.Instance"),
                                                       QStringLiteral("OpenFile"));
    huge << QStringLiteral("/data/") + QString(70 * 1024 * 1024, QLatin1Char('a')) + QStringLiteral(".tdf");
    // Megabytes take their time through the bus on a busy machine.
    const QDBusMessage refused = client.call(huge, QDBus::Block, 120000);
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"))
        << refused.errorMessage().left(200).toStdString();

    const QString sample = test::SampleCompanyPath();
    ExpectAStartThatHandsOver(environment, sample);
    EXPECT_TRUE(WaitFor(
        [&] { return AutomationProperty(client, QStringLiteral("KvoFName")).toString() == sample; }, 30000))
        << "the file of the start after the refused one did not open";
    EXPECT_EQ(running.process.state(), QProcess::Running);
    QDBusConnection::disconnectFromBus(QStringLiteral("huge-hand-over-client"));
}

namespace {

// The bus of the child process: stopped before the process ends, since its daemon would keep the
// output pipe that the test reads to its end.
std::optional<test::PrivateBus> s_childBus;

[[noreturn]] void EndChild(int code) {
    s_childBus.reset();
    std::fflush(stderr);
    std::_Exit(code);
}

// A check of the program run in the child process that failed, said on standard error.
[[noreturn]] void SingleInstanceCheckFailed(const QString& what) {
    std::fprintf(stderr, "check failed: %s\n", what.toUtf8().constData());
    EndChild(91);
}

// The whole program started by hand on `first`, on a bus of its own; while its start-up is busy
// (the splash just shown, before the tables), a second start by hand hands `second` over and
// ends.  Once the main window is up, with the user's changed data on `first`, the program must
// ask about those changes and then open `second`.
[[noreturn]] void StartWhileASecondHandsOver(const QString& first, const QString& second) {
    QApplication& app = test::guiApp();
    const test::PrivateBus& bus = s_childBus.emplace();
    if (bus.address().isEmpty())
        SingleInstanceCheckFailed(QStringLiteral("no bus could be started"));
    // This process's own program takes the name on the test's bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    const QProcessEnvironment environment = OnBus(bus);

    RecordingMessageService user;
    // End the simulation: OK; save the changes: no.
    user.queueAnswers({Answer::OK, Answer::No});
    user.setDefaultAnswer(Answer::OK);
    Session* session = nullptr;
    MainWindow* window = nullptr;
    QString secondStart;
    QTimer watch;
    QElapsedTimer waited;
    StartupHooks hooks;
    hooks.passwordLock = [](const AppSettings&) { return true; };
    hooks.updateCheck = [] { return false; };
    QProcess byHand;
    hooks.showSplash = [&] {
        // The start-up goes on only once the second start has handed its file over and says that
        // it waits for the program to open it.
        byHand.setProcessEnvironment(environment);
        byHand.start(QStringLiteral(NV_PROGRAM_PATH), {second});
        if (!QTest::qWaitFor(
                [&] {
                    secondStart += QString::fromUtf8(byHand.readAllStandardError());
                    return secondStart.contains(HandOverWaitingNotice(second)) ||
                           byHand.state() == QProcess::NotRunning;
                },
                30000) ||
            byHand.state() == QProcess::NotRunning)
            SingleInstanceCheckFailed(QStringLiteral("the second start did not wait for the program: ") +
                                      secondStart);
    };
    hooks.composeWindows = [&](MainWindow& built) {
        window = &built;
        session = &built.session();
    };
    hooks.wait = [&](int) {
        // The user changes the data of the first file as soon as the main window is there.
        QTimer::singleShot(0, &app, [&] {
            if (session != nullptr && session->isOpen())
                session->applyCase([](ReviewModel&, SimulationState&) {});
        });
        waited.start();
        QObject::connect(&watch, &QTimer::timeout, &app, [&] {
            if (session != nullptr && session->document().DataFileName == second) {
                watch.stop();
                window->close();
            } else if (waited.hasExpired(30000)) {
                SingleInstanceCheckFailed(
                    QStringLiteral("the file handed over during the start never opened; open: ") +
                    (session != nullptr ? session->document().DataFileName : QString()));
            }
        });
        watch.start(50);
    };
    hooks.messages = &user;
    const int code = RunProgram(app, hooks, SessionPaths{test::GeneratedTablesFolder()},
                                {QStringLiteral("norvesta"), first});
    if (code != 0)
        SingleInstanceCheckFailed(QStringLiteral("the program ended with %1").arg(code));
    // The second start ended once its file was open, saying so.
    if (!QTest::qWaitFor([&] { return byHand.state() == QProcess::NotRunning; }, 30000))
        SingleInstanceCheckFailed(QStringLiteral("the second start did not end"));
    secondStart += QString::fromUtf8(byHand.readAllStandardError());
    if (byHand.exitCode() != 0 || !secondStart.contains(HandOverNotice(second)))
        SingleInstanceCheckFailed(QStringLiteral("the second start did not hand over: ") + secondStart);
    const QString question = SessionMessages::SaveChanges(GetFileName(first));
    const auto& asked = user.requests();
    if (std::none_of(asked.begin(), asked.end(), [&](const MessageRequest& r) { return r.text == question; }))
        SingleInstanceCheckFailed(QStringLiteral("the changes of the first file were not asked about"));
    EndChild(0);
}

} // namespace

// A user who opens two files in quick succession: the second start hands its file over while the
// first program is still starting (before its window, its tables or any event loop); the file is
// kept, and once the main window is up the program asks about the changed data and opens it.
TEST(SingleInstance, AFileHandedOverDuringTheStartIsOpenedAfterIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(QFileInfo(QStringLiteral(NV_PROGRAM_PATH)).isExecutable()) << "the program is not built";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("s1.tdf"));
    const QString second = folder.filePath(QStringLiteral("s2.tdf"));
    ASSERT_TRUE(QFile::copy(test::SampleCompanyPath(), first));
    ASSERT_TRUE(QFile::copy(test::SampleCompanyPath(), second));
    EXPECT_EXIT(StartWhileASecondHandsOver(first, second), testing::ExitedWithCode(0), "");
}

namespace {

// Waits up to `ms` for `done`, the program's events going on meanwhile.
bool PumpUntil(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}

// A start by hand with `file` beside the running program, run to its end while the program's
// events go on (the program opens the file before the start ends): it must hand the file over.
void HandOverByHand(const QProcessEnvironment& environment, const QString& file) {
    QProcess byHand;
    byHand.setProcessEnvironment(environment);
    byHand.start(QStringLiteral(NV_PROGRAM_PATH), {file});
    if (!PumpUntil([&] { return byHand.state() == QProcess::NotRunning; }, 60000))
        SingleInstanceCheckFailed(QStringLiteral("the start by hand did not end"));
    const QString said = QString::fromUtf8(byHand.readAllStandardError());
    if (byHand.exitCode() != 0 || !said.contains(HandOverNotice(file)))
        SingleInstanceCheckFailed(QStringLiteral("the start by hand did not hand over: ") + said);
}

// The whole program started for a client, on a bus of its own, and brought up with `first` by a
// start by hand; the user closes it (the process goes on answering its client for a while);
// within that while another start by hand hands `second` over and ends.  The program must come
// up again with `second` open.
[[noreturn]] void CloseThenASecondHandsOver(const QString& first, const QString& second) {
    QApplication& app = test::guiApp();
    const test::PrivateBus& bus = s_childBus.emplace();
    if (bus.address().isEmpty())
        SingleInstanceCheckFailed(QStringLiteral("no bus could be started"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    const QProcessEnvironment environment = OnBus(bus);

    RecordingMessageService user;
    user.setDefaultAnswer(Answer::OK);
    QList<QPointer<MainWindow>> windows;
    StartupHooks hooks;
    hooks.passwordLock = [](const AppSettings&) { return true; };
    hooks.updateCheck = [] { return false; };
    hooks.composeWindows = [&](MainWindow& built) { windows << &built; };
    hooks.messages = &user;
    // The process lives on for its client far longer than any step here takes: the test never
    // races the linger, and ends the process itself once the user has closed the window again
    // (the end after the linger is AutomationLifetime's own test).
    hooks.automationLinger = 10 * 60 * 1000;
    const auto openIn = [&](int window) {
        MainWindow* built = windows.size() > window ? windows[window].data() : nullptr;
        return built != nullptr ? built->session().document().DataFileName : QString();
    };

    QTimer::singleShot(0, &app, [&] {
        HandOverByHand(environment, first);
        if (!PumpUntil([&] { return openIn(0) == first; }, 30000))
            SingleInstanceCheckFailed(QStringLiteral("the program never came up with the first file"));

        // The user's close; the window goes once its close has run.
        if (MainWindow* shownFirst = windows[0].data(); shownFirst != nullptr)
            shownFirst->close();
        if (!PumpUntil([&] { return windows[0].isNull(); }, 20000))
            SingleInstanceCheckFailed(QStringLiteral("the main window did not close"));

        HandOverByHand(environment, second);
        if (!PumpUntil([&] { return openIn(1) == second; }, 30000))
            SingleInstanceCheckFailed(
                QStringLiteral("the file handed over after the close never opened; windows: %1, open: %2")
                    .arg(windows.size())
                    .arg(openIn(windows.size() - 1)));
        MainWindow* reopened = windows[1].data();
        if (reopened == nullptr || !reopened->isVisible())
            SingleInstanceCheckFailed(QStringLiteral("the window that opened the file is not shown"));
        reopened->close();
        if (!PumpUntil([&] { return windows[1].isNull(); }, 20000))
            SingleInstanceCheckFailed(QStringLiteral("the main window did not close again"));
        QCoreApplication::quit();
    });
    const int code = RunProgram(app, hooks, SessionPaths{test::GeneratedTablesFolder()},
                                {QStringLiteral("norvesta"), automation::AutomationSwitch.toString()});
    if (code != 0)
        SingleInstanceCheckFailed(QStringLiteral("the program ended with %1").arg(code));
    if (windows.size() != 2)
        SingleInstanceCheckFailed(QStringLiteral("the program came up %1 times").arg(windows.size()));
    EndChild(0);
}

} // namespace

// A program started for a client came up with a file; the user closed it, and while the process
// still answers its client, a start by hand hands another file over: the program comes up again
// and opens that file.  (The start-up once told of its window before it counted as up, and the file
// that had started it waited for a window that never came: an empty window showed.)
TEST(SingleInstance, AFileHandedOverAfterTheUserClosedAClientsProgramIsOpened) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(QFileInfo(QStringLiteral(NV_PROGRAM_PATH)).isExecutable()) << "the program is not built";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("client.tdf"));
    const QString second = folder.filePath(QStringLiteral("other.tdf"));
    ASSERT_TRUE(QFile::copy(test::SampleCompanyPath(), first));
    ASSERT_TRUE(QFile::copy(test::SampleCompanyPath(), second));
    EXPECT_EXIT(CloseThenASecondHandsOver(first, second), testing::ExitedWithCode(0), "");
}

// A program about to end lets go of its name only when no file it took is still on its way to
// its window: that file is opened; after the release a later start is not told that its file was
// taken, and takes the name itself.
TEST(SingleInstance, AnEndingProgramLetsGoOfItsNameOnlyWithNoFileTakenAndUnopened) {
    test::guiApp();
    if (!OnABusOfItsOwn())
        return;
    const QString name = freshName();
    SingleInstance first(name, true);
    ASSERT_TRUE(first.claim());
    ASSERT_EQ(first.channel(), QStringLiteral("bus"));
    QSignalSpy requests(&first, &SingleInstance::fileRequested);
    // A file taken and not opened yet when the program ends goes back to its start, which is told
    // that the program is ending (and becomes the program).
    std::future<SingleInstance::HandOver> second =
        OfferFromAnotherStart(name, true, QStringLiteral("/data/a.tdf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() > 0; }, 10000));
    EXPECT_EQ(requests.first().first().toString(), QStringLiteral("/data/a.tdf"));
    EXPECT_FALSE(IsAnswered(second));
    first.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return IsAnswered(second); }, 10000)) << "the file was not given back";
    EXPECT_EQ(second.get(), SingleInstance::HandOver::Ending);
    // An answer after the end changes nothing for that start.
    first.answer(requests.first().at(1).toULongLong(), SingleInstance::HandOver::Opened);

    // After the release a later start is not told that its file was taken, and takes the name.
    SingleInstance third(name, true);
    EXPECT_NE(third.offer(QStringLiteral("/data/b.tdf")), SingleInstance::HandOver::Opened);
    EXPECT_TRUE(third.claim()) << "the name was not free after the release";
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.count(), 1);
}

// An instance may end while its bus connection is still held elsewhere, as by an answer to a later
// start on its way out: its object then ends on the bus thread while the connection lives on.
// That end must leave the bus thread free: it carries every call of the process.
TEST(SingleInstance, AnInstanceEndsWhileItsBusConnectionIsStillHeld) {
    test::guiApp();
    // A bus thread that stands still keeps the process from ending: it is ended after a minute.
    if (!OnABusOfItsOwn(60000))
        return;
    const QString name = freshName();
    std::optional<QDBusConnection> held;
    {
        SingleInstance first(name, true);
        ASSERT_TRUE(first.claim());
        ASSERT_EQ(first.channel(), QStringLiteral("bus"));
        held = QDBusConnection::connectToBus(QDBusConnection::SessionBus, first.connectionName());
        ASSERT_TRUE(held->isConnected());
        ASSERT_TRUE(held->interface()->isServiceRegistered(SingleInstance::BusName(name)).value());
    }
    // Whatever is queued on the bus thread after the instance's end runs there.
    std::atomic<bool> ran = false;
    QMetaObject::invokeMethod(
        held->interface(), [&ran] { ran = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.load(); }, 10000)) << "the bus thread stands still";
    // And the name is free for the next start.
    SingleInstance next(name, true);
    EXPECT_TRUE(next.claim());
}

// Two starts at the same moment with no program running, as when the user opens two files at
// once: exactly one becomes the program, and the other finds it.  (Each once took the socket's
// name as left over, removed the other's and listened itself: two programs, one unreachable.)
TEST(SingleInstance, TwoStartsAtTheSameMomentMakeOneProgram) {
    test::guiApp();
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const QString name = freshName();
        std::latch start(2);
        std::latch claimed(2);
        std::atomic<int> programs = 0;
        const auto aStart = [&] {
            SingleInstance instance(name, false);
            start.arrive_and_wait();
            if (instance.claim())
                ++programs;
            // The program stays up until both have claimed, as a running program does.
            claimed.arrive_and_wait();
        };
        std::thread first(aStart);
        std::thread second(aStart);
        first.join();
        second.join();
        ASSERT_EQ(programs.load(), 1) << "not one program";
    }
}
