#pragma once

#include "frame/main/single_instance.h"
#include "frame/session/session.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <utility>

namespace nv {

class MainWindow;

// The files that later starts hand to the running program.  Each opens through the open command
// (so that changed data is offered for saving first), one at a time, and only while no dialog,
// progress window or preview is up: a file that arrives while the user decides something, prints
// or looks at a preview waits until that window has closed.  Each file's `done` learns how its
// open ended; a file still waiting when the window goes is taken back by whoever handed it on.
class HandOverQueue : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(OpenOutcome outcome)>;
    // Who handed a file over and waits: where the file stands is told to it as the open goes on,
    // and a file it no longer waits for is not opened (its `done` learns Cancelled).
    struct Waiter {
        std::function<void(SingleInstance::Stage)> stage;
        std::function<bool()> waits;
    };

    // `parent` null: the queue goes with the window.
    explicit HandOverQueue(MainWindow& window, QObject* parent = nullptr);

    // Brings the main window forward and, with a path, queues that file; without one, `done`
    // learns at once that the program came forward.
    void request(const QString& path, Done done = {}, Waiter waiter = {});
    // Files still waiting.
    QStringList pending() const;
    // The files still waiting, with what each was to learn, taken out of the queue.
    QList<std::pair<QString, Done>> takePending();

private:
    struct Pending {
        QString path;
        Done done;
        Waiter waiter;
    };
    void openNext();
    // Tells the starts of the files still queued that their files wait.
    void tellWaiting() const;

    QPointer<MainWindow> m_window;
    QList<Pending> m_pending;
    QTimer m_retry;
    bool m_opening = false;
};

} // namespace nv
