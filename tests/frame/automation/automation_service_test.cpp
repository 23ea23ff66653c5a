#include "frame/automation/automation_names.h"
#include "frame/automation/automation_service.h"
#include "frame/automation/private_bus.h"
#include "platform/message_service.h"
#include "support/gui_app.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nv {
namespace {

using namespace nv::automation;

// The main window as the service sees it: flags the test sets, and a record of the commands.
struct FakeHost : AutomationHost {
    bool ready = false;
    bool ended = false;
    bool shown = false;
    bool password = false;
    QString file;
    int startups = 0;
    int raises = 0;
    std::vector<QString> opened;
    std::vector<int> omakase;
    QString omakaseOutcome; // what startOmakase answers: "" the codes ran
    // Runs inside a command, while its call is still waiting for the reply.
    std::function<void()> duringCommand;
    // How a load of a name that is no data file goes: the program's message, and whether the
    // "end the simulation?" question comes first for a data file.
    QString refusal = QStringLiteral("ファイルを開けません。");
    bool asksToEnd = false;

    bool simReady() const override { return ready; }
    bool appEnded() const override { return ended; }
    void setAppEnded(bool value) override { ended = value; }
    // The main window counts as up once it is shown past the password lock.
    ProgramState state() const override {
        const ProgramPhase phase =
            shown && password ? ProgramPhase::Up : (ended ? ProgramPhase::Ended : ProgramPhase::NotStarted);
        return ProgramState::read(phase, nullptr);
    }
    QString dataFileName() const override { return file; }
    void runStartup() override {
        ++startups;
        runModalPause();
        password = true;
        shown = true;
        ready = true;
    }
    void bringForward() override { ++raises; }
    LoadOutcome openFile(const QString& name) override {
        opened.push_back(name);
        runModalPause();
        if (name.endsWith(QLatin1String(".tdf")) || name.endsWith(QLatin1String(".tsf"))) {
            if (asksToEnd && ShowMessage(QStringLiteral("現在のシミュレーションを終了しますか？"),
                                         MessageIcon::Warning, MessageButtons::OKCancel) == Answer::Cancel)
                return LoadOutcome::Declined;
            file = name;
            return LoadOutcome::Opened;
        }
        ShowMessage(refusal, MessageIcon::Warning);
        return LoadOutcome::Refused;
    }
    QString startOmakase(int indicator) override {
        omakase.push_back(indicator);
        runModalPause();
        return omakaseOutcome;
    }
    void makeReady() { ready = shown = password = true; }

private:
    // A modal dialog runs its own event loop; so does this.
    void runModalPause() {
        if (duringCommand) {
            // Once only; moved out first so that the callback may run nested calls.
            const auto once = std::exchange(duringCommand, nullptr);
            once();
        }
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

class AutomationServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::guiApp();
        s_bus = new test::PrivateBus;
    }
    static void TearDownTestSuite() {
        delete s_bus;
        s_bus = nullptr;
    }

    void SetUp() override {
        if (s_bus->address().isEmpty())
            GTEST_SKIP() << "no session bus could be started";
        static int serial = 0;
        ++serial;
        m_serverName = QStringLiteral("server%1").arg(serial);
        m_clientName = QStringLiteral("client%1").arg(serial);
        m_service = std::make_unique<AutomationService>(m_host);
        ASSERT_TRUE(m_service->registerOn(s_bus->connect(m_serverName)));
    }

    void TearDown() override {
        m_service.reset();
        QDBusConnection::disconnectFromBus(m_serverName);
        QDBusConnection::disconnectFromBus(m_clientName);
    }

    // `timeoutMs`: how long the client waits for the answer.
    QDBusMessage call(const QString& member, const QVariantList& args = {}, int timeoutMs = 10000) {
        return callOn(InterfaceName.toString(), member, args, timeoutMs);
    }

    QDBusMessage getProperty(const QString& name) {
        return callOn(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                      {InterfaceName.toString(), name});
    }

    QDBusMessage setProperty(const QString& name, const QVariant& value) {
        return callOn(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                      {InterfaceName.toString(), name, QVariant::fromValue(QDBusVariant(value))});
    }

    QVariant propertyValue(const QString& name) {
        const QDBusMessage reply = getProperty(name);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        if (reply.arguments().isEmpty())
            return {};
        return reply.arguments().first().value<QDBusVariant>().variant();
    }

