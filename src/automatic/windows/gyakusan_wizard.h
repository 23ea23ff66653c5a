#pragma once

// The reverse calculation's wizard: five pages that ask for one applied trade and its target P,
// the sub-simulations of the catalogue that may be used and the order in which they are tried;
// its Start button runs the search (GyakusanRun) and shows the result, where the user keeps the
// changed data or returns to the data as it was.
//
// Esc and the close box ask whether to stop on every page; they never start the run (on the last
// page the Cancel button becomes "開始(&S)", the Esc button stays a way out).  A tick the depreciation
// guard forbids is refused with its message, as in the full-automatic start dialog.

#include "automatic/core/gyakusan_run.h"
#include "frame/progress/simulation_progress_dialog.h"

#include <QDialog>

#include <optional>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace nv {

class GyakusanResultDialog;
class Session;

class GyakusanWizard : public QDialog {
    Q_OBJECT

public:
    // The load: the applied trades, the catalogue (g0001 unticked while its guard applies) and
    // every score recomputed, so that page 2 shows the current P.
    explicit GyakusanWizard(Session& session, QWidget* parent = nullptr);
    ~GyakusanWizard() override;

    // Pages 1 to 5.
    int page() const;
    void next();
    void back();
    // The Cancel button ("開始(&S)" on page 5, and the default button there).
    void cancelClicked();
    // "全て選択(&S)" / "全て解除(&C)".
    void tickAll(bool on);
    // "上へ移動(&U)" / "下へ移動(&D)".
    void moveSelected(int direction);

    bool Cancel() const { return m_cancel; }
    int tradeSlot() const { return m_slot; }
    int targetP() const { return m_target; }
    int nowP() const;
    const std::vector<int>& priorityOrder() const { return m_order; }
    // The run of the last Start, while the wizard lives.
    const GyakusanRun* lastRun() const { return m_run.get(); }
    // The user kept the changed data of the last run.
    bool kept() const { return m_kept; }

    QComboBox* tradeList() const { return m_trades; }
    QLineEdit* targetEdit() const { return m_targetEdit; }
    QLabel* nowPLabel() const { return m_nowP; }
    QListWidget* catalogueList() const { return m_select; }
    QListWidget* priorityList() const { return m_priority; }
    QPlainTextEdit* confirmText() const { return m_confirm; }
    QPushButton* backButton() const { return m_backButton; }
    QPushButton* nextButton() const { return m_nextButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    // How the result is shown: modally by default; tests answer the dialog here.
    void setResultPresenter(std::function<void(GyakusanResultDialog&)> presenter) {
        m_presenter = std::move(presenter);
    }
    // The progress window of the search, shown once it has run for `delayMs` (off in tests: the
    // search then runs without a window).
    void setShowProgress(bool on) { m_showProgress = on; }
    void setProgressDelay(int delayMs) { m_progressDelay = delayMs; }
    // The progress window while the search runs; null before and after.
    SimulationProgressDialog* progressWindow() const { return m_progress; }
    // The search is running (off the GUI thread; the wizard waits for it).
    bool isSearching() const { return m_running; }

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildIntroPage();
    QWidget* buildTradePage();
    QWidget* buildSelectPage();
    QWidget* buildPriorityPage();
    QWidget* buildConfirmPage();
    QWidget* headerBand(const QString& title, const QString& text);
    // A new page under its header band; its layout, to which the page's body is added.
    QVBoxLayout* bandedPage(QWidget*& page, const QString& title, const QString& text);
    void fillLists();
    bool enterPage(int page);
    // Gives the keys to the entry of the page shown, where it has one.
    void keysToPage();
    void tradeClicked();
    void targetChanged();
    void catalogueTicked(QListWidgetItem* item);
    void runGyakusan();
    // The search on a thread of its own, its progress shown once it lasts beyond a moment.
    void search();

    Session& m_session;
    QStackedWidget* m_pages = nullptr;
    QComboBox* m_trades = nullptr;
    QLineEdit* m_targetEdit = nullptr;
    QLabel* m_nowP = nullptr;
    QListWidget* m_select = nullptr;
    QListWidget* m_priority = nullptr;
    QPlainTextEdit* m_confirm = nullptr;
    QPushButton* m_backButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

    QStringList m_labels; // the labels of trade slots 0 to 27
    int m_slot = 0;
    int m_target = 0;
    std::vector<int> m_order;
    bool m_cancel = false;
    bool m_kept = false;
    bool m_ticking = false;
    bool m_showProgress = true;
    bool m_running = false;
    // How long a search goes before its progress shows (ms): one that ends sooner shows none.
    int m_progressDelay = ProgressShowDelayMs;
    SimulationProgressDialog* m_progress = nullptr;
    std::function<void(GyakusanResultDialog&)> m_presenter;
    std::unique_ptr<GyakusanRun> m_run;
};

// The whole value of the target text with halves to the even neighbour; nullopt when the text is
// not a number.
std::optional<int> GyakusanTargetValue(const QString& text);

} // namespace nv
