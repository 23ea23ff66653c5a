#include "frame/automation/automation_service.h"

#include "frame/automation/automation_names.h"
#include "frame/automation/deferred_messages.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

#include <memory>
#include <utility>

namespace nv {

namespace {

const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

QString NotReadyText() {
    return QStringLiteral("経審ノルヴェスタはまだ操作を受け付けられる状態ではありません。"
                          "KvoShowForm の後、KvoSimReady が真になるまでお待ちください。");
}

QString BusyText() {
    return QStringLiteral("前の呼び出しがまだ終わっていません。終わってからもう一度呼び出してください。");
}

// After the start-up ended early or the main window went, KvoSimReady reads true as KvoEnd does:
// waiting for it would be no use.
QString EndedText() {
    return QStringLiteral(
        "経審ノルヴェスタは終了しています。もう一度 KvoShowForm で起動してから呼び出してください。");
}

QString StartingText() {
    return QStringLiteral(
        "経審ノルヴェスタは起動中です。KvoSimReady が真になってからもう一度呼び出してください。");
}

QString UserBusyText() {
    return QStringLiteral(
        "プログラムでダイアログが開いているか、処理を実行中です。閉じてからもう一度呼び出してください。");
}

QString PreviewInFrontText() {
    return QStringLiteral(
        "印刷プレビューが表示されています。プレビューを閉じてからもう一度呼び出してください。");
}

// Why a command that opens or closes data cannot run in `state`; "" when it can.  A modal dialog
// runs its own event loop, and so do a simulation run's progress window and a print's: a command
// run from inside one would open or close data under code still on the stack (closing the data
// deletes the very window whose run is waiting to return, or the pages a print is drawing).  A
// preview shows pages of the open data in place of the main window: a load would replace the data
// behind it, where the user sees neither the question nor the file.
QString WhyUserIsBusy(const ProgramState& state, bool previewCounts) {
    if (state.userBusy())
        return UserBusyText();
    if (previewCounts && state.previewInFront())
        return PreviewInFrontText();
    return {};
}

bool IsIntegral(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// An argument as the user-interface thread may hold it.  A value of a type the program does not
// take apart (a structure, an array of pairs) stays a reader over the message itself, which would
// hold the message on that thread; no member takes such a value, so it becomes an empty one.
QVariant Detached(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return {};
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return QVariant::fromValue(QDBusVariant(Detached(value.value<QDBusVariant>().variant())));
    return value;
}

QVariantList Detached(const QVariantList& values) {
    QVariantList out;
    out.reserve(values.size());
    for (const QVariant& value : values)
        out.append(Detached(value));
    return out;
}

// Keeps a call's message on the thread it came in on, the bus connection's own.
class CallKeeper final : public QObject {
public:
    CallKeeper(const QDBusMessage& call, const QDBusConnection& bus) : message(call), connection(bus) {}
    const QDBusMessage message;
    QDBusConnection connection;
};

} // namespace

// One call taken from the bus.  The connection counts the bytes of the messages it has read and
// not yet let go of, and stops reading above a limit until enough of them are let go; letting go
// of the last reference to a message starts the reading again, and only the connection's own
// thread can do that (from any other, Qt drops the switch with a socket-notifier warning, and
// the program, still holding its bus name, never reads another call).  So the message never
// leaves that thread: its answer is made and sent there and the message let go there, and the
// user-interface thread sees only the call's names and arguments.
class IncomingCall {
public:
    // On the thread the bus delivered the message on.
    IncomingCall(const QDBusMessage& message, const QDBusConnection& connection)
        : m_interface(message.interface()), m_member(message.member()), m_path(message.path()),
          m_arguments(Detached(message.arguments())), m_keeper(new CallKeeper(message, connection)) {}
    // A call that no path answered still gets an answer: a client never waits for its time-out.
    ~IncomingCall() {
        if (m_keeper != nullptr)
            replyError(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                       QStringLiteral("呼び出しを処理できませんでした。"));
    }
    IncomingCall(const IncomingCall&) = delete;
    IncomingCall& operator=(const IncomingCall&) = delete;

    const QString& interface() const { return m_interface; }
    const QString& member() const { return m_member; }
    const QString& path() const { return m_path; }
    const QVariantList& arguments() const { return m_arguments; }