    static test::PrivateBus* s_bus;
    // The call that waits for its answer now (nullptr: none).
    QDBusPendingCall* m_pending = nullptr;
    FakeHost m_host;
    std::unique_ptr<AutomationService> m_service;
    QString m_serverName;
    QString m_clientName;

private:
    QDBusMessage callOn(const QString& interface, const QString& member, const QVariantList& args,
                        int timeoutMs = 10000) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(ServiceName.toString(), ObjectPath.toString(), interface, member);
        message.setArguments(args);
        // Waits in an event loop of its own, as a modal dialog would, so that the service (in
        // this same thread) answers; nested calls work the same way.
        QDBusPendingCall pending = s_bus->connect(m_clientName).asyncCall(message, timeoutMs);
        QDBusPendingCall* outer = std::exchange(m_pending, &pending);
        QDBusPendingCallWatcher watcher(pending);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        if (!watcher.isFinished())
            loop.exec();
        m_pending = outer;
        return pending.reply();
    }
};

test::PrivateBus* AutomationServiceTest::s_bus = nullptr;

TEST_F(AutomationServiceTest, ClientStartsTheProgramLoadsAFileAndReadsItsName) {
    EXPECT_EQ(propertyValue(QStringLiteral("KvoSimReady")).toBool(), false);

    const QDBusMessage shown = call(QStringLiteral("KvoShowForm"));
    ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();
    EXPECT_EQ(m_host.startups, 1);
    EXPECT_EQ(propertyValue(QStringLiteral("KvoSimReady")).toBool(), true);
    EXPECT_EQ(propertyValue(QStringLiteral("KvoEnd")).toBool(), false);

    const QString path = QStringLiteral("/data/みなと建設.tdf");
    const QDBusMessage loaded = call(QStringLiteral("KvoLoadFile"), {path});
    ASSERT_EQ(loaded.type(), QDBusMessage::ReplyMessage) << loaded.errorMessage().toStdString();
    ASSERT_EQ(m_host.opened.size(), 1u);
    EXPECT_EQ(m_host.opened[0], path);
    EXPECT_EQ(propertyValue(QStringLiteral("KvoFName")).toString(), path);

    // A client has nobody to choose in an open dialog: without a name the load is refused.
    for (const QDBusMessage& unnamed :
         {call(QStringLiteral("KvoLoadFile")), call(QStringLiteral("KvoLoadFile"), {QString()})}) {
        EXPECT_EQ(unnamed.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(unnamed.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    }
    EXPECT_EQ(m_host.opened.size(), 1u);
    EXPECT_EQ(propertyValue(QStringLiteral("KvoFName")).toString(), path);

    EXPECT_EQ(call(QStringLiteral("KvoOmakaseSim"), {QVariant::fromValue<qint16>(12)}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(m_host.omakase, std::vector<int>{12});
}

TEST_F(AutomationServiceTest, ASecondShowFormOnlyBringsTheOpenProgramToTheFront) {
    ASSERT_EQ(call(QStringLiteral("KvoShowForm")).type(), QDBusMessage::ReplyMessage);
    m_host.file = QStringLiteral("/data/open.tsf");
    ASSERT_EQ(call(QStringLiteral("KvoShowForm")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(m_host.startups, 1);
    EXPECT_EQ(m_host.raises, 1);
    EXPECT_EQ(m_host.file, QStringLiteral("/data/open.tsf"));
}

TEST_F(AutomationServiceTest, CallsThatChangeSomethingAreRefusedUntilTheProgramIsReady) {
    struct Case {
        const char* what;
        bool ready, ended, shown, password;
    };
    const Case cases[] = {
        {"nothing started", false, false, false, false},
        {"start-up ended early", true, true, false, false},
        {"password not passed", true, false, true, false},
        {"main window not shown", true, false, false, true},
        {"main window still loading", false, false, true, true},
        {"program ended", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.ready = c.ready;
        m_host.ended = c.ended;
        m_host.shown = c.shown;
        m_host.password = c.password;
        const QDBusMessage replies[] = {
            call(QStringLiteral("KvoLoadFile"), {QStringLiteral("/data/a.tdf")}),
            call(QStringLiteral("KvoLoadFile")),
            call(QStringLiteral("KvoOmakaseSim"), {QVariant::fromValue<qint16>(0)}),
        };
        for (const QDBusMessage& reply : replies) {
            EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
            EXPECT_EQ(reply.errorName(), ErrorNotReady.toString());
        }
        EXPECT_TRUE(m_host.opened.empty());
        EXPECT_TRUE(m_host.omakase.empty());
        EXPECT_EQ(m_host.ended, c.ended);
        // Reads are always answered, so that a client can wait for the start-up.
        EXPECT_EQ(propertyValue(QStringLiteral("KvoSimReady")).toBool(), c.ready);
        EXPECT_EQ(propertyValue(QStringLiteral("KvoEnd")).toBool(), c.ended);
    }
}

// Writing KvoEnd sets what it reads, either way and at any time; the program neither closes nor
// stops taking commands because of it.
TEST_F(AutomationServiceTest, WritingEndSetsWhatEndReadsBothWays) {
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "not started");
        m_host.ready = m_host.shown = m_host.password = ready;
        for (const bool value : {true, false, true, false}) {
            const QDBusMessage reply = setProperty(QStringLiteral("KvoEnd"), value);
            ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
            EXPECT_EQ(m_host.ended, value);
            EXPECT_EQ(propertyValue(QStringLiteral("KvoEnd")).toBool(), value);
        }
    }
    ASSERT_EQ(setProperty(QStringLiteral("KvoEnd"), true).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(m_host.shown);
    EXPECT_EQ(m_host.startups, 0);
    EXPECT_EQ(call(QStringLiteral("KvoLoadFile"), {QStringLiteral("/data/a.tdf")}).type(),
              QDBusMessage::ReplyMessage);
    // A KvoShowForm after it brings the window that is up forward; it never starts again.
    EXPECT_EQ(call(QStringLiteral("KvoShowForm")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(m_host.startups, 0);
    EXPECT_EQ(m_host.raises, 2);
    EXPECT_EQ(setProperty(QStringLiteral("KvoEnd"), 1).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
}

// The program's messages as a user who is away from the screen meets them: a notice stays up
// (here for up to three seconds, or until the client has its answer), a question gets the answer
// the test gives.  Each message records whether the client had its answer when it came up.
class AwayUser final : public MessageService {
public:
    explicit AwayUser(QDBusPendingCall* const& pending) : m_pending(pending) {}
    Answer show(const MessageRequest& request) override {
        const bool notice = request.buttons == MessageButtons::OK;
        if (notice) {
            const QDeadlineTimer deadline(3000);
            while (m_pending != nullptr && !m_pending->isFinished() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        shown.push_back({request.text, m_pending == nullptr || m_pending->isFinished()});
        return notice ? Answer::OK : questionAnswer;
    }
    struct Shown {
        QString text;
        bool clientAnswered;
    };
    std::vector<Shown> shown;
    Answer questionAnswer = Answer::OK;

private:
    QDBusPendingCall* const& m_pending;
};

// A load that does not open its file answers with an error that the client can act on, at once:
// the program's message is its text, and the user sees that message after the answer.  A load
// the user declines (keeping the open data) is an error too.
TEST_F(AutomationServiceTest, ALoadThatDoesNotOpenAnswersAnErrorBeforeTheUserSeesWhy) {
    m_host.makeReady();
    AwayUser user(m_pending);
    ScopedMessageService scope(&user);

    m_host.refusal = QStringLiteral("/data/a.txtはTalisoデータファイルではありません。");
    const QDBusMessage refused = call(QStringLiteral("KvoLoadFile"), {QStringLiteral("/data/a.txt")});
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), ErrorNotOpened.toString());
    EXPECT_EQ(refused.errorMessage(), m_host.refusal);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].text, m_host.refusal);
    EXPECT_TRUE(user.shown[0].clientAnswered) << "the message held the answer";

    // The question whether to end the open simulation waits for the user, and its answer decides.
    m_host.asksToEnd = true;
    user.questionAnswer = Answer::Cancel;
    const QDBusMessage declined = call(QStringLiteral("KvoLoadFile"), {QStringLiteral("/data/b.tdf")});
    EXPECT_EQ(declined.errorName(), ErrorDeclined.toString());
    EXPECT_FALSE(declined.errorMessage().isEmpty());
    ASSERT_EQ(user.shown.size(), 2u);
    EXPECT_FALSE(user.shown[1].clientAnswered) << "the question comes before the answer";
    EXPECT_TRUE(m_host.file.isEmpty());

    user.questionAnswer = Answer::OK;
    EXPECT_EQ(call(QStringLiteral("KvoLoadFile"), {QStringLiteral("/data/b.tdf")}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(m_host.file, QStringLiteral("/data/b.tdf"));
}

TEST_F(AutomationServiceTest, AnIndicatorOutsideZeroToTwelveIsRefused) {
    m_host.makeReady();
    for (qint16 ind : {qint16(-1), qint16(13), qint16(1000)}) {
        const QDBusMessage reply = call(QStringLiteral("KvoOmakaseSim"), {QVariant::fromValue(ind)});
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << ind;
    }
    for (qint16 ind : {qint16(0), qint16(11)})
        EXPECT_EQ(call(QStringLiteral("KvoOmakaseSim"), {QVariant::fromValue(ind)}).type(),
                  QDBusMessage::ReplyMessage);
    EXPECT_EQ(m_host.omakase, (std::vector<int>{0, 11}));
}

// A full-automatic start that ran nothing (its dialog closed, or it could not start) is answered
// with the program's reason, not with success.
TEST_F(AutomationServiceTest, AFullAutomaticStartThatRanNothingIsAnsweredWithItsReason) {
    m_host.makeReady();
    m_host.omakaseOutcome = QStringLiteral("おまかせシミュレーションは実行されませんでした。");
    const QDBusMessage reply = call(QStringLiteral("KvoOmakaseSim"), {QVariant::fromValue<qint16>(12)});
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), ErrorRefused.toString());
    EXPECT_EQ(reply.errorMessage(), m_host.omakaseOutcome);
    EXPECT_EQ(m_host.omakase, std::vector<int>{12});
}

TEST_F(AutomationServiceTest, WhileACommandWaitsOnItsDialogReadsAreServedAndCommandsRefused) {
    m_host.makeReady();
    QDBusMessage second;
    QVariant readyDuring;
    m_host.duringCommand = [&] {
        second = call(QStringLiteral("KvoOmakaseSim"), {QVariant::fromValue<qint16>(3)});
        readyDuring = propertyValue(QStringLiteral("KvoSimReady"));
    };
    const QDBusMessage first = call(QStringLiteral("KvoLoadFile"), {QStringLiteral("/d/a.tdf")});
    EXPECT_EQ(first.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(second.errorName(), ErrorBusy.toString());
    EXPECT_EQ(readyDuring.toBool(), true);
    EXPECT_TRUE(m_host.omakase.empty());
    // Once the first command has answered, the next is taken.
    EXPECT_EQ(call(QStringLiteral("KvoOmakaseSim"), {QVariant::fromValue<qint16>(3)}).type(),
              QDBusMessage::ReplyMessage);
}

TEST_F(AutomationServiceTest, WhileAModalDialogIsUpCommandsAreRefusedAndReadsServed) {
    m_host.makeReady();
    // A simulation run's progress window is such a dialog: a load taken inside it would close
    // the window whose run is still under way.
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    const QDBusMessage load = call(QStringLiteral("KvoLoadFile"), {QStringLiteral("/d/a.tdf")});
    EXPECT_EQ(load.errorName(), ErrorBusy.toString());
    EXPECT_EQ(call(QStringLiteral("KvoOmakaseSim"), {QVariant::fromValue<qint16>(3)}).errorName(),
              ErrorBusy.toString());
    EXPECT_EQ(propertyValue(QStringLiteral("KvoSimReady")).toBool(), true);
    EXPECT_TRUE(m_host.opened.empty());
    EXPECT_TRUE(m_host.omakase.empty());
    dialog.close();
    EXPECT_EQ(call(QStringLiteral("KvoLoadFile"), {QStringLiteral("/d/a.tdf")}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(m_host.opened, (std::vector<QString>{QStringLiteral("/d/a.tdf")}));
}

TEST_F(AutomationServiceTest, ASecondProgramCannotTakeTheBusName) {
    FakeHost otherHost;
    AutomationService other(otherHost);
    const QString name = m_serverName + QStringLiteral("-other");
    EXPECT_FALSE(other.registerOn(s_bus->connect(name)));
    QDBusConnection::disconnectFromBus(name);
    // The first program still answers.
    EXPECT_EQ(call(QStringLiteral("KvoShowForm")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(otherHost.startups, 0);
}

// The box of a refused load, up while the test makes calls from inside it, as a user's box runs
// its own event loop while clients go on calling.
class BoxWithCalls final : public MessageService {
public:
    Answer show(const MessageRequest& request) override {
        texts.push_back(request.text);
        if (whileUp)
            std::exchange(whileUp, nullptr)();
        return Answer::OK;
    }
    std::vector<QString> texts;
    std::function<void()> whileUp;
};

class AutomationBusy : public AutomationServiceTest {};

// Large calls are held by the bus connection's reading until the program lets go of them; one
// let go on the wrong thread once left the reading switched off, so that the program kept its
// bus name and answered nothing more.
TEST_F(AutomationBusy, EveryCallIsAnsweredBeforeDuringAndAfterAMessageBox) {
    m_host.makeReady();
    BoxWithCalls box;
    ScopedMessageService scope(&box);
    EXPECT_EQ(propertyValue(QStringLiteral("KvoSimReady")).toBool(), true);

    // The connection stops reading while the calls it holds pass some 63 megabytes: the refused
    // load's call is held while its box is up, and each call made meanwhile passes that mark.
    const QString heldName =
        QStringLiteral("/data/") + QString(56 * 1024 * 1024, QLatin1Char('a')) + QStringLiteral(".txt");
    const QString largeName =
        QStringLiteral("/data/") + QString(10 * 1024 * 1024, QLatin1Char('b')) + QStringLiteral(".tdf");
    std::vector<QDBusMessage> large;
    std::vector<QDBusMessage> ordinary;
    box.whileUp = [&] {
        for (int i = 0; i < 3; ++i) {
            // Megabytes take their time through the bus on a busy machine.
            large.push_back(call(QStringLiteral("KvoLoadFile"), {largeName}, 120000));
            ordinary.push_back(getProperty(QStringLiteral("KvoSimReady")));
            // A silent program costs every later call its whole time-out.
            if (ordinary.back().type() != QDBusMessage::ReplyMessage)
                break;
        }
    };
    const QDBusMessage refused = call(QStringLiteral("KvoLoadFile"), {heldName}, 120000);
    EXPECT_EQ(refused.errorName(), ErrorNotOpened.toString()) << refused.errorMessage().toStdString();
    ASSERT_EQ(box.texts.size(), 1u);
    ASSERT_FALSE(large.empty());
    for (const QDBusMessage& reply : large)
        EXPECT_EQ(reply.errorName(), ErrorBusy.toString()) << reply.errorMessage().left(200).toStdString();
    for (const QDBusMessage& reply : ordinary)
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(ordinary.size(), 3u);
    EXPECT_EQ(m_host.opened.size(), 1u) << "only the first load ran";

    // After the box, calls are answered and commands taken again.
    const QDBusMessage loaded = call(QStringLiteral("KvoLoadFile"), {QStringLiteral("/data/a.tdf")});
    EXPECT_EQ(loaded.type(), QDBusMessage::ReplyMessage) << loaded.errorMessage().toStdString();
    EXPECT_EQ(propertyValue(QStringLiteral("KvoFName")).toString(), QStringLiteral("/data/a.tdf"));
}

TEST_F(AutomationServiceTest, TheReadmeClientLinesWork) {
    const QString gdbus = QStandardPaths::findExecutable(QStringLiteral("gdbus"));
    if (gdbus.isEmpty())
        GTEST_SKIP() << "gdbus is not installed";
    auto runGdbus = [&](const QStringList& args) {
        QProcess process;
        process.start(gdbus, args);
        EXPECT_TRUE(process.waitForStarted(5000));
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (process.state() != QProcess::NotRunning)
            loop.exec();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    const QStringList common = {QStringLiteral("call"), QStringLiteral("--address"),
                                s_bus->address(),       QStringLiteral("--dest"),
                                ServiceName.toString(), QStringLiteral("--object-path"),
                                ObjectPath.toString()};
    runGdbus(common + QStringList{QStringLiteral("--method"),
                                  InterfaceName.toString() + QStringLiteral(".KvoShowForm")});
    EXPECT_EQ(m_host.startups, 1);
    runGdbus(common + QStringList{QStringLiteral("--method"),
                                  InterfaceName.toString() + QStringLiteral(".KvoLoadFile"),
                                  QStringLiteral("/tmp/sample-company.tdf")});
    const QString name = runGdbus(common + QStringList{QStringLiteral("--method"),
                                                       QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                                       InterfaceName.toString(), QStringLiteral("KvoFName")});
    EXPECT_EQ(name, QStringLiteral("(<'/tmp/sample-company.tdf'>,)"));
    // gdbus types a plain "12" from the object's own description of the member.
    runGdbus(common + QStringList{QStringLiteral("--method"),
                                  InterfaceName.toString() + QStringLiteral(".KvoOmakaseSim"),
                                  QStringLiteral("12")});
    EXPECT_EQ(m_host.omakase, std::vector<int>{12});
    QStringList introspect = common;
    introspect[0] = QStringLiteral("introspect");
    const QString description = runGdbus(introspect);
    EXPECT_TRUE(description.contains(QStringLiteral("readwrite b KvoEnd")));
    EXPECT_TRUE(description.contains(QStringLiteral("KvoOmakaseSim(in  n Ind)")));
}

} // namespace
} // namespace nv
