#pragma once

// The pages of the works-choice input: 1 the applied trades in priority order, 2 the grid of up
// to ten uncompleted works (trade and amounts of each) beside the current values.  The works go
// into the simulation's settings and are saved with the data, so an entry marks the data changed.

#include "simulation/models/trade_input.h"
#include "simulation_windows/sim_input_pages.h"

#include <memory>

class QListWidget;
class QModelIndex;

namespace nv {

class GridModel;
class GridView;
class Session;

class KojiSelPages : public SimInputPages {
    Q_OBJECT

public:
    explicit KojiSelPages(Session& session, QWidget* parent = nullptr);

    int page() const override { return m_page; }
    int pageCount() const override { return 2; }
    bool canGoBack() const override { return m_page == 2; }
    bool canGoNext() const override { return m_page == 1; }
    bool canStart() const override { return m_page == 2; }
    QString caption() const override;
    QString explanationFile() const override;
    void goBack() override;
    void goNext() override;

    QListWidget* priorityList() const { return m_list; }
    void moveCurrent(int direction);
    GridView* grid() const { return m_grid; }
    GridModel* gridModel() const { return m_model; }
    // An entry in the works grid (row 0 trade, rows 1..9 amounts; column 1..10 a work).
    bool editCell(int row, int column, const QString& text);

private:
    // Gives the works' trade row the lines the longest trade a work may be given needs at the
    // works' width.
    void fitTradeRow();
    QWidget* buildPriorityPage();
    bool opensOnEntry(const QModelIndex& index) const;
    QWidget* buildWorksPage();

    Session& m_session;
    int m_page = 1;
    bool m_turned = false; // the caption is the window's own until the first page change
    std::unique_ptr<KojiSelWorksSheet> m_sheet;
    QWidget* m_priorityPage = nullptr;
    QListWidget* m_list = nullptr;
    GridModel* m_model = nullptr;
    GridView* m_grid = nullptr;
};

} // namespace nv
