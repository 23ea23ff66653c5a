#pragma once

// The program as a client over the bus meets it, in this process: a host whose start-up skips the
// lock, the update check, the splash and its wait and composes every window, its automation object
// registered on a bus of the test's own (one it starts, or the one at a given address), and a
// client connection there.  Without a bus (`busStarted` false) the tests of SampleAutomationTest
// skip.

#include "app/composition_root.h"
#include "frame/automation/automation_names.h"
#include "frame/automation/automation_service.h"
#include "frame/automation/bus_call.h"
#include "frame/automation/private_bus.h"
#include "frame/main/program_host.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace nv::test {

class AutomationProgram {
public:
    // `name`: the connections' names in this process ("<name>-program", "<name>-client").
    // `busAddress`: the test's bus, started by the test; empty: one of this object's own.
    explicit AutomationProgram(const QString& name, const QString& busAddress = {})
        : m_host(hooks(), SessionPaths{GeneratedTablesFolder()}), m_service(m_host) {
        m_host.setStartRequest({QString(), true});
        if (busAddress.isEmpty()) {
            m_bus = std::make_unique<PrivateBus>();
            m_address = m_bus->address();
        } else {
            m_address = busAddress;
        }
        if (!busStarted())
            return;
        m_registered =
            m_service.registerOn(QDBusConnection::connectToBus(m_address, name + QStringLiteral("-program")));
        m_client.emplace(QDBusConnection::connectToBus(m_address, name + QStringLiteral("-client")));
    }
    ~AutomationProgram() { m_service.unregister(); }
    AutomationProgram(const AutomationProgram&) = delete;
    AutomationProgram& operator=(const AutomationProgram&) = delete;

    bool busStarted() const { return !m_address.isEmpty(); }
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

    std::unique_ptr<PrivateBus> m_bus;
    QString m_address;
    ProgramHost m_host;
    AutomationService m_service;
    bool m_registered = false;
    std::optional<QDBusConnection> m_client;
};

// A test of the program driven over its own bus with a copy of the sample company open (opened
// by the client's own calls); skipped without a bus.  Message boxes are answered OK while the test
// runs and No while it ends, so that no save question outlives it.
class SampleAutomationTest : public testing::Test {
protected:
    SampleAutomationTest() { messages.setDefaultAnswer(Answer::OK); }
    void SetUp() override {
        if (!program.busStarted())
            GTEST_SKIP() << "no session bus could be started";
        ASSERT_TRUE(program.registered());
        main = program.showSample(folder);
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override { messages.setDefaultAnswer(Answer::No); }

    QApplication& app = guiApp();
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    // The bus connections are named after the test.
    AutomationProgram program{
        QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name())};
    QTemporaryDir folder;
    MainWindow* main = nullptr;
};

} // namespace nv::test
