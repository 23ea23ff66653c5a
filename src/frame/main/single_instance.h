#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace nv {

// One running program per user.  The first start claims the name (a name on the session bus, or
// a local socket when there is no bus); a later start hands its file to the first one and ends.
// The socket lies in the user's runtime folder ($XDG_RUNTIME_DIR, or a folder of the user's that
// only they can enter), and both ends check that the other runs as the same user, so that no
// other user can hand files to the program or pose as it.
//
// On the bus, the hand-over is answered on the bus connection's own thread, whatever the
// user-interface thread is doing (loading the tables, showing a question): the later start waits
// for that answer, so that it is still there while its user is checked, and learns whether its
// file was taken.  A name longer than any path is refused there, and no call's message ever goes
// to the user-interface thread, where letting go of a large one would leave the connection
// reading nothing more (see the automation service).  Only the path taken travels on.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `name` tells instances apart (tests give their own); `useBus` false skips the session bus.
    explicit SingleInstance(const QString& name = DefaultName(), bool useBus = true,
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString DefaultName();
    // The name on the session bus of the instance called `name`.
    static QString BusName(const QString& name);
    // The folder that holds the socket: the runtime folder when it is the user's own and closed
    // to others, else a folder of the user's own in the temporary folder, made for it; "" when
    // neither can be had safely.
    static QString SocketFolder();

    // Claims the name for this process.  False when another instance holds it.
    bool claim();
    // What became of a hand-over.
    enum class HandOver {
        Taken,    // the instance took the path and will open it
        Ending,   // the instance is ending and lets go of the name: this start may claim it soon
        NotTaken, // nobody answered, or the path was refused
    };
    // Sends `path` (may be empty: only bring the first window forward) to the instance that holds
    // the name.
    HandOver offer(const QString& path);
    // Whether offer(path) was taken.
    bool handOver(const QString& path) { return offer(path) == HandOver::Taken; }
    // Lets go of the name before the program ends, unless a path has been taken that has not been
    // handed on yet: then false, and the path follows through fileRequested as usual.  After a
    // release a later start is told that this instance is ending and claims the name itself, so
    // that no path is taken that nobody will open.  True for an instance that never claimed.
    bool release();
    // How the name is held: "bus", "socket", "none" (no safe place for the socket: this start
    // runs on its own), or "" before a claim succeeded.
    QString channel() const { return m_channel; }

    // Whether `path` is longer than any path the system can open; such a name is never taken.
    static bool IsLongerThanAnyPath(const QString& path);

public slots:
    // A later start's request, taken from the bus or the socket.
    void OpenFile(const QString& path);

signals:
    // A later start asked this instance to come forward and, with a path, to open that file.
    void fileRequested(const QString& path);

private:
    // Hands on the paths the bus thread has taken.
    void deliverTaken();
    bool claimSocket();
    void readRequest(QLocalSocket* socket);
    QString busName() const { return BusName(m_name); }
    QString connectionName() const;
    QString socketPath() const;

    class BusObject;
    class Relay;

    QString m_name;
    bool m_useBus;
    QString m_channel;
    QLocalServer* m_server = nullptr;
    std::shared_ptr<Relay> m_relay;
    BusObject* m_busObject = nullptr; // lives on the bus connection's thread
};

} // namespace nv
