#include "frame/main/single_instance.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <climits>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace nv {

namespace {

constexpr int SocketTimeoutMs = 3000;
// The first program answers from its bus thread at once; only a bus that hangs takes this long.
constexpr int HandOverAnswerMs = 10000;
// A request is one path and its line end; a line far longer than any path is not one.
constexpr qint64 MaxRequestBytes = PATH_MAX + 1;

QString objectPath() {
    return QStringLiteral("/instance");
}

QString interfaceName() {
    return QStringLiteral("org.norvesta.Norvesta.Instance");
}

// The answer of an instance that has let go of its name and is ending.
QString EndingError() {
    return QStringLiteral("org.norvesta.Norvesta.Instance.Error.Ending");
}

// A folder that is this user's own and that nobody else can enter or change.
bool isPrivateFolder(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// Whether the process at the other end of `socket` runs as this user.
bool peerIsThisUser(const QLocalSocket& socket) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    const auto fd = int(socket.socketDescriptor());
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof credentials && credentials.uid == ::getuid();
}

} // namespace

// Takes the paths that the bus thread has accepted to the instance on the user-interface thread,
// for as long as that instance is there.  A path accepted is held here until the instance has
// handed it on, so that the instance can tell whether it may still end without losing one.
class SingleInstance::Relay {
public:
    explicit Relay(SingleInstance* target) : m_target(target) {}
    // False once the instance has let go of its name or gone: the path is not taken.
    bool deliver(const QString& path) {
        const QMutexLocker lock(&m_mutex);
        if (m_target == nullptr || m_released)
            return false;
        m_taken << path;
        QMetaObject::invokeMethod(
            m_target, [target = m_target] { target->deliverTaken(); }, Qt::QueuedConnection);
        return true;
    }
    QStringList takeAll() {
        const QMutexLocker lock(&m_mutex);
        return std::exchange(m_taken, {});
    }
    // Stops taking paths, unless one is still held.
    bool release() {
        const QMutexLocker lock(&m_mutex);
        if (!m_taken.isEmpty())
            return false;
        m_released = true;
        return true;
    }
    void detach() {
        const QMutexLocker lock(&m_mutex);
        m_target = nullptr;
    }

private:
    QMutex m_mutex;
    SingleInstance* m_target;
    QStringList m_taken;
    bool m_released = false;
};

// The instance's object on the bus.  Its messages are handled on the bus connection's thread and
// let go there; the answer goes out from there too.
class SingleInstance::BusObject final : public QDBusVirtualObject {
public:
    explicit BusObject(std::shared_ptr<Relay> relay) : m_relay(std::move(relay)) {}

    QString introspect(const QString&) const override {
        return QStringLiteral("  <interface name=\"%1\">\n"
                              "    <method name=\"OpenFile\">\n"
                              "      <arg name=\"path\" type=\"s\" direction=\"in\"/>\n"
                              "    </method>\n"
                              "  </interface>\n")
            .arg(interfaceName());
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QDBusConnection bus = connection;
        const QVariantList args = message.arguments();
        const QString interface = message.interface();
        if (interface == u"org.freedesktop.DBus.Introspectable" && message.member() == u"Introspect") {
            bus.send(message.createReply(
                QStringLiteral("<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection "
                               "1.0//EN\"\n \"http://www.freedesktop.org/standards/dbus/1.0/"
                               "introspect.dtd\">\n<node>\n") +
                introspect(message.path()) + QStringLiteral("</node>\n")));
            return true;
        }
        if ((!interface.isEmpty() && interface != interfaceName()) || message.member() != u"OpenFile" ||
            args.size() != 1 || args[0].metaType().id() != QMetaType::QString) {
            bus.send(message.createErrorReply(
                QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                QStringLiteral("Unknown method %1 or wrong arguments").arg(message.member().left(100))));
            return true;
        }
        const QString path = args[0].toString();
        if (IsLongerThanAnyPath(path)) {
            bus.send(message.createErrorReply(
                QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                QStringLiteral("ファイル名が長すぎるため、このファイルは開けません。")));
            return true;
        }
        // Only a program of this same user may hand over a file.  The bus is asked without waiting
        // here (a wait on this thread would hold the very replies it waits for); the call's
        // message stays with the question, on this thread, until the answer has gone out.
        QDBusMessage ask = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixUser"));
        ask << message.service();
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask, HandOverAnswerMs));
        QObject::connect(
            watcher, &QDBusPendingCallWatcher::finished, watcher,
            [relay = m_relay, message, bus, path](QDBusPendingCallWatcher* done) mutable {
                const QDBusPendingReply<uint> uid = *done;
                if (uid.isValid() && uid.value() == ::getuid()) {
                    // Taken before the answer promises it; an instance that is
                    // ending says so, and the later start becomes the program.
                    if (relay->deliver(path))
                        bus.send(message.createReply());
                    else
                        bus.send(message.createErrorReply(
                            EndingError(), QStringLiteral("経審ノルヴェスタは終了するところです。")));
                } else {
                    bus.send(message.createErrorReply(
                        QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                        QStringLiteral("他のユーザーのプログラムからはファイルを渡せません。")));
                }
                done->deleteLater();
            });
        return true;
    }

