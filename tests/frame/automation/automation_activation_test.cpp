/*
 * Checks that a D-Bus call to a service nobody is running makes the bus start it, using the test
 * program itself as the server. The test writes an activation file whose command line sets the
 * child-role variable, starts a private bus on that directory and calls KvoShowForm. The bus then
 * runs the program again in the server role, where ServeWhenStartedByTheBus answers from an
 * ActivatedHost. The two processes share only the bus, so the client judges the server by its
 * replies and property values.
 */
#include "frame/automation/automation_names.h"
#include "frame/automation/automation_service.h"
#include "frame/automation/bus_call.h"
#include "frame/automation/private_bus.h"
#include "support/child_role.h"
#include "support/gui_app.h"

#include <QCoreApplication>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace nv::automation;

const char* const ServerRole = "activated-automation-server";

// The program as the activated process of this test runs it: the start-up only sets the flags.
struct ActivatedHost : AutomationHost {
    bool ready = false, ended = false;
    QString file;
    bool simReady() const override { return ready; }
    bool appEnded() const override { return ended; }
    void setAppEnded(bool value) override { ended = value; }
    // The phase follows ready alone; ended plays no part, so a write to KvoEnd leaves a started
    // host at Up.
    ProgramState state() const override {
        return ProgramState::read(ready ? ProgramPhase::Up : ProgramPhase::NotStarted, nullptr);
    }
    QString dataFileName() const override { return file; }
    void runStartup() override { ready = true; }
    void bringForward() override {}
    // Only records the name, so a path that does not exist loads as well as a real one.
    LoadOutcome openFile(const QString& name) override {
        file = name;
        return LoadOutcome::Opened;
    }
    QString startOmakase(int) override { return {}; }
};

// Started by the bus through the activation file that the client test writes (the test program
// in this role); it serves until that bus goes away.
int ServeWhenStartedByTheBus() {
    test::guiApp();
    // The bus daemon passes its own address in DBUS_STARTER_ADDRESS to a process it activates,
    // which is how the child finds the private bus.
    QDBusConnection bus = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_STARTER_ADDRESS"),
                                                        QStringLiteral("starter"));
    ActivatedHost host;
    AutomationService service(host);
    // The bus holds the call that caused the start until the name is owned, so nothing is answered
    // before this succeeds.
    if (!service.registerOn(bus))
        return 1;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer poll;
    // Checked every 100 ms: a lost bus ends the process, and the 60-second limit ends it even if
    // the bus stays up.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!bus.isConnected() || elapsed.elapsed() > 60000)
            loop.quit();
    });
    poll.start(100);
    loop.exec();
    return 0;
}

[[maybe_unused]] const bool ActivatedServerRole =
    test::RegisterChildRole(ServerRole, ServeWhenStartedByTheBus);

QDBusMessage Call(const QDBusConnection& bus, const QString& interface, const QString& member,
                  const QVariantList& args = {}) {
    return test::CallAutomation(bus, interface, member, args, 30000);
}

QVariant Property(const QDBusConnection& bus, const QString& name) {
    const QDBusMessage reply = Call(bus, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {InterfaceName.toString(), name});
    // EXPECT, since ASSERT cannot be used in a function that returns a value; an empty reply then
    // yields an invalid QVariant, which reads as false or an empty string.
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    return reply.arguments().isEmpty() ? QVariant() : reply.arguments()[0].value<QDBusVariant>().variant();
}

TEST(AutomationActivationTest, AClientStartsTheServerThroughActivation) {
    test::guiApp();
    const QString env = QStandardPaths::findExecutable(QStringLiteral("env"));
    QTemporaryDir services;
    ASSERT_TRUE(services.isValid());
    {
        // The inner scope closes the file, and so flushes it, before the bus starts on this
        // directory.
        QFile file(services.filePath(ServiceName.toString() + QStringLiteral(".service")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Exec takes no variable assignments of its own, so env sets the role and then runs this
        // same executable.
        file.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 %3=%4 %5\n")
                       .arg(ServiceName.toString(), env, QLatin1String(test::ChildRoleVariable),
                            QLatin1String(ServerRole), QCoreApplication::applicationFilePath())
                       .toUtf8());
    }
    // Declared after the directory, so the bus goes away before its service files are deleted.
    test::PrivateBus privateBus(services.path());
    if (privateBus.address().isEmpty() || env.isEmpty())
        GTEST_SKIP() << "no session bus could be started";
    const QDBusConnection bus = privateBus.connect(QStringLiteral("activation-client"));

    // Nothing serves the name until the call starts the server.
    const QDBusMessage shown = Call(bus, InterfaceName.toString(), QStringLiteral("KvoShowForm"));
    ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();
    EXPECT_TRUE(Property(bus, QStringLiteral("KvoSimReady")).toBool());

    const QString path = QStringLiteral("/data/sample-company.tdf");
    EXPECT_EQ(Call(bus, InterfaceName.toString(), QStringLiteral("KvoLoadFile"), {path}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(Property(bus, QStringLiteral("KvoFName")).toString(), path);

    const QDBusMessage ended =
        Call(bus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
             {InterfaceName.toString(), QStringLiteral("KvoEnd"), QVariant::fromValue(QDBusVariant(true))});
    EXPECT_EQ(ended.type(), QDBusMessage::ReplyMessage) << ended.errorMessage().toStdString();
    EXPECT_TRUE(Property(bus, QStringLiteral("KvoEnd")).toBool());
    // Still there: writing KvoEnd closed nothing.
    EXPECT_EQ(Property(bus, QStringLiteral("KvoFName")).toString(), path);
}

} // namespace
} // namespace nv
