#include "frame/automation/automation_names.h"
#include "frame/automation/bus_call.h"
#include "frame/automation/private_bus.h"
#include "frame/main/single_instance.h"
#include "support/gui_app.h"
#include "support/sample_company.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QUuid>

#include <functional>

#include <gtest/gtest.h>

using namespace nv;

namespace {

QString freshName() {
    return QStringLiteral("nvtest-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

void expectHandOver(bool useBus) {
    const QString name = freshName();
    SingleInstance first(name, useBus);
    ASSERT_TRUE(first.claim());
    QSignalSpy requests(&first, &SingleInstance::fileRequested);

    SingleInstance second(name, useBus);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(second.handOver(QStringLiteral("/data/会社 A.tdf")));
    ASSERT_TRUE(requests.wait(3000) || requests.count() > 0);
    EXPECT_EQ(requests.first().first().toString(), QStringLiteral("/data/会社 A.tdf"));
}

} // namespace

TEST(SingleInstance, ASecondStartHandsItsFileToTheFirstOverTheLocalSocket) {
    test::guiApp();
    expectHandOver(false);
}

TEST(SingleInstance, ASecondStartHandsItsFileToTheFirstOverTheSessionBus) {
    test::guiApp();
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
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
