#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace nv::test {

// A session bus of the test's own: a dbus-daemon started for the test and stopped with this
// object, so that the tests never meet the user's bus or a running program.  `address` is
// empty when no daemon could be started (the tests then skip).
class PrivateBus {
public:
    // `serviceDir`: a folder of D-Bus activation files that this bus (and only it) uses.
    explicit PrivateBus(const QString& serviceDir = {});
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& address() const { return m_address; }
    // A new connection of its own to the bus, named `name` in this process.
    QDBusConnection connect(const QString& name) const;

private:
    QTemporaryDir m_configDir;
    std::unique_ptr<QProcess> m_daemon;
    QString m_address;
};

// Runs the test again in a process of its own for each channel of the one-program interface: on
// a bus of the test's own, and with no bus (the socket in the user's runtime folder).  The process
// finds its channel ("bus" or "socket") in `channelVariable`; each must pass within `timeoutMs`.
void RunThisTestOnBothChannels(const char* channelVariable, int timeoutMs);

} // namespace nv::test
