#include "frame/main/hand_over_queue.h"

#include "frame/automation/program_state.h"
#include "frame/main/main_window.h"

namespace nv {

namespace {
// How often a waiting file looks whether the dialog in its way has closed.
constexpr int RetryMilliseconds = 200;
} // namespace

HandOverQueue::HandOverQueue(MainWindow& window, QObject* parent)
    : QObject(parent != nullptr ? parent : &window), m_window(&window) {
    m_retry.setInterval(RetryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, &HandOverQueue::openNext);
}

QStringList HandOverQueue::pending() const {
    QStringList paths;
    for (const auto& waiting : m_pending)
        paths << waiting.first;
    return paths;
}

void HandOverQueue::request(const QString& path, Done done) {
    MainWindow* window = m_window.data();
    // The window the user sees in front comes forward: a preview standing in for the main window,
    // a dialog, a print's progress window, else the main window.
    if (window != nullptr)
        BringToFront(ProgramState::read(ProgramPhase::Up, window).frontWindow());
    if (path.isEmpty()) {
        if (done)
            done(OpenOutcome::Opened);
        return;
    }
    m_pending.append({path, std::move(done)});
    openNext();
}

void HandOverQueue::openNext() {
    // One open at a time: the open's own questions are dialogs, during which the next waits.
    if (m_opening)
        return;
    MainWindow* window = m_window.data();
    if (m_pending.isEmpty() || window == nullptr) {
        m_retry.stop();
        return;
    }
    // Nor while a dialog, a print or a run holds its own event loop, or a preview of the open
    // data stands in for the main window: the file would replace the data under them.  A window
    // whose close went through opens nothing more: its files go back with it.
    if (const ProgramState state = ProgramState::read(ProgramPhase::Up, window);
        state.userBusy() || state.previewInFront() || window->hasClosed()) {
        m_retry.start();
        return;
    }
    m_retry.stop();
    auto [path, done] = m_pending.takeFirst();
    m_opening = true;
    const QPointer<HandOverQueue> alive(this);
    const OpenOutcome outcome = window->openChosenFile(path);
    if (alive.isNull()) {
        // The window went during the open's questions, and this queue with it: the open ended.
        if (done)
            done(outcome);
        return;
    }
    m_opening = false;
    if (done)
        done(outcome);
    if (!alive.isNull() && !m_pending.isEmpty())
        m_retry.start();
}

} // namespace nv
