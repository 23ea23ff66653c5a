#include "frame/automation/automation_names.h"
#include "frame/automation/bus_call.h"
#include "frame/automation/private_bus.h"
#include "support/gui_app.h"
#include "support/test_environment.h"

#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace nv {
namespace {

using namespace nv::automation;
using namespace Qt::StringLiterals;

QDBusMessage Call(const QDBusConnection& bus, const QString& interface, const QString& member,
                  const QVariantList& args = {}) {
    return test::CallAutomation(bus, interface, member, args, 60000);
}

QDBusMessage Method(const QDBusConnection& bus, const QString& member, const QVariantList& args = {}) {
    return Call(bus, InterfaceName.toString(), member, args);
}

QVariant Property(const QDBusConnection& bus, const QString& name) {
    const QDBusMessage reply =
        Call(bus, u"org.freedesktop.DBus.Properties"_s, u"Get"_s, {InterfaceName.toString(), name});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    return reply.arguments().isEmpty() ? QVariant() : reply.arguments()[0].value<QDBusVariant>().variant();
}

// Ends the program that the bus started for this test, by its process id, when the test ends.
struct StartedProgram {
    const QDBusConnection& bus;
    ~StartedProgram() {
        QDBusMessage ask =
            QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                           u"org.freedesktop.DBus"_s, u"GetConnectionUnixProcessID"_s);
        ask << ServiceName.toString();
        const QDBusMessage pid = QDBusConnection(bus).call(ask);
        if (pid.type() == QDBusMessage::ReplyMessage && !pid.arguments().isEmpty()) {
            const auto id = pid_t(pid.arguments()[0].toUInt());
            if (id > 1)
                ::kill(id, SIGTERM);
        }
    }
};

// The program itself, started by the bus for a client: it shows its window on KvoShowForm,
// refuses what it cannot take yet, loads a file and tells its name.
TEST(ProgramAutomationTest, AClientDrivesTheProgramStartedThroughActivation) {
    test::guiApp();
    const QString program = QStringLiteral(NV_PROGRAM_PATH);
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the program is not built";
    QTemporaryDir services;
    ASSERT_TRUE(services.isValid());
    {
        QFile file(services.filePath(ServiceName.toString() + u".service"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(u"[D-BUS Service]\nName=%1\nExec=%2 --automation\n"_s.arg(ServiceName.toString(), program)
                       .toUtf8());
    }
    test::PrivateBus privateBus(services.path());
    if (privateBus.address().isEmpty())
        GTEST_SKIP() << "no session bus could be started";
    const QDBusConnection bus = privateBus.connect(u"program-client"_s);
    const StartedProgram started{bus};

    // The first property read starts the program; before KvoShowForm it is not ready and takes
    // no file.
    EXPECT_FALSE(Property(bus, u"KvoSimReady"_s).toBool());
    const QString sample = test::sourceDir() + u"/data/sample/sample-company.tdf"_s;
    const QDBusMessage early = Method(bus, u"KvoLoadFile"_s, {sample});
    EXPECT_EQ(early.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(early.errorName(), ErrorNotReady.toString());

    const QDBusMessage shown = Method(bus, u"KvoShowForm"_s);
    ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();
    const QDeadlineTimer deadline(30000);
    while (!Property(bus, u"KvoSimReady"_s).toBool() && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_TRUE(Property(bus, u"KvoSimReady"_s).toBool());
    ASSERT_FALSE(Property(bus, u"KvoEnd"_s).toBool()) << "the program started";
    EXPECT_EQ(Property(bus, u"KvoFName"_s).toString(), QString()) << "an automation start opens nothing";

    const QDBusMessage loaded = Method(bus, u"KvoLoadFile"_s, {sample});
    EXPECT_EQ(loaded.type(), QDBusMessage::ReplyMessage) << loaded.errorMessage().toStdString();
    EXPECT_EQ(Property(bus, u"KvoFName"_s).toString(), sample);

    // The full-automatic simulation is not in this program: a clear error, nothing else.
    const QDBusMessage omakase = Method(bus, u"KvoOmakaseSim"_s, {QVariant::fromValue(qint16(12))});
    EXPECT_EQ(omakase.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(omakase.errorName(), ErrorNotAvailable.toString());

    // A second KvoShowForm keeps the open file.
    EXPECT_EQ(Method(bus, u"KvoShowForm"_s).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Property(bus, u"KvoFName"_s).toString(), sample);
}

} // namespace
} // namespace nv
