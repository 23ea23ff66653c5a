#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace nv {

// One running program per user.  The first start claims the name (a name on the session bus, or
// a local socket when there is no bus); a later start hands its file to the first one and ends.
// The socket lies in the user's runtime folder ($XDG_RUNTIME_DIR, or a folder of the user's that
// only they can enter), and both ends check that the other runs as the same user, so that no
// other user can hand files to the program or pose as it.
class SingleInstance : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvesta.Norvesta.Instance")

public:
    // `name` tells instances apart (tests give their own); `useBus` false skips the session bus.
    explicit SingleInstance(const QString& name = DefaultName(), bool useBus = true,
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString DefaultName();
    // The folder that holds the socket: the runtime folder when it is the user's own and closed
    // to others, else a folder of the user's own in the temporary folder, made for it; "" when
    // neither can be had safely.
    static QString SocketFolder();

    // Claims the name for this process.  False when another instance holds it.
    bool claim();
    // Sends `path` (may be empty: only bring the first window forward) to the instance that holds
    // the name.  False when none answered.
    bool handOver(const QString& path);
    // How the name is held: "bus", "socket", "none" (no safe place for the socket: this start
    // runs on its own), or "" before a claim succeeded.
    QString channel() const { return m_channel; }

public slots:
    // Called by a later start (through the bus or the socket).
    Q_SCRIPTABLE void OpenFile(const QString& path);

signals:
    // A later start asked this instance to come forward and, with a path, to open that file.
    void fileRequested(const QString& path);

private:
    bool claimSocket();
    void readRequest(QLocalSocket* socket);
    QString busName() const;
    QString socketPath() const;

    QString m_name;
    bool m_useBus;
    QString m_channel;
    QLocalServer* m_server = nullptr;
};

} // namespace nv
