#include "frame/main/hand_over_queue.h"

#include "frame/automation/program_state.h"
#include "frame/main/main_window.h"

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
    // The window the user sees in front comes forward: a preview standing in for the main window,
    // a dialog, a print's progress window, else the main window.
    BringToFront(ProgramState::read(ProgramPhase::Up, &m_window).frontWindow());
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
    // Nor while a dialog, a print or a run holds its own event loop, or a preview of the open
    // data stands in for the main window: the file would replace the data under them.
    if (const ProgramState state = ProgramState::read(ProgramPhase::Up, &m_window);
        state.userBusy() || state.previewInFront()) {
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
