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
    if (!service->registerOn(QDBusConnection::sessionBus()))
        return nullptr;
    return service;
}

} // namespace nv
