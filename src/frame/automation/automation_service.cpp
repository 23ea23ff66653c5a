#include "frame/automation/automation_service.h"

#include "frame/automation/automation_names.h"
#include "frame/automation/deferred_messages.h"

#include <QApplication>
#include <QDBusVariant>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

#include <memory>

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

QString UserBusyText() {
    return QStringLiteral(
        "プログラムでダイアログが開いているか、処理を実行中です。閉じてからもう一度呼び出してください。");
}

// A modal dialog runs its own event loop, and so does a simulation run's progress window: a
// command run from inside one would open or close data under code still on the stack (closing
// the data deletes the very window whose run is waiting to return).
bool UserIsBusy() {
    return QApplication::activeModalWidget() != nullptr;
}

void SendError(QDBusConnection& connection, const QDBusMessage& message, const QString& name,
               const QString& text) {
    connection.send(message.createErrorReply(name, text));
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

} // namespace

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
    return m_host.simReady() && m_host.mainWindowShown() && m_host.passwordPassed();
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
    // The program's state lives on the user-interface thread; answer from there.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, message, connection] { handle(message, connection); }, Qt::QueuedConnection);
        return true;
    }
    handle(message, connection);
    return true;
}

void AutomationService::handle(const QDBusMessage& message, QDBusConnection connection) {
    const QString interface = message.interface();
    const QString member = message.member();
    const QVariantList args = message.arguments();
    if (interface == PropertiesInterface) {
        handleProperties(message, connection);
        return;
    }
    if (interface == u"org.freedesktop.DBus.Introspectable" && member == u"Introspect") {
        const QString xml =
            QStringLiteral(
                "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n") +
            introspect(message.path()) +
            QStringLiteral("  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
                           "    <method name=\"Introspect\">\n"
                           "      <arg name=\"xml_data\" type=\"s\" direction=\"out\"/>\n"
                           "    </method>\n"
                           "  </interface>\n"
                           "  <interface name=\"org.freedesktop.DBus.Peer\">\n"
                           "    <method name=\"Ping\"/>\n"
                           "  </interface>\n"
                           "</node>\n");
        connection.send(message.createReply(xml));
        return;
    }
    if (interface == u"org.freedesktop.DBus.Peer" && member == u"Ping") {
        connection.send(message.createReply());
        return;
    }
    if (!interface.isEmpty() && interface != automation::InterfaceName) {
        SendError(connection, message, QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                  QStringLiteral("Unknown interface %1").arg(interface));
        return;
    }
    if (member == u"KvoShowForm" && args.isEmpty()) {
        showForm(message, connection);
        return;
    }
    if (member == u"KvoLoadFile" && args.size() <= 1 &&
        (args.isEmpty() || args[0].metaType().id() == QMetaType::QString)) {
        loadFile(message, connection, args.isEmpty() ? QString() : args[0].toString());
        return;
    }
    if (member == u"KvoOmakaseSim" && args.size() == 1 && IsIntegral(args[0])) {
        if (refused(message, connection))
            return;
        const qlonglong indicator = args[0].toLongLong();
        // Only the twelve indicators and "all" (12) exist; anything else would reach the
        // simulation as an index out of its range.
        if (indicator < 0 || indicator > 12) {
            SendError(connection, message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                      QStringLiteral("Ind は 0 から 12 までの値を指定してください。"));
            return;
        }
        if (!m_host.omakaseAvailable()) {
            SendError(connection, message, automation::ErrorNotAvailable.toString(),
                      QStringLiteral("おまかせシミュレーションはこのシステムでは使用できません。"));
            return;
        }
        if (const QString why = m_host.omakaseRefusal(); !why.isEmpty()) {
            SendError(connection, message, automation::ErrorRefused.toString(), why);
            return;
        }
        runDelayed(message, connection, [this, indicator] {
            // A start dialog closed without a run is no success: the client learns why nothing ran.
            CommandReply reply;
            reply.errorText = m_host.startOmakase(int(indicator));
            if (!reply.errorText.isEmpty())
                reply.errorName = automation::ErrorRefused.toString();
            return reply;
        });
        return;
    }
    SendError(connection, message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
              QStringLiteral("Unknown method %1 or wrong arguments").arg(member));
}

