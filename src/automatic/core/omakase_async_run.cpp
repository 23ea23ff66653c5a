#include "automatic/core/omakase_async_run.h"

#include <QThread>

namespace nv {

OmakaseAsyncRun::OmakaseAsyncRun(const ReviewModel& model, const SimulationState& state,
                                 std::vector<QString> codes, AppOptionsData options,
                                 OmakaseDriverSettings settings, QObject* parent)
    : QObject(parent), m_model(model), m_state(state), m_codes(std::move(codes)),
      m_options(std::move(options)), m_settings(std::move(settings)), m_slots(m_codes.size()) {
    m_settings.cancel = &m_cancelAll;
    m_settings.codeCancel = [this](std::size_t i) -> const CancelToken* { return &m_slots[i].cancel; };
    m_settings.codeProgress = [this](std::size_t i, const OmakaseCodeProgress& p) {
        const std::lock_guard lock(m_mutex);
        m_slots[i].progress = p;
    };
    m_settings.codeEnded = [this](std::size_t i, std::vector<MessageRequest> messages) {
        {
            const std::lock_guard lock(m_mutex);
            m_slots[i].ended = true;
            m_slots[i].messages = std::move(messages);
        }
        QMetaObject::invokeMethod(this, &OmakaseAsyncRun::advance, Qt::QueuedConnection);
    };
}

OmakaseAsyncRun::~OmakaseAsyncRun() {
    m_cancelAll.cancel();
    std::unique_lock lock(m_mutex);
    m_taskEnded.wait(lock, [this] { return !m_taskRunning; });
    lock.unlock();
    if (m_thread)
        m_thread->wait();
}

void OmakaseAsyncRun::start() {
    {
        const std::lock_guard lock(m_mutex);
        if (m_taskRunning || m_taskDone)
            return;
        m_taskRunning = true;
    }
    // A thread of the run's own: Qt's raster painter splits its fills over Qt's global thread pool
    // and waits for them, so a run holding a thread of that pool would freeze the windows until it
    // ended where the pool has a single thread (a one-CPU machine).
    m_thread.reset(QThread::create([this] {
        std::vector<OmakaseCodeRun> runs = RunOmakaseCodes(m_model, m_state, m_codes, m_options, m_settings);
        {
            const std::lock_guard lock(m_mutex);
            m_taskRuns = std::move(runs);
            m_taskDone = true;
            QMetaObject::invokeMethod(this, &OmakaseAsyncRun::advance, Qt::QueuedConnection);
            m_taskRunning = false;
            // Under the lock: the destructor may end this object as soon as it can take it.
            m_taskEnded.notify_all();
        }
    }));
    m_thread->start();
}

OmakaseCodeProgress OmakaseAsyncRun::progressOf(std::size_t index) const {
    const std::lock_guard lock(m_mutex);
    return index < m_slots.size() ? m_slots[index].progress : OmakaseCodeProgress{};
}

void OmakaseAsyncRun::cancelCode(std::size_t index) {
    if (index < m_slots.size())
        m_slots[index].cancel.cancel();
}

void OmakaseAsyncRun::cancelAll() {
    m_cancelAll.cancel();
}

const std::vector<MessageRequest>& OmakaseAsyncRun::messagesOf(std::size_t index) const {
    return m_slots.at(index).messages;
}

void OmakaseAsyncRun::advance() {
    // A slot that shows a message box serves the event loop: the ends that arrive meanwhile are
    // taken by the loop below, in order, once it returns.
    if (m_advancing || m_finished)
        return;
    m_advancing = true;
    for (;;) {
        std::unique_lock lock(m_mutex);
        if (m_current < m_slots.size() && m_slots[m_current].ended) {
            const std::size_t index = m_current++;
            lock.unlock();
            emit codeEnded(static_cast<int>(index));
            continue;
        }
        if (m_current == m_slots.size() && m_taskDone) {
            m_runs = std::move(m_taskRuns);
            m_finished = true;
            lock.unlock();
            m_advancing = false;
            emit finished();
            return;
        }
        break;
    }
    m_advancing = false;
}

} // namespace nv
