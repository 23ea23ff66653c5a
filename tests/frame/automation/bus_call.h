#pragma once

// A call to the program's automation object over a bus, waited for in a local event loop so that
// a service living in this same process can answer it.

#include "frame/automation/automation_names.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QVariantList>

namespace nv::test {

inline QDBusMessage CallAutomation(const QDBusConnection& bus, const QString& interface,
                                   const QString& member, const QVariantList& args, int timeoutMs) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        automation::ServiceName.toString(), automation::ObjectPath.toString(), interface, member);
    message.setArguments(args);
    QDBusPendingCall pending = bus.asyncCall(message, timeoutMs);
    QDBusPendingCallWatcher watcher(pending);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    if (!watcher.isFinished())
        loop.exec();
    return pending.reply();
}

} // namespace nv::test
