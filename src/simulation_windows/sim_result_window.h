#pragma once

// The one result window of the single-item simulations, specialised by its family's data: the
// ranked cases with the change of the score, P for a chosen trade (with the bidding grade when
// the options ask for it), the tax change and the changes of the items that could vary; the
// filter of unchanged-profit cases; a selected case previewed through the Session so that the
// result notice shows it; "適用" (Sel_Optimum) keeps it; "再設定" returns to the input window;
// closing without an apply leaves the data exactly as it was.

#include "frame/main/child_capabilities.h"
#include "simulation/models/case_list.h"
#include "simulation/models/sim_family.h"

#include "frame/results/what_if_result_window.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolBar;

namespace nv {

class GridModel;
class GridView;
class ResultGrid;
struct ResultColumnLook;
class Session;
struct SessionSnapshot;
class SimulationWindows;

class SimResultWindow : public WhatIfResultWindow,
                        public ClipboardCommands,
                        public OptimumSelector,
                        public PreviewCommand,
                        public PrintAvailability,
                        public StatusTexts {
    Q_OBJECT

public:
    // `choice` the sub-simulation that ran; `flagged` the items whose limits could move.
    SimResultWindow(Session& session, SimulationWindows& windows, const SimFamily& family,
                    const SimChoice& choice, const std::vector<bool>& flagged, QWidget* parent = nullptr);
    ~SimResultWindow() override;

    // Fills the rows and the P column and selects the first case row (the load's timer step).
    void fill();

    SimCaseList& cases() { return *m_cases; }
    GridView* grid() const { return m_grid; }
    GridModel* gridModel() const { return m_model; }
    QComboBox* tradeList() const { return m_trades; }
    QCheckBox* filterBox() const { return m_filter; }
    QString messageText() const;   // lblMsg
    QString selectionText() const; // lblGyo

    // The trade of the P column (a slot, -1 none).
    void GyosyuIndex(int slot);
    int tradeSlot() const { return m_cases->trade(); }
    // The filter of unchanged-profit cases.
    void setFilter(bool on);
    // Selects a case row (0-based among the case rows) and previews it.
    void selectRow(int row);
    int selectedRow() const { return m_selected; }

    // OptimumSelector: confirmation, log entry, apply through the Session; true when applied.
    bool Sel_Optimum() override;
    // ClipboardCommands
    void fncCopyDat() override;
    // PreviewCommand: the report of the list as shown, through the report service (which prints
    // it from its preview).
    void preview() override;
    // The report commands need the report service of the composition root.
    bool canPrint() const override;
    // The hint, and the count of the cases while they are listed.
    std::array<QString, 2> statusTexts() const override;

signals:
    void capabilitiesChanged();

protected:
    void resultClosed(bool backToSettings) override;

private:
    void buildToolBar();
    void buildHead();
    void buildGrid();
    void layOut();
    void connectControls();
    // The grid's first data row of a case: after the unchanged data's row, where that is no
    // heading row (the family's own layout has it among the headings).
    int firstCaseRow() const { return m_layout ? 0 : 1; }
    // Lists the cases, counting them in the status bar.
    void fillCases(bool filterOn);
    // The text of a column of the generic listing: case row `row`, or the unchanged data's (-1).
    QString listedText(const ResultColumnLook& column, int row) const;
    void showCurrentRank();
    // False while the unchanged row waits for a listed case that changes nothing.
    bool unchangedListed() const;
    void previewRow(int row);

    SimulationWindows& m_windows;
    const SimFamily& m_family;
    SimChoice m_choice;
    std::unique_ptr<SimCaseList> m_cases;
    // The family's own grid (the per-trade simulations), when it lays one out.
    std::optional<SimResultLayout> m_layout;
    int m_selected = -1;
    bool m_closed = false;

    QToolBar* m_toolBar = nullptr;
    QWidget* m_head = nullptr;
    QLabel* m_msg = nullptr;
    QLabel* m_gyo = nullptr;
    QLabel* m_x1 = nullptr;
    QComboBox* m_trades = nullptr;
    QCheckBox* m_filter = nullptr;
    GridModel* m_model = nullptr;
    GridView* m_grid = nullptr;
    ResultGrid* m_rows = nullptr;
    // The status bar's count of the cases listed so far ("n/N件"), empty once they stand.
    QString m_countText;
};

} // namespace nv