    // Answers once; later answers are ignored.
    void reply(const QVariantList& values = {}) {
        answer([values](const QDBusMessage& message) { return message.createReply(values); });
    }
    void replyError(const QString& name, const QString& text) {
        answer([name, text](const QDBusMessage& message) { return message.createErrorReply(name, text); });
    }

private:
    void answer(std::function<QDBusMessage(const QDBusMessage&)> make) {
        CallKeeper* keeper = std::exchange(m_keeper, nullptr);
        if (keeper == nullptr)
            return;
        QMetaObject::invokeMethod(
            keeper,
            [keeper, make = std::move(make)] {
                keeper->connection.send(make(keeper->message));
                keeper->deleteLater();
            },
            Qt::QueuedConnection);
    }

    const QString m_interface;
    const QString m_member;
    const QString m_path;
    const QVariantList m_arguments;
    CallKeeper* m_keeper; // lives on the bus's thread; nullptr once answered
};

AutomationService::AutomationService(AutomationHost& host, QObject* parent)
    : QDBusVirtualObject(parent), m_host(host), m_connection(QString()) {}

AutomationService::~AutomationService() {
    unregister();
}

bool AutomationService::registerOn(const QDBusConnection& connection) {
    unregister();
    m_connection = connection;
    if (!m_connection.isConnected())
        return false;
    const QString path = automation::ObjectPath.toString();
    if (!m_connection.registerVirtualObject(path, this))
        return false;
    if (!m_connection.registerService(automation::ServiceName.toString())) {
        m_connection.unregisterObject(path);
        return false;
    }
    m_registered = true;
    return true;
}

void AutomationService::unregister() {
    if (!m_registered)
        return;
    m_connection.unregisterService(automation::ServiceName.toString());
    m_connection.unregisterObject(automation::ObjectPath.toString());
    m_registered = false;
}

bool AutomationService::isReady() const {
    // AppEnded is left out: a client may write it at will, and the main window that is still up
    // says more truly whether the program is there.
    return m_host.simReady() && m_host.state().mainWindowUp();
}

QString AutomationService::introspect(const QString&) const {
    return QStringLiteral("  <interface name=\"jp.norvesta.qk52.Qk52St\">\n"
                          "    <method name=\"KvoShowForm\"/>\n"
                          "    <method name=\"KvoLoadFile\">\n"
                          "      <arg name=\"fname\" type=\"s\" direction=\"in\"/>\n"
                          "    </method>\n"
                          "    <method name=\"KvoOmakaseSim\">\n"
                          "      <arg name=\"Ind\" type=\"n\" direction=\"in\"/>\n"
                          "    </method>\n"
                          "    <property name=\"KvoFName\" type=\"s\" access=\"read\"/>\n"
                          "    <property name=\"KvoSimReady\" type=\"b\" access=\"read\"/>\n"
                          "    <property name=\"KvoEnd\" type=\"b\" access=\"readwrite\"/>\n"
                          "  </interface>\n"
                          "  <interface name=\"org.freedesktop.DBus.Properties\">\n"
                          "    <method name=\"Get\">\n"
                          "      <arg name=\"interface_name\" type=\"s\" direction=\"in\"/>\n"
                          "      <arg name=\"property_name\" type=\"s\" direction=\"in\"/>\n"
                          "      <arg name=\"value\" type=\"v\" direction=\"out\"/>\n"
                          "    </method>\n"
                          "    <method name=\"Set\">\n"
                          "      <arg name=\"interface_name\" type=\"s\" direction=\"in\"/>\n"
                          "      <arg name=\"property_name\" type=\"s\" direction=\"in\"/>\n"
                          "      <arg name=\"value\" type=\"v\" direction=\"in\"/>\n"
                          "    </method>\n"
                          "    <method name=\"GetAll\">\n"
                          "      <arg name=\"interface_name\" type=\"s\" direction=\"in\"/>\n"
                          "      <arg name=\"values\" type=\"a{sv}\" direction=\"out\"/>\n"
                          "    </method>\n"
                          "  </interface>\n");
}

bool AutomationService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    auto call = std::make_shared<IncomingCall>(message, connection);
    // The program's state lives on the user-interface thread; answer from there.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, call] { handle(call); }, Qt::QueuedConnection);
        return true;
    }
    handle(call);
    return true;
}

