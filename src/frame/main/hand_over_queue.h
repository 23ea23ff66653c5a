#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace nv {

class MainWindow;

// The files that later starts hand to the running program.  Each opens through the open command
// (so that changed data is offered for saving first), one at a time, and only while no dialog,
// progress window or preview is up: a file that arrives while the user decides something, prints
// or looks at a preview waits until that window has closed.
class HandOverQueue : public QObject {
    Q_OBJECT
public:
    explicit HandOverQueue(MainWindow& window);

    // Brings the main window forward and, with a path, queues that file.
    void request(const QString& path);
    // Files still waiting.
    const QStringList& pending() const { return m_pending; }

private:
    void openNext();

    MainWindow& m_window;
    QStringList m_pending;
    QTimer m_retry;
    bool m_opening = false;
};

} // namespace nv