private:
    std::shared_ptr<Relay> m_relay;
};

SingleInstance::SingleInstance(const QString& name, bool useBus, QObject* parent)
    : QObject(parent), m_name(name), m_useBus(useBus), m_relay(std::make_shared<Relay>(this)) {}

SingleInstance::~SingleInstance() {
    if (m_channel == QStringLiteral("bus")) {
        QDBusConnection bus(connectionName());
        bus.unregisterService(busName());
        bus.unregisterObject(objectPath());
    }
    if (m_useBus)
        QDBusConnection::disconnectFromBus(connectionName());
    m_relay->detach();
    // Deleted on its own thread, after whatever call it is still answering there.
    if (m_busObject != nullptr)
        m_busObject->deleteLater();
}

bool SingleInstance::IsLongerThanAnyPath(const QString& path) {
    // A UTF-8 name has at least as many bytes as its UTF-16 text has units: a long text is judged
    // without being converted.
    return path.size() >= PATH_MAX || path.toUtf8().size() >= PATH_MAX;
}

QString SingleInstance::DefaultName() {
    return QStringLiteral("norvesta-%1").arg(::getuid());
}

QString SingleInstance::SocketFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (isPrivateFolder(runtime))
        return runtime;
    // The shared temporary folder holds a folder of the user's own, made closed to others; one
    // that somebody else made there first is never used.
    const QString own = QDir::tempPath() + QStringLiteral("/norvesta-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return isPrivateFolder(own) ? own : QString();
}

QString SingleInstance::socketPath() const {
    const QString folder = SocketFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + m_name;
}

QString SingleInstance::connectionName() const {
    // One per instance object: two in one process (the tests) never share or end each other's.
    return QStringLiteral("norvesta-instance-%1-%2").arg(m_name).arg(quintptr(this), 0, 16);
}

QString SingleInstance::BusName(const QString& name) {
    QString suffix = name;
    suffix.replace(QLatin1Char('-'), QLatin1Char('_'));
    return QStringLiteral("org.norvesta.Norvesta.") + suffix;
}

bool SingleInstance::claim() {
    if (m_useBus) {
        // A connection of the instance's own: the program's shared one takes no calls before its
        // first event loop, and the start-up runs before that.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName());
        if (bus.isConnected()) {
            if (bus.interface()->isServiceRegistered(busName()))
                return false;
            // The object is there before the name: a later start that finds the name finds
            // somebody to answer it.
            // Calls are delivered on the thread of the object they are for: the object lives on
            // the connection's own thread, which the connection's interface object shares.
            auto object = std::make_unique<BusObject>(m_relay);
            if (QThread* busThread = bus.interface()->thread(); busThread != nullptr && busThread != thread())
                object->moveToThread(busThread);
            if (!bus.registerVirtualObject(objectPath(), object.get()))
                return claimSocket();
            if (!bus.registerService(busName())) {
                bus.unregisterObject(objectPath());
                object.release()->deleteLater();
                return false;
            }
            m_busObject = object.release();
            m_channel = QStringLiteral("bus");
            return true;
        }
    }
    return claimSocket();
}

