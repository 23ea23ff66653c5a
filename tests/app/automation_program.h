#pragma once

// The program as a client over the bus meets it, in this process: a host whose start-up skips the
// lock, the update check, the splash and its wait and composes every window, its automation object
// registered on a bus of the test's own, and a client connection there.  Without a bus
// (`busStarted` false) the test skips.

#include "app/composition_root.h"
#include "frame/automation/automation_names.h"
#include "frame/automation/automation_service.h"
#include "frame/automation/bus_call.h"
#include "frame/automation/private_bus.h"
#include "frame/main/program_host.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

    // A member of the program's interface called as the client calls it.
    QDBusMessage call(const QString& member, const QVariantList& args = {}) const {
        return CallAutomation(client(), automation::InterfaceName.toString(), member, args, 60000);
    }
    // KvoShowForm, then KvoLoadFile of a copy of the sample company made in `folder`: the main
    // window with the sample open, or null (with the failure recorded) when a call did not answer.
    MainWindow* showSample(const QTemporaryDir& folder) {
        const QString sample = folder.filePath(QStringLiteral("sample-company.tdf"));
        EXPECT_TRUE(QFile::copy(SampleCompanyPath(), sample));
        const QDBusMessage shown = call(QStringLiteral("KvoShowForm"));
        EXPECT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();
        const QDBusMessage loaded = call(QStringLiteral("KvoLoadFile"), {sample});
        EXPECT_EQ(loaded.type(), QDBusMessage::ReplyMessage) << loaded.errorMessage().toStdString();
        return loaded.type() == QDBusMessage::ReplyMessage ? m_host.mainWindow() : nullptr;
    }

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
