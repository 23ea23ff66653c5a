#include "frame/automation/automation_names.h"
#include "frame/automation/bus_call.h"
#include "frame/automation/private_bus.h"
#include "support/fifo_watchdog.h"
#include "support/gui_app.h"
#include "support/sample_company.h"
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

#include <memory>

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

QDBusMessage SetProperty(const QDBusConnection& bus, const QString& name, const QVariant& value) {
    return Call(bus, u"org.freedesktop.DBus.Properties"_s, u"Set"_s,
                {InterfaceName.toString(), name, QVariant::fromValue(QDBusVariant(value))});
}

// The process that serves the program's bus name; 0 when none does.
pid_t ServingProcess(const QDBusConnection& bus) {
    QDBusMessage ask =
        QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                       u"org.freedesktop.DBus"_s, u"GetConnectionUnixProcessID"_s);
    ask << ServiceName.toString();
    const QDBusMessage pid = QDBusConnection(bus).call(ask);
    if (pid.type() != QDBusMessage::ReplyMessage || pid.arguments().isEmpty())
        return 0;
    return pid_t(pid.arguments()[0].toUInt());
}

// Whether the process runs (a process that has ended but was not yet reaped counts as ended).
bool Runs(pid_t id) {
    QFile stat(u"/proc/%1/stat"_s.arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Ends the program that the bus started for this test, by its process id, when the test ends.
struct StartedProgram {
    const QDBusConnection& bus;
    pid_t known = 0;
    ~StartedProgram() {
        const pid_t id = known > 1 ? known : ServingProcess(bus);
        if (id > 1 && Runs(id))
            ::kill(id, SIGTERM);
    }
};

// An activation file for the program in a folder of the test's own.
bool WriteActivationFile(const QTemporaryDir& services, const QString& program) {
    QFile file(services.filePath(ServiceName.toString() + u".service"_s));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(
        u"[D-BUS Service]\nName=%1\nExec=%2 --automation\n"_s.arg(ServiceName.toString(), program).toUtf8());
    return true;
}

// Asks for the program and waits until it is ready.
void ShowAndWait(const QDBusConnection& bus) {
    const QDBusMessage shown = Method(bus, u"KvoShowForm"_s);
    ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();
    const QDeadlineTimer deadline(30000);
    while (!Property(bus, u"KvoSimReady"_s).toBool() && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_TRUE(Property(bus, u"KvoSimReady"_s).toBool());
    ASSERT_FALSE(Property(bus, u"KvoEnd"_s).toBool()) << "the program started";
}

// The program itself, started by the bus for a client: it shows its window on KvoShowForm,
// refuses what it cannot take yet, loads a file and tells its name.
TEST(ProgramAutomationTest, AClientDrivesTheProgramStartedThroughActivation) {
    test::guiApp();
    const QString program = QStringLiteral(NV_PROGRAM_PATH);
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the program is not built";
    QTemporaryDir services;
    ASSERT_TRUE(services.isValid());
    ASSERT_TRUE(WriteActivationFile(services, program));
    test::PrivateBus privateBus(services.path());
    if (privateBus.address().isEmpty())
        GTEST_SKIP() << "no session bus could be started";
    const QDBusConnection bus = privateBus.connect(u"program-client"_s);
    const StartedProgram started{bus};

    // The first property read starts the program; before KvoShowForm it is not ready and takes
    // no file.
    EXPECT_FALSE(Property(bus, u"KvoSimReady"_s).toBool());
    const QString sample = test::SampleCompanyPath();
    const QDBusMessage early = Method(bus, u"KvoLoadFile"_s, {sample});
    EXPECT_EQ(early.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(early.errorName(), ErrorNotReady.toString());

    ShowAndWait(bus);
    if (testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(Property(bus, u"KvoFName"_s).toString(), QString()) << "an automation start opens nothing";

    const QDBusMessage loaded = Method(bus, u"KvoLoadFile"_s, {sample});
    EXPECT_EQ(loaded.type(), QDBusMessage::ReplyMessage) << loaded.errorMessage().toStdString();
    EXPECT_EQ(Property(bus, u"KvoFName"_s).toString(), sample);

    // KvoOmakaseSim shows the start dialog and waits for the user (a test in this process answers
    // it); an indicator outside 0 to 12 is refused at once.
    const QDBusMessage omakase = Method(bus, u"KvoOmakaseSim"_s, {QVariant::fromValue(qint16(13))});
    EXPECT_EQ(omakase.type(), QDBusMessage::ErrorMessage);

    // A second KvoShowForm keeps the open file.
    EXPECT_EQ(Method(bus, u"KvoShowForm"_s).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Property(bus, u"KvoFName"_s).toString(), sample);

    // KvoEnd is the client's to write, both ways; the program neither ends nor refuses commands
    // because of it, and a KvoShowForm after it keeps the window and its data.
    const pid_t serving = ServingProcess(bus);
    for (const bool value : {true, false, true}) {
        const QDBusMessage written = SetProperty(bus, u"KvoEnd"_s, value);
        EXPECT_EQ(written.type(), QDBusMessage::ReplyMessage) << written.errorMessage().toStdString();
        EXPECT_EQ(Property(bus, u"KvoEnd"_s).toBool(), value);
    }
    EXPECT_EQ(Method(bus, u"KvoShowForm"_s).type(), QDBusMessage::ReplyMessage);
    QThread::msleep(500);
    EXPECT_EQ(ServingProcess(bus), serving) << "the program ended and a new one was started";
    EXPECT_EQ(Property(bus, u"KvoFName"_s).toString(), sample);

    // A load that is refused answers at once with the program's message, although nobody is there
    // to close the message box that follows; a pipe under a data file's name is refused without
    // waiting for a writer.
    QTemporaryDir folder;
    const QString pipe = folder.filePath(u"pipe.tdf"_s);
    test::FifoWatchdog watchdog(pipe, 8000);
    ASSERT_TRUE(watchdog.made());
    const QDBusMessage refused =
        test::CallAutomation(bus, InterfaceName.toString(), u"KvoLoadFile"_s, {pipe}, 10000);
    watchdog.stop();
    EXPECT_FALSE(watchdog.fired()) << "the program waited on the pipe";
    EXPECT_EQ(refused.errorName(), ErrorNotOpened.toString()) << refused.errorMessage().toStdString();
    EXPECT_EQ(refused.errorMessage(),
              u"'"_s + pipe + u"' は、フォルダーやパイプなどの通常のファイルでないため開けません。"_s);
    EXPECT_EQ(Property(bus, u"KvoFName"_s).toString(), sample);
}

// A program started for a client ends when its bus goes away; it does not run on unseen.
TEST(ProgramAutomationTest, TheProgramEndsWhenItsBusGoesAway) {
    test::guiApp();
    const QString program = QStringLiteral(NV_PROGRAM_PATH);
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the program is not built";
    QTemporaryDir services;
    ASSERT_TRUE(services.isValid());
    ASSERT_TRUE(WriteActivationFile(services, program));
    auto privateBus = std::make_unique<test::PrivateBus>(services.path());
    if (privateBus->address().isEmpty())
        GTEST_SKIP() << "no session bus could be started";
    pid_t id = 0;
    {
        const QDBusConnection bus = privateBus->connect(u"program-ending-client"_s);
        ShowAndWait(bus);
        id = ServingProcess(bus);
    }
    QDBusConnection::disconnectFromBus(u"program-ending-client"_s);
    ASSERT_GT(id, 1);
    privateBus.reset();
    const QDeadlineTimer deadline(15000);
    while (Runs(id) && !deadline.hasExpired())
        QThread::msleep(100);
    const bool ended = !Runs(id);
    if (!ended)
        ::kill(id, SIGTERM);
    EXPECT_TRUE(ended) << "the program ran on after its bus had gone";
}

} // namespace
} // namespace nv