bool SingleInstance::claimSocket() {
    const QString path = socketPath();
    if (path.isEmpty()) {
        // Without a safe place, this start runs without taking hand-overs rather than listen
        // where others could reach it.
        m_channel = QStringLiteral("none");
        return true;
    }
    // Someone answering on the name is a running instance; a name nobody answers on is left over
    // from a program that crashed, and is taken over.
    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(SocketTimeoutMs))
            return false;
    }
    QLocalServer::removeServer(path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (!peerIsThisUser(*socket)) {
                socket->abort();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            readRequest(socket);
        }
    });
    m_channel = QStringLiteral("socket");
    return true;
}

void SingleInstance::readRequest(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine();
        if (line.size() > MaxRequestBytes) {
            socket->abort();
            return;
        }
        const QString path = QString::fromUtf8(line).chopped(1);
        if (!IsLongerThanAnyPath(path))
            OpenFile(path);
    }
    if (socket->bytesAvailable() > MaxRequestBytes)
        socket->abort();
}

bool SingleInstance::release() {
    if (m_channel.isEmpty() || m_channel == QStringLiteral("none"))
        return true;
    if (!m_relay->release())
        return false;
    // The name goes at once, so that a later start claims it rather than waiting for this
    // process to end; the object stays and tells a start that found the name just before that
    // this instance is ending.
    if (m_channel == QStringLiteral("bus"))
        QDBusConnection(connectionName()).unregisterService(busName());
    if (m_server != nullptr)
        m_server->close();
    return true;
}

void SingleInstance::deliverTaken() {
    for (const QString& path : m_relay->takeAll())
        OpenFile(path);
}

SingleInstance::HandOver SingleInstance::offer(const QString& path) {
    if (m_useBus) {
        // The call goes out on a connection of its own, so that it always travels through the
        // bus, also to an instance of this same process.
        const QString handOverName = connectionName() + QStringLiteral("-hand-over");
        std::optional<HandOver> taken;
        {
            const QDBusConnection bus =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, handOverName);
            if (bus.isConnected() && bus.interface()->isServiceRegistered(busName())) {
                QDBusMessage call = QDBusMessage::createMethodCall(busName(), objectPath(), interfaceName(),
                                                                   QStringLiteral("OpenFile"));
                call << path;
                // The answer comes from the first program's bus thread, even while it shows its
                // user a question; this start stays until then, so that the first can tell who it is.
                const QDBusMessage answer = bus.call(call, QDBus::Block, HandOverAnswerMs);
                taken = answer.type() == QDBusMessage::ReplyMessage ? HandOver::Taken
                        : answer.errorName() == EndingError()       ? HandOver::Ending
                                                                    : HandOver::NotTaken;
            }
        }
        QDBusConnection::disconnectFromBus(handOverName);
        if (taken.has_value())
            return *taken;
    }
    const QString server = socketPath();
    if (server.isEmpty())
        return HandOver::NotTaken;
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(SocketTimeoutMs))
        return HandOver::NotTaken;
    // The file goes only to a program of this same user.
    if (!peerIsThisUser(socket)) {
        socket.abort();
        return HandOver::NotTaken;
    }
    QByteArray line = path.toUtf8();
    line.replace('\n', ' ');
    if (line.size() + 1 > MaxRequestBytes) {
        socket.abort();
        return HandOver::NotTaken;
    }
    socket.write(line + '\n');
    // No answer is awaited: the first instance may be showing a question to its user.
    const bool written = socket.waitForBytesWritten(SocketTimeoutMs);
    socket.disconnectFromServer();
    return written ? HandOver::Taken : HandOver::NotTaken;
}

void SingleInstance::OpenFile(const QString& path) {
    emit fileRequested(path);
}

} // namespace nv
