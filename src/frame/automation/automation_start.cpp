#include "frame/automation/automation_start.h"

#include "frame/automation/automation_names.h"

namespace nv {

bool IsAutomationStart(const QStringList& arguments) {
    // The first argument is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == automation::AutomationSwitch)
            return true;
    }
    return false;
}

QStringList WithoutAutomationSwitch(QStringList arguments) {
    for (qsizetype i = arguments.size() - 1; i >= 1; --i) {
        if (arguments[i] == automation::AutomationSwitch)
            arguments.removeAt(i);
    }
    return arguments;
}

std::unique_ptr<AutomationService> ServeAutomation(AutomationHost& host) {
    auto service = std::make_unique<AutomationService>(host);
    // Started by the bus's activation, the program answers on the session bus that started it
    // (the one a client called), which need not be the one of the environment.
    const QString starter = qEnvironmentVariable("DBUS_STARTER_ADDRESS");
    const bool startedBySession = qEnvironmentVariable("DBUS_STARTER_BUS_TYPE") == QLatin1String("session");
    const QDBusConnection bus =
        startedBySession && !starter.isEmpty()
            ? QDBusConnection::connectToBus(starter, QStringLiteral("automation-starter"))
            : QDBusConnection::sessionBus();
    if (!service->registerOn(bus))
        return nullptr;
    return service;
}

} // namespace nv
