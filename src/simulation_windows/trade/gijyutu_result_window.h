#pragma once

// The technical-staff simulation's result window: the chosen trades' Z and value after and before
// the reassignment above, every roster line's pair of trade numbers after and before below.  While
// it is open the roster carries the new pairs as a preview of the Session, so the result notice
// shows the state after the change; "適用" keeps them with a log entry, any other close puts the
// data back exactly as it was.

#include "frame/main/child_capabilities.h"
#include "simulation/models/gijyutu_pages.h"

#include "frame/results/what_if_result_window.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QSplitter;
class QToolBar;

namespace nv {

class GijyutuWindows;
class GridModel;
class GridView;
class Session;
struct SessionSnapshot;

// The texts the progress label shows while the window fills its grids, in order: the trades, then
// the roster's `rows` lines by tenths.
QStringList GijyutuFillProgressTexts(int rows);

class GijyutuResultWindow : public WhatIfResultWindow,
                            public ClipboardCommands,
                            public OptimumSelector,
                            public PreviewCommand,
                            public PrintAvailability,
                            public StatusTexts {
    Q_OBJECT

public:
    // `search` the search of the input window; the combination chosen (GijyutuSimSelNo) and its
    // reassignment are in the simulation state.
    GijyutuResultWindow(Session& session, GijyutuWindows& windows, GijyutuSearchResult search,
                        QWidget* parent = nullptr);
    ~GijyutuResultWindow() override;

    // Fills the grids and puts the new pairs into the roster (the load's timer step).
    void fill();
    // Every text the progress label showed during the last fill, in order.
    const QStringList& progressShown() const { return m_progressShown; }

    GridModel* zModel() const { return m_zModel; }       // faZ
    GridModel* codeModel() const { return m_codeModel; } // faCode
    GridView* zGrid() const { return m_zGrid; }
    GridView* codeGrid() const { return m_codeGrid; }
    QSplitter* splitter() const { return m_split; }
    QToolBar* toolBar() const { return m_toolBar; }

    // OptimumSelector: the question, the log entry, the new pairs kept; true when applied.
    bool Sel_Optimum() override;
    // ClipboardCommands: the grid that has the focus (the roster's when neither has).
    void fncCopyDat() override;
    // PreviewCommand: the report of the reassignment, through the report service (which prints it
    // from its preview).
    void preview() override;
    // The report commands need the report service of the composition root.
    bool canPrint() const override;
    std::array<QString, 2> statusTexts() const override;

signals:
    void capabilitiesChanged();

protected:
    void resultClosed(bool backToSettings) override;

private:
    // Writes the progress label and paints it at once.
    void showProgress(const QString& text);

    GijyutuWindows& m_windows;
    GijyutuSearchResult m_search;
    GijyutuBefore m_before;
    WorkingData m_roster; // the pairs before the change, for the column "変更前"

    QToolBar* m_toolBar = nullptr;
    QLabel* m_msg = nullptr;
    QSplitter* m_split = nullptr;
    GridModel* m_zModel = nullptr;
    GridModel* m_codeModel = nullptr;
    GridView* m_zGrid = nullptr;
    GridView* m_codeGrid = nullptr;
    QStringList m_progressShown;
    // The roster's lines as the fill wrote them: page, line, name, the pairs after and before.
    std::vector<QStringList> m_codeRows;
    bool m_closed = false;
};

} // namespace nv
