#pragma once

#include "frame/automation/automation_service.h"

#include <QStringList>

#include <memory>

namespace nv {

// Whether the program was started for an automation client (by the D-Bus activation file):
// the single-instance message and the open dialog at start-up are then left out.
bool IsAutomationStart(const QStringList& arguments);

// The command-line arguments without the automation switch (what is left may name a file).
QStringList WithoutAutomationSwitch(QStringList arguments);

// Serves the automation object on the user's session bus.  Null when there is no session bus
// or another instance holds the bus name (then this process is the second instance).
std::unique_ptr<AutomationService> ServeAutomation(AutomationHost& host);

} // namespace nv
