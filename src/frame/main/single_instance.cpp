#include "frame/main/single_instance.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <climits>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv {

namespace {

constexpr int SocketTimeoutMs = 3000;
// A request is one path and its line end; a line far longer than any path is not one.
constexpr qint64 MaxRequestBytes = PATH_MAX + 1;

QString objectPath() {
    return QStringLiteral("/instance");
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

SingleInstance::SingleInstance(const QString& name, bool useBus, QObject* parent)
    : QObject(parent), m_name(name), m_useBus(useBus) {}

SingleInstance::~SingleInstance() {
    if (m_channel == QStringLiteral("bus")) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(objectPath());
        bus.unregisterService(busName());
    }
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

QString SingleInstance::busName() const {
    QString suffix = m_name;
    suffix.replace(QLatin1Char('-'), QLatin1Char('_'));
    return QStringLiteral("org.norvesta.Norvesta.") + suffix;
}

bool SingleInstance::claim() {
    if (m_useBus) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            if (bus.interface()->isServiceRegistered(busName()) || !bus.registerService(busName()))
                return false;
            bus.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots);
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
        OpenFile(QString::fromUtf8(line).chopped(1));
    }
    if (socket->bytesAvailable() > MaxRequestBytes)
        socket->abort();
}

bool SingleInstance::handOver(const QString& path) {
    if (m_useBus) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected() && bus.interface()->isServiceRegistered(busName())) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                busName(), objectPath(), QStringLiteral("org.norvesta.Norvesta.Instance"),
                QStringLiteral("OpenFile"));
            call << path;
            // No reply is awaited: the first instance may be showing a question to its user.
            return bus.send(call);
        }
    }
    const QString server = socketPath();
    if (server.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(SocketTimeoutMs))
        return false;
    // The file goes only to a program of this same user.
    if (!peerIsThisUser(socket)) {
        socket.abort();
        return false;
    }
    QByteArray line = path.toUtf8();
    line.replace('\n', ' ');
    if (line.size() + 1 > MaxRequestBytes) {
        socket.abort();
        return false;
    }
    socket.write(line + '\n');
    // No answer is awaited: the first instance may be showing a question to its user.
    const bool written = socket.waitForBytesWritten(SocketTimeoutMs);
    socket.disconnectFromServer();
    return written;
}

void SingleInstance::OpenFile(const QString& path) {
    // Over the bus, only a program of this same user may hand over a file.
    if (calledFromDBus()) {
        const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
        if (!uid.isValid() || uid.value() != ::getuid())
            return;
    }
    emit fileRequested(path);
}

} // namespace nv