void AutomationService::handleProperties(const QDBusMessage& message, QDBusConnection& connection) {
    const QVariantList args = message.arguments();
    const QString member = message.member();
    const auto values = [this] {
        return QVariantMap{{QStringLiteral("KvoFName"), m_host.dataFileName()},
                           {QStringLiteral("KvoSimReady"), m_host.simReady()},
                           {QStringLiteral("KvoEnd"), m_host.appEnded()}};
    };
    const bool ourInterface = !args.isEmpty() && args[0].toString() == automation::InterfaceName;
    if (member == u"GetAll" && args.size() == 1) {
        connection.send(message.createReply(QVariant::fromValue(ourInterface ? values() : QVariantMap())));
        return;
    }
    if (member == u"Get" && args.size() == 2 && ourInterface) {
        const QVariantMap all = values();
        const auto found = all.find(args[1].toString());
        if (found != all.end()) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(*found))));
            return;
        }
    }
    if (member == u"Set" && args.size() == 3 && ourInterface) {
        const QString name = args[1].toString();
        if (name == u"KvoEnd") {
            const QVariant value = args[2].value<QDBusVariant>().variant();
            if (value.metaType().id() != QMetaType::Bool) {
                SendError(connection, message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                          QStringLiteral("KvoEnd には真偽値を指定してください。"));
                return;
            }
            // Only what KvoEnd reads changes; the program is not closed by it.
            m_host.setAppEnded(value.toBool());
            connection.send(message.createReply());
            return;
        }
        if (name == u"KvoFName" || name == u"KvoSimReady") {
            SendError(connection, message, QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                      QStringLiteral("%1 は読み取り専用です。").arg(name));
            return;
        }
    }
    SendError(connection, message, QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
              QStringLiteral("Unknown property or wrong arguments"));
}

void AutomationService::showForm(const QDBusMessage& message, QDBusConnection& connection) {
    if (m_busy) {
        SendError(connection, message, automation::ErrorBusy.toString(), BusyText());
        return;
    }
    // Once the main window is up, a second start would reload settings and tables over the open
    // data; the client only wanted the program shown, so it is brought to the front instead.
    if (m_host.mainWindowShown()) {
        m_host.raiseMainWindow();
        connection.send(message.createReply());
        return;
    }
    runDelayed(message, connection, [this] {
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

void AutomationService::loadFile(const QDBusMessage& message, QDBusConnection& connection,
                                 const QString& fileName) {
    if (refused(message, connection))
        return;
    // A client has no one to choose a file in an open dialog, and a call held by one would run
    // into the client's time-out.
    if (fileName.isEmpty()) {
        SendError(connection, message, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                  QStringLiteral("KvoLoadFile には開くファイルの名前を指定してください。"));
        return;
    }
    m_host.raiseMainWindow();
    runDelayed(message, connection, [this, fileName] {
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

bool AutomationService::refused(const QDBusMessage& message, QDBusConnection& connection) {
    if (!isReady()) {
        // After a failed start-up, waiting for KvoSimReady would be no use: the client learns why.
        if (const QString failure = m_host.startFailure(); !failure.isEmpty())
            SendError(connection, message, automation::ErrorNotStarted.toString(), failure);
        else
            SendError(connection, message, automation::ErrorNotReady.toString(), NotReadyText());
        return true;
    }
    if (m_busy) {
        SendError(connection, message, automation::ErrorBusy.toString(), BusyText());
        return true;
    }
    if (UserIsBusy()) {
        SendError(connection, message, automation::ErrorBusy.toString(), UserBusyText());
        return true;
    }
    return false;
}

void AutomationService::runDelayed(const QDBusMessage& message, const QDBusConnection& connection,
                                   std::function<CommandReply()> work) {
    m_busy = true;
    // The command runs from the event loop, after the bus's dispatch has returned, so its modal
    // dialogs never run inside that dispatch; the client gets its answer at the end.
    QTimer::singleShot(0, this, [this, message, connection, work = std::move(work)]() mutable {
        // The user may have opened a dialog or started a run since the call was taken.
        if (UserIsBusy()) {
            connection.send(message.createErrorReply(automation::ErrorBusy.toString(), UserBusyText()));
            m_busy = false;
            return;
        }
        CommandReply reply = work();
        connection.send(reply.errorName.isEmpty()
                            ? message.createReply()
                            : message.createErrorReply(reply.errorName, reply.errorText));
        // Still busy while the messages held back are up: a next command would open its own
        // dialogs over them.
        if (reply.afterReply)
            reply.afterReply();
        m_busy = false;
    });
}

} // namespace nv
