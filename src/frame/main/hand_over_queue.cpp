#include "frame/main/hand_over_queue.h"

#include "frame/main/main_window.h"

#include <QApplication>

namespace nv {

namespace {
// How often a waiting file looks whether the dialog in its way has closed.
constexpr int RetryMilliseconds = 200;
} // namespace

HandOverQueue::HandOverQueue(MainWindow& window) : QObject(&window), m_window(window) {
    m_retry.setInterval(RetryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, &HandOverQueue::openNext);
}

void HandOverQueue::request(const QString& path) {
    if (m_window.isMinimized())
        m_window.showMaximized();
    m_window.raise();
    m_window.activateWindow();
    if (path.isEmpty())
        return;
    m_pending << path;
    openNext();
}

void HandOverQueue::openNext() {
    // One open at a time: the open's own questions are dialogs, during which the next waits.
    if (m_opening)
        return;
    if (m_pending.isEmpty()) {
        m_retry.stop();
        return;
    }
    if (QApplication::activeModalWidget() != nullptr) {
        m_retry.start();
        return;
    }
    m_retry.stop();
    m_opening = true;
    m_window.mnuFileOpen_Click(m_pending.takeFirst());
    m_opening = false;
    if (!m_pending.isEmpty())
        m_retry.start();
}

} // namespace nv
