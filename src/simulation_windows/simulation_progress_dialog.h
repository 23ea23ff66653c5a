#pragma once

// The small modal window that a calculation shows while it walks, scores and sorts: a status
// text, the searched count against the combinations, a progress bar and Cancel.  A thin view over
// the engine's progress sink and cancel token; the run itself happens in the caller.

#include "simulation/engine/family_module.h"
#include "simulation/engine/odometer.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace nv {

class SimulationProgressDialog : public QDialog {
    Q_OBJECT
public:
    // `comboCount`: the combinations of the run (SimComboCount), for the count label and the bar.
    explicit SimulationProgressDialog(std::int64_t comboCount, QWidget* parent = nullptr);

    const CancelToken& cancelToken() const { return m_cancel; }
    // The sink to hand to the walk: shows the counts and serves the event loop, so that Cancel
    // can be pressed.
    ProgressSink progressSink();
    // Shows the counts at the end of the walk, exactly.
    void showWalkDone(const EnumerationResult& walk);
    // "ソートしています..." before scoring and sorting; serves the event loop.
    void showSorting();
    // RunSettings wired to this window: its token, its sink and the sorting status.
    RunSettings runSettings(int variant, bool automaticMode);

    QString statusText() const;
    QString countText() const;
    int progressValue() const;

    // Cancel: asks whether to stop and sets the token when the answer is OK; without the
    // question (`setCancelAsks(false)`) it sets the token at once.
    void requestCancel();
    void setCancelAsks(bool asks) { m_cancelAsks = asks; }
    // The status while scoring and sorting (empty: "ソートしています...").
    void setSortingStatus(const QString& text) { m_sortingStatus = text; }

protected:
    void reject() override;

private:
    void serveEvents();

    std::int64_t m_comboCount;
    bool m_cancelAsks = true;
    QString m_sortingStatus;
    CancelToken m_cancel;
    QLabel* m_status;
    QLabel* m_count;
    QProgressBar* m_bar;
    QPushButton* m_cancelButton;
};

} // namespace nv