void AutomationService::handle(const Call& call) {
    const QString& interface = call->interface();
    const QString& member = call->member();
    const QVariantList& args = call->arguments();
    if (interface == PropertiesInterface) {
        handleProperties(call);
        return;
    }
    if (interface == u"org.freedesktop.DBus.Introspectable" && member == u"Introspect") {
        const QString xml =
            QStringLiteral(
                "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n") +
            introspect(call->path()) +
            QStringLiteral("  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
                           "    <method name=\"Introspect\">\n"
                           "      <arg name=\"xml_data\" type=\"s\" direction=\"out\"/>\n"
                           "    </method>\n"
                           "  </interface>\n"
                           "  <interface name=\"org.freedesktop.DBus.Peer\">\n"
                           "    <method name=\"Ping\"/>\n"
                           "  </interface>\n"
                           "</node>\n");
        call->reply({xml});
        return;
    }
    if (interface == u"org.freedesktop.DBus.Peer" && member == u"Ping") {
        call->reply();
        return;
    }
    if (!interface.isEmpty() && interface != automation::InterfaceName) {
        call->replyError(QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                         QStringLiteral("Unknown interface %1").arg(interface));
        return;
    }
    if (member == u"KvoShowForm" && args.isEmpty()) {
        showForm(call);
        return;
    }
    if (member == u"KvoLoadFile" && args.size() <= 1 &&
        (args.isEmpty() || args[0].metaType().id() == QMetaType::QString)) {
        loadFile(call, args.isEmpty() ? QString() : args[0].toString());
        return;
    }
    if (member == u"KvoOmakaseSim" && args.size() == 1 && IsIntegral(args[0])) {
        if (refused(call))
            return;
        const qlonglong indicator = args[0].toLongLong();
        // Only the twelve indicators and "all" (12) exist; anything else would reach the
        // simulation as an index out of its range.
        if (indicator < 0 || indicator > 12) {
            call->replyError(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                             QStringLiteral("Ind は 0 から 12 までの値を指定してください。"));
            return;
        }
        if (!m_host.omakaseAvailable()) {
            call->replyError(automation::ErrorNotAvailable.toString(),
                             QStringLiteral("おまかせシミュレーションはこのシステムでは使用できません。"));
            return;
        }
        if (const QString why = m_host.omakaseRefusal(); !why.isEmpty()) {
            call->replyError(automation::ErrorRefused.toString(), why);
            return;
        }
        runDelayed(call, true, [this, indicator] {
            // A start dialog closed without a run is no success: the client learns why nothing ran.
            CommandReply reply;
            reply.errorText = m_host.startOmakase(int(indicator));
            if (!reply.errorText.isEmpty())
                reply.errorName = automation::ErrorRefused.toString();
            return reply;
        });
        return;
    }
    call->replyError(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                     QStringLiteral("Unknown method %1 or wrong arguments").arg(member));
}

void AutomationService::handleProperties(const Call& call) {
    const QVariantList& args = call->arguments();
    const QString& member = call->member();
    const auto values = [this] {
        return QVariantMap{{QStringLiteral("KvoFName"), m_host.dataFileName()},
                           {QStringLiteral("KvoSimReady"), m_host.simReady()},
                           {QStringLiteral("KvoEnd"), m_host.appEnded()}};
    };
    const bool ourInterface = !args.isEmpty() && args[0].toString() == automation::InterfaceName;
    if (member == u"GetAll" && args.size() == 1) {
        call->reply({QVariant::fromValue(ourInterface ? values() : QVariantMap())});
        return;
    }
    if (member == u"Get" && args.size() == 2 && ourInterface) {
        const QVariantMap all = values();
        const auto found = all.find(args[1].toString());
        if (found != all.end()) {
            call->reply({QVariant::fromValue(QDBusVariant(*found))});
            return;
        }
    }
    if (member == u"Set" && args.size() == 3 && ourInterface) {
        const QString name = args[1].toString();
        if (name == u"KvoEnd") {
            const QVariant value = args[2].value<QDBusVariant>().variant();
            if (value.metaType().id() != QMetaType::Bool) {
                call->replyError(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                 QStringLiteral("KvoEnd には真偽値を指定してください。"));
                return;
            }
            // Only what KvoEnd reads changes; the program is not closed by it.
            m_host.setAppEnded(value.toBool());
            call->reply();
            return;
        }
        if (name == u"KvoFName" || name == u"KvoSimReady") {
            call->replyError(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                             QStringLiteral("%1 は読み取り専用です。").arg(name));
            return;
        }
    }
    call->replyError(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                     QStringLiteral("Unknown property or wrong arguments"));
}

