#pragma once

// The small modal window that a calculation shows while it walks, scores and sorts: a status
// text, the searched count against the combinations, a progress bar and Cancel.  A thin view over
// the engine's progress sink and cancel token; the run itself happens in the caller, or on a worker
// thread whose counts the caller shows (showProgress) while the window's own event loop runs.

#include "simulation/engine/family_module.h"
#include "simulation/engine/odometer.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace nv {

// How long a calculation on a worker runs before its progress window shows.
inline constexpr int ProgressShowDelayMs = 400;

class SimulationProgressDialog : public QDialog {
    Q_OBJECT
public:
    // `comboCount`: the combinations of the run (SimComboCount), for the count label and the bar.
    explicit SimulationProgressDialog(std::int64_t comboCount, QWidget* parent = nullptr);

    const CancelToken& cancelToken() const { return m_cancel; }
    // The sink to hand to the walk: shows the counts and serves the event loop, so that Cancel
    // can be pressed.
    ProgressSink progressSink();
    // Shows the running counts (whole thousands searched), without serving events.
    void showProgress(const EnumerationProgress& p);
    // Starts over for the next walk: its combinations, the counts at 0, Cancel not pressed.
    void restart(std::int64_t comboCount);
    // Cancel, once confirmed, calls `handler` (as well as setting the window's token).
    void setCancelHandler(std::function<void()> handler) { m_cancelHandler = std::move(handler); }
    // Shows the counts at the end of the walk, exactly.
    void showWalkDone(const EnumerationResult& walk);
    // The same, without serving events (a run on another thread, whose counts arrive as events).
    void showWalkEnd(const EnumerationResult& walk);
    // "ソートしています..." before scoring and sorting; serves the event loop.
    void showSorting();
    // RunSettings wired to this window: its token, its sink and the sorting status.
    RunSettings runSettings(int variant, bool automaticMode);
    // Runs `run` on a worker thread with settings wired to this window, shown modal once the run
    // has lasted the show delay, with its own event loop meanwhile (the GUI thread stays free: it
    // paints and takes Cancel; the user's input waits until the window is up).  The run's
    // messages and questions are asked on the GUI thread; `walkDone` hears the walk's end on the
    // worker.  Returns the run's verdict.
    RunVerdict runOnWorker(int variant, const std::function<RunVerdict(const RunSettings&)>& run,
                           const std::function<void(const EnumerationResult&)>& walkDone = {});

    QString statusText() const;
    QString countText() const;
    int progressValue() const;

    // Cancel: asks whether to stop and sets the token when the answer is OK; without the
    // question (`setCancelAsks(false)`) it sets the token at once.
    void requestCancel();
    void setCancelAsks(bool asks) { m_cancelAsks = asks; }
    // The status while scoring and sorting (empty: "ソートしています...").
    void setSortingStatus(const QString& text) { m_sortingStatus = text; }
    void setShowDelay(int delayMs) { m_showDelay = delayMs; }

protected:
    void reject() override;

private:
    void serveEvents();

    std::int64_t m_comboCount;
    bool m_cancelAsks = true;
    int m_showDelay = ProgressShowDelayMs;
    QString m_sortingStatus;
    std::function<void()> m_cancelHandler;
    CancelToken m_cancel;
    QLabel* m_status;
    QLabel* m_count;
    QProgressBar* m_bar;
    QPushButton* m_cancelButton;
};

} // namespace nv
