#include "frame/main/hand_over_queue.h"

#include "frame/automation/program_state.h"
#include "frame/main/main_window.h"
#include "platform/message_service.h"

#include <utility>

namespace nv {

namespace {
// How often a waiting file looks whether the dialog in its way has closed.
constexpr int RetryMilliseconds = 200;

// The program's messages while a file handed over opens, passed on as they are; the file's start
// hears whether its program asks its user about the file or tells them something.
class StageMessages final : public MessageService {
public:
    StageMessages(MessageService& next, std::function<void(SingleInstance::Stage)> stage)
        : m_next(next), m_stage(std::move(stage)) {}
    Answer show(const MessageRequest& request) override {
        if (m_stage)
            m_stage(request.buttons == MessageButtons::OK ? SingleInstance::Stage::Telling
                                                          : SingleInstance::Stage::Asking);
        const Answer answer = m_next.show(request);
        if (m_stage)
            m_stage(SingleInstance::Stage::Opening);
        return answer;
    }

private:
    MessageService& m_next;
    std::function<void(SingleInstance::Stage)> m_stage;
};

} // namespace

HandOverQueue::HandOverQueue(MainWindow& window, QObject* parent)
    : QObject(parent != nullptr ? parent : &window), m_window(&window) {
    m_retry.setInterval(RetryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, &HandOverQueue::openNext);
}

QStringList HandOverQueue::pending() const {
    QStringList paths;
    for (const Pending& waiting : m_pending)
        paths << waiting.path;
    return paths;
}

QList<std::pair<QString, HandOverQueue::Done>> HandOverQueue::takePending() {
    QList<std::pair<QString, Done>> taken;
    for (Pending& waiting : std::exchange(m_pending, {}))
        taken.append({waiting.path, std::move(waiting.done)});
    return taken;
}

void HandOverQueue::request(const QString& path, Done done, Waiter waiter) {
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
    m_pending.append({path, std::move(done), std::move(waiter)});
    openNext();
}

void HandOverQueue::tellWaiting() const {
    for (const Pending& waiting : m_pending)
        if (waiting.waiter.stage)
            waiting.waiter.stage(SingleInstance::Stage::Waiting);
}

void HandOverQueue::openNext() {
    // One open at a time: the open's own questions are dialogs, during which the next waits.
    if (m_opening) {
        tellWaiting();
        return;
    }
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
        tellWaiting();
        m_retry.start();
        return;
    }
    m_retry.stop();
    auto [path, done, waiter] = m_pending.takeFirst();
    // The files behind it wait for its open and its questions.
    tellWaiting();
    if (waiter.waits && !waiter.waits()) {
        // Nobody waits for it any more: its start gave up on this program and said so.
        if (done)
            done(OpenOutcome::Cancelled);
        if (!m_pending.isEmpty())
            m_retry.start();
        return;
    }
    m_opening = true;
    const QPointer<HandOverQueue> alive(this);
    OpenOutcome outcome = OpenOutcome::Cancelled;
    {
        // The open's questions and messages are about this file: its start hears which is up.
        StageMessages messages(CurrentMessageService(), waiter.stage);
        const ScopedThreadMessageService during(&messages);
        if (waiter.stage)
            waiter.stage(SingleInstance::Stage::Opening);
        outcome = window->openChosenFile(path);
    }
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
