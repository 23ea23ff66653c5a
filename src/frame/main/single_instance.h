#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace nv {

// One running program per user.  The first start claims the name (a name on the session bus, or
// a local socket that only this user can reach when there is no bus); a later start hands its
// file to the first one and ends.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.norvesta.Norvesta.Instance")

public:
    // `name` tells instances apart (tests give their own); `useBus` false skips the session bus.
    explicit SingleInstance(const QString& name = DefaultName(), bool useBus = true,
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString DefaultName();

    // Claims the name for this process.  False when another instance holds it.
    bool claim();
    // Sends `path` (may be empty: only bring the first window forward) to the instance that holds
    // the name.  False when none answered.
    bool handOver(const QString& path);
    // How the name is held: "bus", "socket", or "" before a claim succeeded.
    QString channel() const { return m_channel; }

public slots:
    // Called by a later start (through the bus or the socket).
    Q_SCRIPTABLE void OpenFile(const QString& path);

signals:
    // A later start asked this instance to come forward and, with a path, to open that file.
    void fileRequested(const QString& path);

private:
    bool claimSocket();
    QString busName() const;

    QString m_name;
    bool m_useBus;
    QString m_channel;
    QLocalServer* m_server = nullptr;
};

} // namespace nv
