#include "frame/main/hand_over_queue.h"

#include "frame/automation/program_state.h"
#include "frame/main/main_window.h"
#include "platform/message_service.h"

#include <utility>

namespace nv {

namespace {
// How often a waiting file looks whether the dialog in its way has closed.
constexpr int RetryMilliseconds = 200;

// The program's messages while a file handed over opens.  Its questions come to the user unasked:
// only what the user gives them once they are up answers them.  The file's start hears whether its
// program asks its user about the file or tells them something; a start that has given up on the
// program (it did not answer for a while: stopped, or hung) has said that the file was not opened,
// so a question about the file goes without an answer once its start no longer waits, and an
// answer given as it gave up opens nothing.
class StageMessages final : public MessageService {
public:
    StageMessages(MessageService& next, const HandOverQueue::Waiter& waiter)
        : m_next(next), m_waiter(waiter) {}
    Answer show(const MessageRequest& request) override {
        const bool question = request.buttons != MessageButtons::OK;
        if (question && !stillWaited())
            return Answer::Cancel;
        if (m_waiter.stage)
            m_waiter.stage(question ? SingleInstance::Stage::Asking : SingleInstance::Stage::Telling);
        MessageRequest unasked = request;
        unasked.unasked = true;
        if (question && m_waiter.waits)
            unasked.stillWanted = [this] { return stillWaited(); };
        const Answer answer = m_next.show(unasked);
        if (question && !stillWaited())
            return Answer::Cancel;
        if (m_waiter.stage)
            m_waiter.stage(SingleInstance::Stage::Opening);
        return answer;
    }

private:
    bool stillWaited() {
        if (m_gaveUp)
            return false;
        m_gaveUp = m_waiter.waits && !m_waiter.waits();
        return !m_gaveUp;
    }

    MessageService& m_next;
    const HandOverQueue::Waiter& m_waiter;
    bool m_gaveUp = false;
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
        StageMessages messages(CurrentMessageService(), waiter);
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
