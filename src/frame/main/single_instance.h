#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace nv {

// One running program per user.  The first start claims the name (a name on the session bus, or
// a local socket when there is no bus); a later start hands its file to the first one and learns
// what became of it.  The socket lies in the user's runtime folder ($XDG_RUNTIME_DIR, or a folder
// of the user's that only they can enter), and both ends check that the other runs as the same
// user, so that no other user can hand files to the program or pose as it.
//
// A file handed over is answered only once the program knows its fate: opened, kept out by its
// user, refused as unreadable, or given back because the program is ending (its window closed,
// its start failed or was cancelled).  A file given back goes to the later start, which then
// becomes the program itself, so that no start ever ends on the word of a hand-over that did not
// happen.
//
// On the bus, the request and the later start's questions after its outcome are answered on the
// bus connection's own thread, whatever the user-interface thread is doing (loading the tables,
// showing a question).  A name longer than any path is refused there, and no call's message ever
// goes to the user-interface thread, where letting go of a large one would leave the connection
// reading nothing more (see the automation service).  Only the path taken travels on.
// On the socket, a request is its name's length in four bytes and the name (any name the file
// system holds, line breaks included); the answer is one byte, written when the outcome is known.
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
        Opened,   // the running program opened the file (without a file: it came forward)
        Declined, // its user kept the data open there, and the file was not opened
        Refused,  // the file could not be opened there; the program told its user why
        Ending,   // the program is ending or its start ended without a window: it gave the file
                  // back, and this start may claim the name
        NotTaken, // nobody answered, or the name was refused as no path
        NoAnswer, // a program holds the name and said nothing within NoAnswerMilliseconds
    };
    // How long a later start waits for any word of the running program: an answer to its
    // request, or, while the file waits there, the word that it still does.
    static constexpr int NoAnswerMilliseconds = 8000;
    // Where a file stands in the running program while its start waits for the outcome.
    enum class Stage {
        NoAnswerYet, // the running program has not answered the start yet
        Taken,       // it has taken the file and not come to it yet
        Waiting,     // taken; it opens once the program can open it (a dialog, a print, a run, a
                     // preview is up there, or its start-up runs)
        Opening,     // the program opens it
        Asking,      // the program asks its user whether to open it (to end the simulation, to
                     // save the changes first)
        Telling,     // the program shows its user a message about it
    };
    // Sends `path` (may be empty: only bring the first window forward) to the instance that holds
    // the name and waits for its outcome.  `waiting` hears where the file stands, again and again
    // at least every tenth of a second while there is no outcome.  A program that says nothing
    // for NoAnswerMilliseconds (stopped, or hung) is given up: NoAnswer, and the file is not opened
    // there when the program comes back.
    HandOver offer(const QString& path, const std::function<void(Stage)>& waiting = {});
    // Whether offer(path) opened the file.
    bool handOver(const QString& path) { return offer(path) == HandOver::Opened; }
    // Tells the later start that handed over the request `ticket` what became of its file.
    void answer(quint64 ticket, HandOver outcome);
    // Tells the later start that handed over `ticket` where its file stands now.
    void tell(quint64 ticket, Stage stage);
    // Whether the later start that handed over `ticket` still waits for its outcome.  One that
    // gave up on a program that did not answer has said that the file was not opened: it is not.
    bool stillWaitedFor(quint64 ticket);
    // Lets go of the name before the program ends.  A file taken and not yet answered is given
    // back (Ending), and a start that meets this instance from now on is told it is ending, so
    // that no file is taken that nobody will open.
    void release();
    // How the name is held: "bus", "socket", "none" (no safe place for the socket: this start
    // runs on its own), or "" before a claim succeeded.
    QString channel() const { return m_channel; }

    // Whether `path` is longer than any path the system can open; such a name is never taken.
    static bool IsLongerThanAnyPath(const QString& path);

    // The name of this instance's own connection to the session bus.  Whoever still holds that
    // connection (an answer to a later start on its way out) keeps it open past the instance.
    QString connectionName() const;

signals:
    // A later start asked this instance to come forward and, with a path, to open that file; its
    // answer goes through answer(ticket, ...).
    void fileRequested(const QString& path, quint64 ticket);

private:
    class BusObject;
    // Hands on the paths the bus thread has taken.
    void deliverTaken();
    static void dropBusObject(BusObject* object);
    bool claimSocket();
    void readRequest(QLocalSocket* socket);
    // None when no program holds the name on the bus.
    std::optional<HandOver> offerOnBus(const QString& path, const std::function<void(Stage)>& waiting);
    HandOver offerOnSocket(const QString& path, const std::function<void(Stage)>& waiting);
    // Repeats where each file handed over on the socket stands, so that its start hears that the
    // program still answers.
    void tellSocketStarts();
    QString busName() const { return BusName(m_name); }
    QString socketPath() const;

    class Relay;

    QString m_name;
    bool m_useBus;
    QString m_channel;
    bool m_released = false;
    QLocalServer* m_server = nullptr;
    // The socket requests not answered yet, by ticket.
    QHash<quint64, QPointer<QLocalSocket>> m_socketRequests;
    QTimer* m_socketWord = nullptr;
    std::shared_ptr<Relay> m_relay;
    BusObject* m_busObject = nullptr; // lives on the bus connection's thread
};

} // namespace nv
