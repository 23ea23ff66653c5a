#pragma once

// The start dialog of the full-automatic simulation, which is also its driver: the catalogue's
// codes of the chosen indicator with check boxes; おまかせ asks for the trades of a
// completed-amount code, runs every ticked code on the engines off the GUI thread, with the
// calculation window of the code on show (its progress and Cancel), and keeps each code's result
// and its rank of the unchanged data.  The depreciation code cannot be ticked while the depreciation
// guard forbids it.

#include "automatic/core/omakase_driver.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

namespace nv {

class OmakaseAsyncRun;
class Session;
class SimulationProgressDialog;

// Asks for the trades of a completed-amount code (official codes, priority order, one to five);
// nullopt when the user cancels.
using KojidakaTradeChooser = std::function<std::optional<std::vector<std::int16_t>>(QWidget* parent)>;

class OmakaseStartDialog : public QDialog {
    Q_OBJECT

public:
    OmakaseStartDialog(Session& session, int target, KojidakaTradeChooser chooser, QWidget* parent = nullptr);

    int target() const { return m_target; }
    QListWidget* list() const { return m_list; }
    // The codes ticked now, in list order.
    std::vector<QString> checkedCodes() const;

    // The last run: one entry per ticked code, in list order (the rank entries of the list).
    const std::vector<OmakaseCodeRun>& runs() const { return m_runs; }
    // The last run's grids go to the result window (they are large); the dialog keeps each code's
    // rank, state and whether it ran.
    std::vector<OmakaseCodeRun> handOverRuns();
    // The rank entry of every list item ("0" until its code ran).
    const std::vector<QString>& rankEntries() const { return m_ranks; }
    // The rank entries of the ticked items, in list order: what the result window shows.
    std::vector<QString> checkedRankEntries() const;

    // 全選択 and 全解除.
    void selectAll();
    void releaseAll();
    // おまかせ: runs the ticked codes and accepts; stays open when nothing is ticked or the
    // trade choice is cancelled.  The calculation window is modal while the codes run; a code
    // cancelled there ends without a result and the next one runs.
    void runChecked();
    // The calculation window while the codes run, else null.
    SimulationProgressDialog* calculationWindow() const { return m_calculation; }
    // The codes' run while the calculation window shows it, else null.
    const OmakaseAsyncRun* asyncRun() const { return m_run; }
    // The list index among the ticked codes of the code the calculation window shows; -1 when no
    // run is on.
    int codeOnShow() const;
    // Codes run at the same time (0: one per core).
    void setParallelCodes(int codes) { m_parallelCodes = codes; }

    // Modal until the dialog is closed or a run ends it; the dialog hidden while the trade chooser
    // is up and shown again after a cancelled choice stays the one modal display.
    int exec() override;
    void done(int result) override;

private:
    void onItemChanged(int row);
    // The codes on the worker threads with the calculation window shown until every code ended.
    std::vector<OmakaseCodeRun> runWithWindow(const std::vector<QString>& codes,
                                              const OmakaseDriverSettings& settings);

    Session& m_session;
    int m_target;
    KojidakaTradeChooser m_chooser;
    QListWidget* m_list = nullptr;
    std::vector<OmakaseCodeRun> m_runs;
    std::vector<QString> m_ranks;
    bool m_filling = false;
    // Shown again after the trade chooser was cancelled: the modal display goes on.
    bool m_showAgain = false;
    int m_parallelCodes = 0;
    SimulationProgressDialog* m_calculation = nullptr;
    OmakaseAsyncRun* m_run = nullptr;
};

} // namespace nv
