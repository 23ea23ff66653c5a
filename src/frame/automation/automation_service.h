#pragma once

#include "frame/automation/automation_host.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>

#include <functional>
#include <memory>

namespace nv {

class IncomingCall;

// The automation object that another program drives over the user's session bus: start the
// program, wait until it is ready, load a file, open the full-automatic simulation, read the open
// file's path, learn that the program has ended.  Every member forwards to the host.
//
// The two commands are refused with a D-Bus error until the host is ready (the main window up
// past the password lock, SimReady), so that a client cannot open a file behind the password
// lock or into a program that is going away; while the user has a dialog, a progress window (a
// print, a run) or a preview in front they are answered Busy.  Every answer reads the program's
// state in one place (AutomationHost::state).  A start-up that ended on a message (the scoring
// tables cannot be read) answers KvoShowForm, and every later command, with that message.  Writing KvoEnd
// only sets what KvoEnd reads, either way, at any time.  Commands that run a modal dialog are answered once
// the command has returned (a delayed reply), so the bus keeps serving property reads meanwhile; a second
// command while one is still running is refused.  A load that does not open its file answers with an error
// that carries the program's message; the message box itself comes after the answer.
//
// The object answers the bus messages itself rather than through a generated adaptor: an
// adaptor's property setter cannot answer a refused write with an error.  A call's message stays
// on the bus connection's own thread, where its answer is made and sent and the message let go:
// the connection stops reading while large messages are held, and only its own thread may start
// it reading again (see IncomingCall).
class AutomationService : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit AutomationService(AutomationHost& host, QObject* parent = nullptr);
    ~AutomationService() override;

    // Serves the object on `connection` and takes the program's bus name there.  False when the
    // name belongs to another process (a program already serves clients) or registration fails;
    // the object is then withdrawn again.
    bool registerOn(const QDBusConnection& connection);
    // Withdraws the object and the bus name.
    void unregister();
    // The connection the object is served on.
    const QDBusConnection& connection() const { return m_connection; }

    // Whether calls that change something are taken now.
    bool isReady() const;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    using Call = std::shared_ptr<IncomingCall>;
    void handle(const Call& call);
    void handleProperties(const Call& call);
    void showForm(const Call& call);
    // What a command answers: success, or an error; `afterReply` runs once the answer is sent.
    struct CommandReply {
        QString errorName; // empty: success
        QString errorText;
        std::function<void()> afterReply;
    };
    // Runs `work` from the event loop, after the bus's dispatch, and answers `call` then; answers
    // Busy instead when the user is busy by then (or, with `previewCounts`, has a preview up).
    void runDelayed(const Call& call, bool previewCounts, std::function<CommandReply()> work);
    void loadFile(const Call& call, const QString& fileName);
    // Sends the refusal for a command that cannot run now; false when it may run.
    bool refused(const Call& call);

    AutomationHost& m_host;
    QDBusConnection m_connection;
    bool m_registered = false;
    bool m_busy = false;
};

} // namespace nv
