// A client's KvoOmakaseSim that the program cannot carry out is answered at once with an error
// that says why: with no data open, and while a simulation result is open.  No message box is
// shown for it (a client has nobody to close one), and a second call is answered the same.
#include "app/composition_root.h"
#include "frame/automation/automation_names.h"
#include "frame/automation/automation_service.h"
#include "frame/automation/bus_call.h"
#include "frame/automation/private_bus.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/main_window.h"
#include "frame/main/program_host.h"
#include "frame/main/tool_table.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Hands back the reply as it came, error replies included, so that a refusal can be examined by
// its name and text instead of ending the test.
QDBusMessage Method(const QDBusConnection& bus, const QString& member, const QVariantList& args = {}) {
    return test::CallAutomation(bus, automation::InterfaceName.toString(), member, args, 60000);
}

// One check runs in three states of the same program: no file loaded, then a child of each of the
// two result kinds open. The order matters, since the file stays loaded once KvoLoadFile has
// answered.
TEST(OmakaseAutomationRefusalTest, WithoutDataOrWithAResultOpenTheCallIsRefusedAtOnce) {
    test::guiApp();
    test::PrivateBus privateBus;
    if (privateBus.address().isEmpty())
        GTEST_SKIP() << "no session bus could be started";
    RecordingMessageService messages;
    // Set up before the host, and so torn down after it: whatever the program shows during its
    // whole life reaches the recorder.
    ScopedMessageService scope(&messages);
    messages.setDefaultAnswer(Answer::OK);

    StartupHooks hooks;
    hooks.passwordLock = [](const AppSettings&) { return true; };
    hooks.updateCheck = [] { return false; };
    hooks.showSplash = [] {};
    hooks.wait = [](int) {};
    hooks.composeWindows = ComposeWindows;
    ProgramHost host(hooks, SessionPaths{test::GeneratedTablesFolder()});
    host.setStartRequest({QString(), true});
    AutomationService service(host);
    ASSERT_TRUE(service.registerOn(privateBus.connect(u"refusal-program"_s)));
    // The client has its own connection, so its calls cross the bus to the service as another
    // program's would.
    const QDBusConnection client = privateBus.connect(u"refusal-client"_s);
    ASSERT_EQ(Method(client, u"KvoShowForm"_s).type(), QDBusMessage::ReplyMessage);
    // Counted after KvoShowForm has answered, so that a message shown while starting is not taken
    // for one shown by a refusal.
    const std::size_t shownBefore = messages.count();

    const auto expectRefused = [&](const QString& why) {
        for (int call = 0; call < 2; ++call) {
            SCOPED_TRACE(call);
            // The argument is wrapped as qint16 because D-Bus matches calls by type: a plain int
            // would travel as a 32-bit number.
            const QDBusMessage reply = Method(client, u"KvoOmakaseSim"_s, {QVariant::fromValue(qint16(12))});
            EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
            EXPECT_EQ(reply.errorName(), automation::ErrorRefused.toString());
            EXPECT_TRUE(reply.errorMessage().contains(why)) << reply.errorMessage().toStdString();
            EXPECT_EQ(messages.count(), shownBefore);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    };
    expectRefused(u"データファイルが開かれていない"_s);

    QTemporaryDir folder;
    const QString sample = folder.filePath(u"sample-company.tdf"_s);
    ASSERT_TRUE(QFile::copy(test::SampleCompanyPath(), sample));
    const QDBusMessage loaded = Method(client, u"KvoLoadFile"_s, {sample});
    ASSERT_EQ(loaded.type(), QDBusMessage::ReplyMessage) << loaded.errorMessage().toStdString();

    MainWindow* main = host.mainWindow();
    ASSERT_NE(main, nullptr);
    // An empty widget added under the result's kind is enough to bring the refusal about; no
    // simulation has to run.
    for (const QString& kind : {ChildKind::SimResult, ChildKind::AutoResult}) {
        SCOPED_TRACE(kind.toStdString());
        QMdiSubWindow* result = main->addChild(new QWidget, kind, ToolState::SimResult);
        expectRefused(u"現在表示しているシミュレーション結果を閉じて下さい。"_s);
        // Closed before the next kind is added, so that the second round is refused because of its
        // own child and not the one left from the first.
        result->close();
        QApplication::processEvents();
    }
    messages.setDefaultAnswer(Answer::No);
    service.unregister();
}

} // namespace
