#pragma once

#include "frame/main/single_instance.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace nv {

class HandOverQueue;
class MainWindow;
class ProgramHost;

// The files that later starts hand to the running program, in every state of it, each answered
// once its fate is known.  The main window may not be there yet (the start-up runs, or a client
// has not asked for it): a file waits for the window.  A file the program can no longer open goes
// back to its start, which becomes the program: the start-up ended early (the password prompt
// cancelled, the tables missing), or the user ended the program while the file waited behind the
// closing questions.  Only a program started for a client, which lives on for its client after
// its window has gone, comes up again for a file.
class ProgramHandOver final : public QObject {
    Q_OBJECT
public:
    // Lives as long as `instance`; `automation`: the program was started for a client.
    ProgramHandOver(SingleInstance& instance, ProgramHost& host, bool automation);

private:
    struct Waiting {
        QString path;
        quint64 ticket;
    };

    void request(const QString& path, quint64 ticket);
    void handOverWaiting();
    void windowGone();
    void giveBackWaiting();

    SingleInstance& m_instance;
    ProgramHost& m_host;
    bool m_automation;
    // Files waiting for a main window, and files in its queue.
    QList<Waiting> m_waiting;
    QList<Waiting> m_queued;
    QPointer<HandOverQueue> m_queue;
    QPointer<MainWindow> m_queueWindow;
};

} // namespace nv
