#include "frame/main/single_instance.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWaitCondition>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace nv {

namespace {

constexpr int SocketTimeoutMs = 3000;
// Longer than a claim takes, the look at a running program's socket included.
constexpr int ClaimLockMs = 2 * SocketTimeoutMs;
// The first program answers from its bus thread at once; only a bus that hangs takes this long.
constexpr int HandOverAnswerMs = 10000;
// How often a later start looks for its outcome, and tells where its file stands meanwhile.
constexpr int TickMs = 100;
// How often the program repeats to a start on the socket where its file stands: the start hears
// that the program still answers.
constexpr int SocketWordMs = 1000;
// A request's name is at most as long as a path the system can open.
constexpr qint64 MaxRequestBytes = PATH_MAX;
constexpr int LengthBytes = 4;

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

// The outcomes as they travel: one byte on the socket, one word on the bus.
struct OutcomeWord {
    SingleInstance::HandOver outcome;
    char byte;
    const char* word;
};
constexpr OutcomeWord OutcomeWords[] = {
    {SingleInstance::HandOver::Opened, 'O', "opened"},
    {SingleInstance::HandOver::Declined, 'D', "declined"},
    {SingleInstance::HandOver::Refused, 'R', "refused"},
    {SingleInstance::HandOver::Ending, 'E', "ending"},
    {SingleInstance::HandOver::NotTaken, 'N', "not-taken"},
    {SingleInstance::HandOver::NoAnswer, 'N', "not-taken"},
};
// Where a request stands while its outcome is not known yet: one byte on the socket (in small
// letters, apart from the outcomes), one word on the bus.
struct StageWord {
    SingleInstance::Stage stage;
    char byte;
    const char* word;
};
constexpr StageWord StageWords[] = {
    {SingleInstance::Stage::Taken, 'k', "taken"},     {SingleInstance::Stage::Waiting, 'w', "waiting"},
    {SingleInstance::Stage::Opening, 'o', "opening"}, {SingleInstance::Stage::Asking, 'a', "asking"},
    {SingleInstance::Stage::Telling, 't', "telling"},
};

const StageWord& wordOf(SingleInstance::Stage stage) {
    for (const StageWord& word : StageWords)
        if (word.stage == stage)
            return word;
    return StageWords[0];
}

std::optional<SingleInstance::Stage> stageOfByte(char byte) {
    for (const StageWord& word : StageWords)
        if (word.byte == byte)
            return word.stage;
    return std::nullopt;
}

std::optional<SingleInstance::Stage> stageOfWord(const QString& text) {
    for (const StageWord& word : StageWords)
        if (text == QLatin1String(word.word))
            return word.stage;
    return std::nullopt;
}

const OutcomeWord& wordOf(SingleInstance::HandOver outcome) {
    for (const OutcomeWord& word : OutcomeWords)
        if (word.outcome == outcome)
            return word;
    return OutcomeWords[std::size(OutcomeWords) - 1];
}

std::optional<SingleInstance::HandOver> outcomeOfByte(char byte) {
    for (const OutcomeWord& word : OutcomeWords)
        if (word.byte == byte)
            return word.outcome;
    return std::nullopt;
}

std::optional<SingleInstance::HandOver> outcomeOfWord(const QString& text) {
    for (const OutcomeWord& word : OutcomeWords)
        if (text == QLatin1String(word.word))
            return word.outcome;
    return std::nullopt;
}

// A folder that is this user's own and that nobody else can enter or change.
bool isPrivateFolder(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// Whether a call went unanswered: no reply within its time, while the callee is still there.
bool unanswered(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::InvalidMessage ||
           reply.errorName() == u"org.freedesktop.DBus.Error.NoReply" ||
           reply.errorName() == u"org.freedesktop.DBus.Error.Timeout";
}

// Whether the start at the other end of `socket` has closed its end.
bool peerClosed(const QLocalSocket& socket) {
    if (socket.state() != QLocalSocket::ConnectedState)
        return true;
    char byte = 0;
    return ::recv(int(socket.socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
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

// The requests of later starts, shared by the bus thread (which takes them and answers the
// questions after their outcome) and the instance on the user-interface thread (which hands them
// on and settles them).  A request stays here until its start has read its outcome.
class SingleInstance::Relay {
public:
    explicit Relay(SingleInstance* target) : m_target(target) {}
    // The ticket of a request taken from `requester` (its address on the bus; "" on the socket);
    // none once the instance has let go of its name or gone.
    std::optional<quint64> take(const QString& path, const QString& requester, bool fromBus) {
        const QMutexLocker lock(&m_mutex);
        if (m_target == nullptr || m_released)
            return std::nullopt;
        const quint64 ticket = ++m_lastTicket;
        m_open.insert(ticket, Request{std::nullopt, Stage::Taken, requester});
        if (fromBus) {
            m_taken.append({ticket, path});
            QMetaObject::invokeMethod(
                m_target, [target = m_target] { target->deliverTaken(); }, Qt::QueuedConnection);
        }
        return ticket;
    }
    QList<std::pair<quint64, QString>> takeAll() {
        const QMutexLocker lock(&m_mutex);
        return std::exchange(m_taken, {});
    }
    void settle(quint64 ticket, HandOver outcome) {
        const QMutexLocker lock(&m_mutex);
        if (auto found = m_open.find(ticket); found != m_open.end() && !found->outcome.has_value())
            found->outcome = outcome;
    }
    // Where `ticket` stands now; false when that is no news.
    bool setStage(quint64 ticket, Stage stage) {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_open.find(ticket);
        if (found == m_open.end() || found->stage == stage)
            return false;
        found->stage = stage;
        return true;
    }
    Stage stage(quint64 ticket) {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_open.find(ticket);
        return found != m_open.end() ? found->stage : Stage::Taken;
    }
    QString requester(quint64 ticket) {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_open.find(ticket);
        return found != m_open.end() ? found->requester : QString();
    }
    // The outcome of `ticket` as its start asks after it, or where it stands while there is none;
    // a settled one is told once.  A ticket this instance does not know is given back.
    std::pair<std::optional<HandOver>, Stage> outcome(quint64 ticket) {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_open.find(ticket);
        if (found == m_open.end())
            return {HandOver::Ending, Stage::Taken};
        const std::pair<std::optional<HandOver>, Stage> known{found->outcome, found->stage};
        if (known.first.has_value()) {
            m_open.erase(found);
            m_read.wakeAll();
        }
        return known;
    }
    // Forgets a request whose start no longer waits.
    void withdraw(quint64 ticket) {
        const QMutexLocker lock(&m_mutex);
        m_open.remove(ticket);
        m_read.wakeAll();
        m_taken.removeIf(
            [ticket](const std::pair<quint64, QString>& taken) { return taken.first == ticket; });
    }
    // Stops taking requests and gives back every one not settled yet; the tickets given back.
    QList<quint64> release() {
        const QMutexLocker lock(&m_mutex);
        m_released = true;
        m_taken.clear();
        QList<quint64> givenBack;
        for (auto it = m_open.begin(); it != m_open.end(); ++it)
            if (!it->outcome.has_value()) {
                it->outcome = HandOver::Ending;
                givenBack << it.key();
            }
        return givenBack;
    }
    // Waits until every settled outcome has been read by its start, or until `deadline`; woken by
    // each read (and each start that gave up), never by polling.
    void waitUntilRead(QDeadlineTimer deadline) {
        QMutexLocker lock(&m_mutex);
        const auto unread = [this] {
            return std::any_of(m_open.cbegin(), m_open.cend(),
                               [](const Request& request) { return request.outcome.has_value(); });
        };
        while (unread())
            if (!m_read.wait(&m_mutex, deadline))
                return;
    }
    void detach() {
        const QMutexLocker lock(&m_mutex);
        m_target = nullptr;
    }

private:
    struct Request {
        std::optional<HandOver> outcome;
        Stage stage = Stage::Taken;
        QString requester;
    };
    QMutex m_mutex;
    QWaitCondition m_read; // an outcome was read, or its start withdrew
    SingleInstance* m_target;
    QList<std::pair<quint64, QString>> m_taken;
    QHash<quint64, Request> m_open;
    quint64 m_lastTicket = 0;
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
                              "      <arg name=\"ticket\" type=\"t\" direction=\"out\"/>\n"
                              "    </method>\n"
                              "    <method name=\"Outcome\">\n"
                              "      <arg name=\"ticket\" type=\"t\" direction=\"in\"/>\n"
                              "      <arg name=\"outcome\" type=\"s\" direction=\"out\"/>\n"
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
        const bool ours = interface.isEmpty() || interface == interfaceName();
        if (ours && message.member() == u"Outcome" && args.size() == 1 &&
            args[0].metaType().id() == QMetaType::ULongLong) {
            const auto [known, stage] = m_relay->outcome(args[0].toULongLong());
            bus.send(message.createReply(
                QString::fromLatin1(known.has_value() ? wordOf(*known).word : wordOf(stage).word)));
            return true;
        }
        if (!ours || message.member() != u"OpenFile" || args.size() != 1 ||
            args[0].metaType().id() != QMetaType::QString) {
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
                    // The ticket the start asks after; an instance that is ending says so, and
                    // the later start becomes the program.
                    if (const std::optional<quint64> ticket = relay->take(path, message.service(), true))
                        bus.send(message.createReply(QVariant::fromValue(qulonglong(*ticket))));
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
    // A program that ends, also on a start that failed or was cancelled, gives back every file it
    // has not answered: their starts become the program.
    release();
    // A start that has not read its outcome yet asks after it within a moment; the bus thread
    // answers it meanwhile.  (One that finds the program gone takes its file back and opens it
    // again.)
    m_relay->waitUntilRead(QDeadlineTimer(1000));
    // The object goes from the bus before it is deleted on the bus's thread, so that its end does
    // not wait there for this thread.
    if (m_channel == QStringLiteral("bus"))
        QDBusConnection(connectionName()).unregisterObject(objectPath());
    if (m_useBus)
        QDBusConnection::disconnectFromBus(connectionName());
    m_relay->detach();
    if (m_busObject != nullptr)
        dropBusObject(m_busObject);
}

void SingleInstance::dropBusObject(BusObject* object) {
    // The connection learns of a registered object's end by a call that waits for the bus thread,
    // and the object ends on that very thread: the wait would never end.  The object is off the
    // bus already, so the connection has nothing to learn; it is deleted on its own thread, after
    // whatever call it is still answering there.
    QObject::disconnect(object, &QObject::destroyed, nullptr, nullptr);
    object->deleteLater();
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
                dropBusObject(object.release());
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
    // Two starts at the same moment would each find nobody answering, each remove the other's
    // socket and listen: two programs, one that no later start reaches.  The look, the removal
    // and the listen are one step under a lock beside the socket; a start that cannot have it
    // within the bound finds the program that holds it.
    QLockFile claiming(path + QStringLiteral(".lock"));
    if (!claiming.tryLock(ClaimLockMs))
        return false;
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
    // One request a connection: the name's length, then the name; the connection then waits for
    // the outcome.
    if (socket->property("nvTicket").isValid() || socket->bytesAvailable() < LengthBytes)
        return;
    QByteArray head = socket->peek(LengthBytes);
    const quint32 length = (quint32(quint8(head[0])) << 24) | (quint32(quint8(head[1])) << 16) |
                           (quint32(quint8(head[2])) << 8) | quint32(quint8(head[3]));
    if (length >= MaxRequestBytes) {
        // No path is that long: refused at once, without reading it.
        socket->write(QByteArray(1, wordOf(HandOver::NotTaken).byte));
        socket->disconnectFromServer();
        return;
    }
    if (socket->bytesAvailable() < LengthBytes + qint64(length))
        return;
    socket->skip(LengthBytes);
    const QString path = QString::fromUtf8(socket->read(length));
    // A start that has closed its end gave up on this program (it did not answer in time) and
    // said that its file was not opened.
    if (peerClosed(*socket)) {
        socket->abort();
        return;
    }
    const std::optional<quint64> ticket =
        IsLongerThanAnyPath(path) ? std::nullopt : m_relay->take(path, QString(), false);
    if (!ticket.has_value()) {
        const HandOver refused = m_released ? HandOver::Ending : HandOver::NotTaken;
        socket->write(QByteArray(1, wordOf(IsLongerThanAnyPath(path) ? HandOver::NotTaken : refused).byte));
        socket->disconnectFromServer();
        return;
    }
    socket->setProperty("nvTicket", QVariant::fromValue(*ticket));
    m_socketRequests.insert(*ticket, socket);
    // Taken: the start hears it at once, and again every moment while the file waits.
    socket->write(QByteArray(1, wordOf(m_relay->stage(*ticket)).byte));
    socket->flush();
    if (m_socketWord == nullptr) {
        m_socketWord = new QTimer(this);
        m_socketWord->setInterval(SocketWordMs);
        connect(m_socketWord, &QTimer::timeout, this, &SingleInstance::tellSocketStarts);
    }
    m_socketWord->start();
    emit fileRequested(path, *ticket);
}

void SingleInstance::tellSocketStarts() {
    for (auto it = m_socketRequests.cbegin(); it != m_socketRequests.cend(); ++it)
        if (QLocalSocket* open = it->data();
            open != nullptr && open->state() == QLocalSocket::ConnectedState) {
            open->write(QByteArray(1, wordOf(m_relay->stage(it.key())).byte));
            open->flush();
        }
    if (m_socketRequests.isEmpty() && m_socketWord != nullptr)
        m_socketWord->stop();
}

void SingleInstance::tell(quint64 ticket, Stage stage) {
    if (!m_relay->setStage(ticket, stage))
        return;
    if (const auto found = m_socketRequests.constFind(ticket); found != m_socketRequests.cend())
        if (QLocalSocket* open = found->data();
            open != nullptr && open->state() == QLocalSocket::ConnectedState) {
            open->write(QByteArray(1, wordOf(stage).byte));
            open->flush();
        }
}

bool SingleInstance::stillWaitedFor(quint64 ticket) {
    bool waited = false;
    if (const auto found = m_socketRequests.constFind(ticket); found != m_socketRequests.cend()) {
        const QLocalSocket* open = found->data();
        waited = open != nullptr && !peerClosed(*open);
    } else if (const QString requester = m_relay->requester(ticket);
               !requester.isEmpty() && m_channel == QStringLiteral("bus")) {
        // The start's own connection to the bus lives as long as it waits.
        waited = QDBusConnection(connectionName()).interface()->isServiceRegistered(requester).value();
    }
    if (!waited) {
        m_relay->withdraw(ticket);
        m_socketRequests.remove(ticket);
    }
    return waited;
}

void SingleInstance::answer(quint64 ticket, HandOver outcome) {
    m_relay->settle(ticket, outcome);
    // A start on the socket is told at once; one on the bus asks after its outcome.
    if (!m_socketRequests.contains(ticket))
        return;
    m_relay->outcome(ticket);
    const QPointer<QLocalSocket> socket = m_socketRequests.take(ticket);
    if (m_socketRequests.isEmpty() && m_socketWord != nullptr)
        m_socketWord->stop();
    if (QLocalSocket* open = socket.data();
        open != nullptr && open->state() == QLocalSocket::ConnectedState) {
        open->write(QByteArray(1, wordOf(outcome).byte));
        open->flush();
        open->disconnectFromServer();
    }
}

void SingleInstance::release() {
    if (m_released || m_channel.isEmpty() || m_channel == QStringLiteral("none"))
        return;
    m_released = true;
    // The name goes first, so that a start given its file back finds it free; the object stays
    // and tells a start that found the name just before that this instance is ending.
    if (m_channel == QStringLiteral("bus"))
        QDBusConnection(connectionName()).unregisterService(busName());
    if (m_server != nullptr)
        m_server->close();
    const QList<quint64> givenBack = m_relay->release();
    for (const quint64 ticket : givenBack)
        answer(ticket, HandOver::Ending);
}

void SingleInstance::deliverTaken() {
    // A start that gave up while this program did not answer (it was stopped, or hung) has said
    // that its file was not opened: the file is not taken now that the program answers again.
    for (const auto& [ticket, path] : m_relay->takeAll())
        if (stillWaitedFor(ticket))
            emit fileRequested(path, ticket);
}

SingleInstance::HandOver SingleInstance::offer(const QString& path,
                                               const std::function<void(Stage)>& waiting) {
    if (m_useBus)
        if (const std::optional<HandOver> outcome = offerOnBus(path, waiting))
            return *outcome;
    return offerOnSocket(path, waiting);
}

std::optional<SingleInstance::HandOver>
SingleInstance::offerOnBus(const QString& path, const std::function<void(Stage)>& waiting) {
    const auto say = [&waiting](Stage stage) {
        if (waiting)
            waiting(stage);
    };
    // The call goes out on a connection of its own, so that it always travels through the bus,
    // also to an instance of this same process.  The program holds on to the request only while
    // this connection is there: a start that gave up leaves nothing for it to open.
    const QString handOverName = connectionName() + QStringLiteral("-hand-over");
    std::optional<HandOver> outcome;
    {
        const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, handOverName);
        if (bus.isConnected() && bus.interface()->isServiceRegistered(busName())) {
            // A call answered within the bound; meanwhile the start hears where its file stands.
            // (The reply comes in on the bus's own thread.)
            const auto callWithin = [&](const QDBusMessage& call, Stage meanwhile) {
                const QDBusPendingCall pending = bus.asyncCall(call, NoAnswerMilliseconds);
                const QDeadlineTimer bound(NoAnswerMilliseconds + SocketTimeoutMs);
                while (!pending.isFinished() && !bound.hasExpired()) {
                    say(meanwhile);
                    QThread::msleep(TickMs);
                }
                return pending.reply();
            };
            QDBusMessage call = QDBusMessage::createMethodCall(busName(), objectPath(), interfaceName(),
                                                               QStringLiteral("OpenFile"));
            call << path;
            // The answer comes from the first program's bus thread, even while it shows its user a
            // question; a program that is stopped or hung gives none.
            const QDBusMessage taken = callWithin(call, Stage::NoAnswerYet);
            if (taken.type() != QDBusMessage::ReplyMessage) {
                outcome = taken.errorName() == EndingError() ? HandOver::Ending
                          : unanswered(taken) && bus.interface()->isServiceRegistered(busName()).value()
                              ? HandOver::NoAnswer
                              : HandOver::NotTaken;
            } else {
                // The program that took it is asked after the outcome by its own address: it
                // keeps answering after it let go of the name, until it has ended.
                const QString taker = taken.service();
                const QVariant ticket = taken.arguments().value(0);
                Stage stage = Stage::Taken;
                while (!outcome.has_value()) {
                    say(stage);
                    QDBusMessage ask = QDBusMessage::createMethodCall(taker, objectPath(), interfaceName(),
                                                                      QStringLiteral("Outcome"));
                    ask << ticket;
                    const QDBusMessage told = callWithin(ask, stage);
                    if (told.type() != QDBusMessage::ReplyMessage) {
                        // Gone without a word: it ended, and its file is this start's again.  Still
                        // there and silent: it does not answer.
                        outcome = unanswered(told) && bus.interface()->isServiceRegistered(taker).value()
                                      ? HandOver::NoAnswer
                                      : HandOver::Ending;
                        break;
                    }
                    const QString word = told.arguments().value(0).toString();
                    outcome = outcomeOfWord(word);
                    if (outcome.has_value())
                        break;
                    stage = stageOfWord(word).value_or(Stage::Taken);
                    say(stage);
                    QThread::msleep(TickMs);
                }
            }
        }
    }
    QDBusConnection::disconnectFromBus(handOverName);
    return outcome;
}

SingleInstance::HandOver SingleInstance::offerOnSocket(const QString& path,
                                                       const std::function<void(Stage)>& waiting) {
    const QString server = socketPath();
    if (server.isEmpty())
        return HandOver::NotTaken;
    const QByteArray name = path.toUtf8();
    if (IsLongerThanAnyPath(path) || name.size() >= MaxRequestBytes)
        return HandOver::NotTaken;
    Stage stage = Stage::NoAnswerYet;
    const auto say = [&waiting, &stage] {
        if (waiting)
            waiting(stage);
    };
    QLocalSocket socket;
    socket.connectToServer(server);
    {
        const QDeadlineTimer bound(SocketTimeoutMs);
        while (socket.state() != QLocalSocket::ConnectedState) {
            if (socket.state() == QLocalSocket::UnconnectedState || bound.hasExpired())
                return HandOver::NotTaken;
            say();
            socket.waitForConnected(TickMs);
        }
    }
    // The file goes only to a program of this same user.
    if (!peerIsThisUser(socket)) {
        socket.abort();
        return HandOver::NotTaken;
    }
    const auto length = quint32(name.size());
    QByteArray request(LengthBytes, Qt::Uninitialized);
    request[0] = char(length >> 24);
    request[1] = char(length >> 16);
    request[2] = char(length >> 8);
    request[3] = char(length);
    socket.write(request + name);
    // The program takes the request and says so at once, then says every moment where the file
    // stands until the outcome comes: it may be showing a question to its user.  A program that
    // closes the connection without an outcome has ended; one that says nothing for the bound
    // (stopped, or hung) does not answer, and the connection closed here withdraws the file.
    QDeadlineTimer silence(NoAnswerMilliseconds);
    while (true) {
        while (socket.bytesAvailable() > 0) {
            char byte = 0;
            socket.getChar(&byte);
            if (const std::optional<HandOver> outcome = outcomeOfByte(byte))
                return *outcome;
            const std::optional<Stage> told = stageOfByte(byte);
            if (!told.has_value()) {
                socket.abort();
                return HandOver::NotTaken;
            }
            stage = *told;
            silence.setRemainingTime(NoAnswerMilliseconds);
        }
        if (socket.state() != QLocalSocket::ConnectedState)
            return HandOver::Ending;
        if (silence.hasExpired()) {
            socket.abort();
            return HandOver::NoAnswer;
        }
        say();
        if (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(TickMs);
        else
            socket.waitForReadyRead(TickMs);
    }
}

} // namespace nv
