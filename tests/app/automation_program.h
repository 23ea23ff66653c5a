#pragma once

// The program as a client over the bus meets it, in this process: a host whose start-up skips the
// lock, the update check, the splash and its wait and composes every window, its automation object
// registered on a bus of the test's own, and a client connection there.  Without a bus
// (`busStarted` false) the test skips.

#include "app/composition_root.h"
#include "frame/automation/automation_service.h"
#include "frame/automation/private_bus.h"
#include "frame/main/program_host.h"
#include "support/test_environment.h"

#include <optional>

namespace nv::test {

class AutomationProgram {
public:
    // `name`: the connections' names in this process ("<name>-program", "<name>-client").
    explicit AutomationProgram(const QString& name)
        : m_host(hooks(), SessionPaths{GeneratedTablesFolder()}), m_service(m_host) {
        m_host.setStartRequest({QString(), true});
        if (!busStarted())
            return;
        m_registered = m_service.registerOn(m_bus.connect(name + QStringLiteral("-program")));
        m_client.emplace(m_bus.connect(name + QStringLiteral("-client")));
    }
    ~AutomationProgram() { m_service.unregister(); }
    AutomationProgram(const AutomationProgram&) = delete;
    AutomationProgram& operator=(const AutomationProgram&) = delete;

    bool busStarted() const { return !m_bus.address().isEmpty(); }
    bool registered() const { return m_registered; }
    ProgramHost& host() { return m_host; }
    const QDBusConnection& client() const { return *m_client; }

private:
    static StartupHooks hooks() {
        StartupHooks h;
        h.passwordLock = [](const AppSettings&) { return true; };
        h.updateCheck = [] { return false; };
        h.showSplash = [] {};
        h.wait = [](int) {};
        h.composeWindows = ComposeWindows;
        return h;
    }

    PrivateBus m_bus;
    ProgramHost m_host;
    AutomationService m_service;
    bool m_registered = false;
    std::optional<QDBusConnection> m_client;
};

} // namespace nv::test