void AutomationService::showForm(const Call& call) {
    if (m_busy) {
        call->replyError(automation::ErrorBusy.toString(), BusyText());
        return;
    }
    switch (m_host.state().phase()) {
    case ProgramPhase::Up:
        // Once the main window is up, a second start would reload settings and tables over the
        // open data; the client only wanted the program shown, so it is brought to the front
        // instead, whatever stands in front of the main window (a preview, a dialog, a print).
        m_host.bringForward();
        call->reply();
        return;
    case ProgramPhase::Starting:
        // A start-up runs already (for a file handed over by a later start): a second one would
        // take apart what the first is building.
        call->replyError(automation::ErrorBusy.toString(), StartingText());
        return;
    case ProgramPhase::NotStarted:
    case ProgramPhase::Ended:
        break;
    }
    runDelayed(call, false, [this] {
        m_host.runStartup();
        // A start-up that ended on what its user was told answers with that message, so that the
        // client need not read the flags to learn that nothing will come; the box follows.
        CommandReply reply;
        reply.errorText = m_host.startFailure();
        if (!reply.errorText.isEmpty())
            reply.errorName = automation::ErrorNotStarted.toString();
        reply.afterReply = [this] { m_host.releaseStartupMessages(); };
        return reply;
    });
}

void AutomationService::loadFile(const Call& call, const QString& fileName) {
    if (refused(call))
        return;
    // A client has no one to choose a file in an open dialog, and a call held by one would run
    // into the client's time-out.
    if (fileName.isEmpty()) {
        call->replyError(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                         QStringLiteral("KvoLoadFile には開くファイルの名前を指定してください。"));
        return;
    }
    m_host.bringForward();
    runDelayed(call, true, [this, fileName] {
        // The program's notices (a refused file) wait until the client has its answer; its
        // questions ("end the simulation?") still hold the answer until the user decides.
        auto held = std::make_shared<DeferredMessages>();
        const LoadOutcome outcome = m_host.openFile(fileName);
        CommandReply reply;
        reply.afterReply = [held] { held->release(); };
        switch (outcome) {
        case LoadOutcome::Opened:
            break;
        case LoadOutcome::Refused: {
            const QStringList texts = held->texts();
            reply.errorName = automation::ErrorNotOpened.toString();
            reply.errorText = texts.isEmpty() ? QStringLiteral("ファイルを開けませんでした。")
                                              : texts.join(QLatin1Char('\n'));
            break;
        }
        case LoadOutcome::Declined:
            reply.errorName = automation::ErrorDeclined.toString();
            reply.errorText =
                QStringLiteral("現在のシミュレーションが終了されなかったため、ファイルを開きませんでした。");
            break;
        }
        return reply;
    });
}

bool AutomationService::refused(const Call& call) {
    if (!isReady()) {
        // After a failed start-up, waiting for KvoSimReady would be no use: the client learns why.
        if (const QString failure = m_host.startFailure(); !failure.isEmpty())
            call->replyError(automation::ErrorNotStarted.toString(), failure);
        else if (m_host.state().phase() == ProgramPhase::Ended)
            call->replyError(automation::ErrorNotReady.toString(), EndedText());
        else
            call->replyError(automation::ErrorNotReady.toString(), NotReadyText());
        return true;
    }
    if (m_busy) {
        call->replyError(automation::ErrorBusy.toString(), BusyText());
        return true;
    }
    if (const QString why = WhyUserIsBusy(m_host.state(), true); !why.isEmpty()) {
        call->replyError(automation::ErrorBusy.toString(), why);
        return true;
    }
    return false;
}

void AutomationService::runDelayed(const Call& call, bool previewCounts, std::function<CommandReply()> work) {
    m_busy = true;
    // The command runs from the event loop, after the bus's dispatch has returned, so its modal
    // dialogs never run inside that dispatch; the client gets its answer at the end.
    QTimer::singleShot(0, this, [this, call, previewCounts, work = std::move(work)]() mutable {
        // The user may have opened a dialog, a preview or started a run or a print since the
        // call was taken.
        if (const QString why = WhyUserIsBusy(m_host.state(), previewCounts); !why.isEmpty()) {
            call->replyError(automation::ErrorBusy.toString(), why);
            m_busy = false;
            return;
        }
        CommandReply reply = work();
        if (reply.errorName.isEmpty())
            call->reply();
        else
            call->replyError(reply.errorName, reply.errorText);
        // Still busy while the messages held back are up: a next command would open its own
        // dialogs over them.
        if (reply.afterReply)
            reply.afterReply();
        m_busy = false;
    });
}

} // namespace nv
