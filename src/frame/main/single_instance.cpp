#include "frame/main/single_instance.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace nv {

namespace {

constexpr int SocketTimeoutMs = 3000;

QString objectPath() {
    return QStringLiteral("/instance");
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
    // Someone answering on the name is a running instance; a name nobody answers on is left over
    // from a program that crashed, and is taken over.
    {
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(SocketTimeoutMs))
            return false;
    }
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                OpenFile(QString::fromUtf8(socket->readLine()).chopped(1));
            });
        }
    });
    m_channel = QStringLiteral("socket");
    return true;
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
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(SocketTimeoutMs))
        return false;
    QByteArray line = path.toUtf8();
    line.replace('\n', ' ');
    socket.write(line + '\n');
    // No answer is awaited: the first instance may be showing a question to its user.
    const bool written = socket.waitForBytesWritten(SocketTimeoutMs);
    socket.disconnectFromServer();
    return written;
}

void SingleInstance::OpenFile(const QString& path) {
    emit fileRequested(path);
}

} // namespace nv
