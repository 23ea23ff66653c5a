/*
 * Starts a dbus-daemon as a child process, takes its address from the first line it prints and
 * opens connections to that address. Each early return in the constructor leaves the address
 * empty, so callers test it before connecting. The channel runner re-runs the current test in a
 * child process once per channel, steering it through environment variables.
 */
#include "frame/automation/private_bus.h"

#include "support/this_test_again.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace nv::test {

PrivateBus::PrivateBus(const QString& serviceDir) {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return;
    m_daemon = std::make_unique<QProcess>();
    // With --nofork the daemon stays the direct child that QProcess can stop; --print-address=1
    // sends its address to standard output, which is read below.
    QStringList arguments = {QStringLiteral("--nofork"), QStringLiteral("--print-address=1")};
    if (serviceDir.isEmpty()) {
        arguments << QStringLiteral("--session");
    } else {
        // A session bus like the standard one, that activates only from `serviceDir`.
        const QString config = m_configDir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!m_configDir.isValid() || !file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                       "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig>\n"
                       "  <type>session</type>\n"
                       "  <listen>unix:dir=%1</listen>\n"
                       "  <servicedir>%2</servicedir>\n"
                       "  <policy context=\"default\">\n"
                       "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                       "    <allow eavesdrop=\"true\"/>\n"
                       "    <allow own=\"*\"/>\n"
                       "  </policy>\n"
                       "</busconfig>\n")
                       .arg(m_configDir.path().toHtmlEscaped(), serviceDir.toHtmlEscaped())
                       .toUtf8());
        // Closing flushes the buffered text, so the daemon finds the whole configuration when it
        // starts.
        file.close();
        arguments << QStringLiteral("--config-file=") + config;
    }
    m_daemon->start(daemon, arguments);
    if (!m_daemon->waitForStarted(5000))
        return;
    // Output may arrive with part of a line, so the wait repeats until a newline is there. The
    // 5000 ms limit applies to each wait, not to their sum.
    while (!m_daemon->canReadLine()) {
        if (!m_daemon->waitForReadyRead(5000))
            return;
    }
    m_address = QString::fromUtf8(m_daemon->readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    if (m_daemon && m_daemon->state() != QProcess::NotRunning) {
        m_daemon->terminate();
        // A daemon still running after 3000 ms is killed; the second wait lets QProcess collect it
        // before being destroyed.
        if (!m_daemon->waitForFinished(3000))
            m_daemon->kill();
        m_daemon->waitForFinished(3000);
    }
}

QDBusConnection PrivateBus::connect(const QString& name) const {
    return QDBusConnection::connectToBus(m_address, name);
}

void RunThisTestOnBothChannels(const char* channelVariable, int timeoutMs) {
    for (const QString& each : {QStringLiteral("bus"), QStringLiteral("socket")}) {
        SCOPED_TRACE(each.toStdString());
        PrivateBus bus;
        QProcessEnvironment environment;
        environment.insert(QString::fromLatin1(channelVariable), each);
        if (each == QStringLiteral("bus")) {
            ASSERT_FALSE(bus.address().isEmpty()) << "no session bus could be started";
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        } else {
            // Nothing listens at this path, so a session bus connection fails. With the variable
            // merely left out, the child could still find the user's bus.
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                               QStringLiteral("unix:path=/nonexistent/no-bus"));
        }
        const RunAgain run = RunThisTestAgain(environment, {}, timeoutMs);
        EXPECT_TRUE(run.passed) << run.output.toStdString();
    }
}

} // namespace nv::test
