#pragma once

// The result window of the full-automatic simulation: the codes that ran on the left, the result
// grid of the chosen one on the right with the rank of the unchanged data, the selected row and,
// for the financial codes, the trade whose P the grid shows.  A selected row is previewed through
// the Session, so that the result notice shows it; every way of closing puts the data back
// exactly as it was before the run (snapshot), since this window applies nothing itself, and leaves
// in each family's settings record the automatic limits and cases of the last code of that family.  Print
// and preview ask whether the whole full-automatic report or only the selected code's is meant.

#include "automatic/core/omakase_driver.h"
#include "frame/main/child_capabilities.h"
#include "frame/results/what_if_result_window.h"
#include "simulation/models/result_grid_look.h"

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QSplitter;
class QToolBar;

namespace nv {

class GridModel;
class GridView;
class ResultGrid;
class OmakaseWindows;

class OmakaseResultWindow : public WhatIfResultWindow,
                            public ClipboardCommands,
                            public PreviewCommand,
                            public PrintAvailability,
                            public StatusTexts {
    Q_OBJECT

public:
    // `before`: the data as it was before the run, put back when the window closes.
    OmakaseResultWindow(Session& session, OmakaseWindows& windows, std::unique_ptr<SessionSnapshot> before,
                        QWidget* parent = nullptr);
    ~OmakaseResultWindow() override;

    // The codes of a run with their rank entries (one per code); selects the first code.
    void setRuns(std::vector<OmakaseCodeRun> runs, std::vector<QString> rankEntries);

    QListWidget* codeList() const { return m_list; }
    GridView* grid() const { return m_grid; }
    GridModel* gridModel() const { return m_model; }
    QComboBox* tradeList() const { return m_trades; }
    const OmakaseResultGrid& shownGrid() const { return shown(); }
    QString messageText() const;   // lblMsg
    QString selectionText() const; // lblGyo

    // Chooses the code of list row `index` (its grid, labels and first case row).
    void chooseCode(int index);
    int chosenCode() const { return m_code; }
    // The trade slot whose P the financial grids show.
    void chooseTrade(int slot);
    // Selects a grid row (a row of the result grid, fixed rows counted) and previews its case;
    // a fixed row or one without a case chooses nothing: the chosen row and the data stay.
    void selectGridRow(int row);

    // The tool bar: 閉じる (closeWindow), 再選択, より詳しく; each closes the result notice first.
    void reselect();
    void moveToSingle();

    void fncCopyDat() override;
    // The report, through the report service (which prints it from its preview); the print method
    // is asked first ("印刷方法の選択"), and a cancel opens nothing.
    void preview() override;
    // PrintAllSims: the whole report is being previewed or printed.
    bool printAllSims() const { return m_printAllSims; }
    // The selected grid row, -1 for none.
    int selectedGridRow() const { return m_selected; }

    // The report commands need the report service of the composition root.
    bool canPrint() const override;
    std::array<QString, 2> statusTexts() const override;

signals:
    void capabilitiesChanged();

protected:
    void resultClosed(bool backToSettings) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolBar();
    void closeNotice();
    void buildCodeList();
    void buildHeads();
    void buildGrid();
    void layOut();
    void connectControls();
    // Lays the grid out as the code's family lays out its own result.
    void showGrid(OmakaseResultGrid grid);
    // Shows a run's grid as it is, read where the run keeps it.
    void showRunGrid(const OmakaseResultGrid& grid);
    void layOutShown();
    // The look of a grid that no family's fits: its fixed rows as headings.
    ResultGridLook plainLook() const;
    void rewritePColumn();
    void onActivated();
    void sizeList();
    // The report's P column of a code's grid: the trade this window shows, from the data as they
    // are without a selected row.
    void writePColumn(const QString& code, OmakaseResultGrid& grid);
    std::optional<OmakaseResultGrid> gridOfCode(const QString& code) const;
    // The report has gone: the selected row is put onto the data again.
    void reportClosed();
    // After the data went back: the families' records as the runs left them.
    void keepRecords();

    OmakaseWindows& m_windows;
    std::vector<OmakaseCodeRun> m_runs;
    std::vector<OmakaseCodeRun> m_kept; // every run's codes, in the order they ran
    std::vector<QString> m_ranks;
    OmakasePCache m_pCache;
    // The grid shown: a run's own, read where the run keeps it (a completed-amount code's, which
    // the window changes in nothing), else the window's copy with its P column written.
    const OmakaseResultGrid& shown() const { return m_shownRun != nullptr ? *m_shownRun : m_shown; }
    OmakaseResultGrid m_shown;
    const OmakaseResultGrid* m_shownRun = nullptr;
    int m_code = -1;
    int m_trade = -1;
    int m_selected = -1;
    bool m_printAll = true; // the print method offered next
    bool m_printAllSims = false;

    QToolBar* m_toolBar = nullptr;
    QListWidget* m_list = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_finance = nullptr; // picTop
    QWidget* m_amounts = nullptr; // picTop2
    QLabel* m_msg[2] = {};
    QLabel* m_gyo[2] = {};
    QComboBox* m_trades = nullptr;
    GridModel* m_model = nullptr;
    GridView* m_grid = nullptr;
    ResultGrid* m_rows = nullptr;
};

} // namespace nv
