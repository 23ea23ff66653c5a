// How long a program started for an automation client lives, with the program host, the
// automation object and a bus of the test's own.
#include "frame/automation/automation_names.h"
#include "frame/automation/automation_service.h"
#include "frame/automation/bus_call.h"
#include "frame/automation/private_bus.h"
#include "frame/main/automation_lifetime.h"
#include "frame/main/main_window.h"
#include "frame/main/program_host.h"
#include "frame/session/recent_files.h"
#include "frame/session/session_messages.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QDBusVariant>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

constexpr int LingerMs = 300;

class AutomationLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApp();
        m_bus = std::make_unique<test::PrivateBus>();
        if (m_bus->address().isEmpty())
            GTEST_SKIP() << "no session bus could be started";
        static int serial = 0;
        ++serial;
        m_serverName = u"lifetime-server%1"_s.arg(serial);
        m_clientName = u"lifetime-client%1"_s.arg(serial);
        m_host.setStartRequest({QString(), true});
        ASSERT_TRUE(m_service.registerOn(m_bus->connect(m_serverName)));
        m_lifetime = std::make_unique<AutomationLifetime>(
            m_host, m_service.connection(),
            [this] {
                ++m_quits;
                m_quitAfterMs = m_sinceClose.isValid() ? m_sinceClose.elapsed() : -1;
            },
            LingerMs);
    }
    void TearDown() override {
        m_lifetime.reset();
        m_service.unregister();
        QDBusConnection::disconnectFromBus(m_serverName);
        QDBusConnection::disconnectFromBus(m_clientName);
    }

    QVariant property(const QString& name) {
        const QDBusMessage reply =
            test::CallAutomation(m_bus->connect(m_clientName), u"org.freedesktop.DBus.Properties"_s, u"Get"_s,
                                 {automation::InterfaceName.toString(), name}, 5000);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().isEmpty() ? QVariant()
                                           : reply.arguments()[0].value<QDBusVariant>().variant();
    }

    RecordingMessageService m_messages;
    ScopedMessageService m_scope{&m_messages};
    std::unique_ptr<test::PrivateBus> m_bus;
    ProgramHost m_host{StartupHooks{}, SessionPaths{test::GeneratedTablesFolder()}};
    AutomationService m_service{m_host};
    std::unique_ptr<AutomationLifetime> m_lifetime;
    QString m_serverName, m_clientName;
    int m_quits = 0;
    QElapsedTimer m_sinceClose;
    qint64 m_quitAfterMs = -1;
};

// After the user closes the main window, the program answers a while longer, so that a client
// polling KvoEnd reads true (rather than starting a new program through the bus), then ends.
TEST_F(AutomationLifetimeTest, AfterTheUserClosesTheProgramClientsReadTheEndForAWhile) {
    ASSERT_TRUE(m_host.start());
    m_sinceClose.start();
    ASSERT_TRUE(m_host.mainWindow()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(m_host.mainWindow(), nullptr);
    EXPECT_TRUE(property(u"KvoEnd"_s).toBool());
    EXPECT_TRUE(property(u"KvoSimReady"_s).toBool());
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_quits > 0; }, 5000));
    EXPECT_EQ(m_quits, 1);
    // The bus calls above run the event loop; on a busy machine they may outlast the linger, so
    // what is checked is when the program ended, not whether it had by then.
    EXPECT_GE(m_quitAfterMs, LingerMs) << "ended before a client could read the end";
}

// A client that wrote KvoEnd and then asks for the program again finds the window it left, with
// its data: the program is not started over the open data, and does not end.
TEST_F(AutomationLifetimeTest, ShowFormAfterWritingTheEndKeepsTheWindowAndItsData) {
    ASSERT_TRUE(m_host.start());
    const QString sample = test::SampleCompanyPath();
    ASSERT_EQ(m_host.openFile(sample), LoadOutcome::Opened);
    MainWindow* window = m_host.mainWindow();
    m_host.setAppEnded(true);
    m_host.runStartup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_host.mainWindow(), window);
    EXPECT_EQ(m_host.dataFileName(), sample);
    QTest::qWait(2 * LingerMs);
    EXPECT_EQ(m_quits, 0);
}

// When the bus goes away, the program ends through the main window's close request: the
// question about the open simulation, and the saves of the settings and recent files.
TEST_F(AutomationLifetimeTest, WhenTheBusGoesAwayTheMainWindowClosesThroughItsCloseRequest) {
    ASSERT_TRUE(RecentFiles{}.save());
    ASSERT_TRUE(m_host.start());
    const QString sample = test::SampleCompanyPath();
    ASSERT_EQ(m_host.openFile(sample), LoadOutcome::Opened);
    m_messages.clear();

    m_bus.reset();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_quits > 0; }, 10000)) << "the program ran on";
    EXPECT_EQ(m_host.mainWindow(), nullptr);
    ASSERT_GE(m_messages.count(), 1u);
    EXPECT_EQ(m_messages.requests()[0].text, SessionMessages::EndSimulation());
    RecentFiles saved;
    ASSERT_TRUE(saved.load());
    EXPECT_EQ(saved.path(0), sample) << "the recent files were not saved";
}

// The user may keep the data open (cancelling the question); the program then runs on until
// they close it, and ends at once then.
TEST_F(AutomationLifetimeTest, AUserWhoKeepsTheDataKeepsTheProgramAfterTheBusHasGone) {
    ASSERT_TRUE(m_host.start());
    const QString sample = test::SampleCompanyPath();
    ASSERT_EQ(m_host.openFile(sample), LoadOutcome::Opened);
    m_messages.queueAnswer(Answer::Cancel);

    m_bus.reset();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_messages.pendingAnswers() == 0; }, 10000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(m_host.mainWindow(), nullptr);
    EXPECT_EQ(m_host.dataFileName(), sample);
    EXPECT_EQ(m_quits, 0);

    ASSERT_TRUE(m_host.mainWindow()->close());
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_quits > 0; }, LingerMs / 2));
}

} // namespace
} // namespace nv
