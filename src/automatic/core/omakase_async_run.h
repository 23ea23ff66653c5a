#pragma once

// The full-automatic codes run on a worker of Qt's thread pool (the codes themselves on the
// engine's worker threads) while the caller's thread stays free to paint, to take Cancel and to
// answer the automation interface.  Per code: how far its walk has come, its own cancel, and its
// end, which is reported on the caller's thread in list order with the messages the code gave.

#include "automatic/core/omakase_driver.h"

#include <QObject>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace nv {

class OmakaseAsyncRun : public QObject {
    Q_OBJECT

public:
    // `model` and `state` must stay unchanged until finished() (the Session's, while a modal
    // window holds the user).  `settings`' cancel and per-code hooks are this object's own.
    OmakaseAsyncRun(const ReviewModel& model, const SimulationState& state, std::vector<QString> codes,
                    AppOptionsData options, OmakaseDriverSettings settings, QObject* parent = nullptr);
    // Cancels what still runs and waits for it.
    ~OmakaseAsyncRun() override;

    void start();

    const std::vector<QString>& codes() const { return m_codes; }
    // The first code (list index) whose end has not been reported: the code on show.  The number
    // of codes once every end has been.
    std::size_t current() const { return m_current; }
    OmakaseCodeProgress progressOf(std::size_t index) const;
    // The calculation window's Cancel: that code ends without a result, the others run on.
    void cancelCode(std::size_t index);
    // Every code still to end ends without a result.
    void cancelAll();
    bool isFinished() const { return m_finished; }
    // The runs in list order; once finished.
    std::vector<OmakaseCodeRun> takeRuns() { return std::move(m_runs); }
    // The messages the code gave, in their order (the unattended run's OK boxes); valid in
    // codeEnded.
    const std::vector<MessageRequest>& messagesOf(std::size_t index) const;

signals:
    // Code `index` has ended; emitted in list order, on this object's thread.
    void codeEnded(int index);
    // Every code has ended and the runs are there.
    void finished();

private:
    struct CodeSlot {
        CancelToken cancel;
        OmakaseCodeProgress progress;
        bool ended = false;
        std::vector<MessageRequest> messages;
    };
    void advance();

    const ReviewModel& m_model;
    const SimulationState& m_state;
    std::vector<QString> m_codes;
    AppOptionsData m_options;
    OmakaseDriverSettings m_settings;
    CancelToken m_cancelAll;

    mutable std::mutex m_mutex;
    std::condition_variable m_taskEnded;
    std::deque<CodeSlot> m_slots; // stable addresses for the tokens
    bool m_taskRunning = false;
    bool m_taskDone = false;
    std::vector<OmakaseCodeRun> m_taskRuns;
    std::unique_ptr<QThread> m_thread;

    std::vector<OmakaseCodeRun> m_runs;
    std::size_t m_current = 0;
    bool m_advancing = false;
    bool m_finished = false;
};

} // namespace nv
