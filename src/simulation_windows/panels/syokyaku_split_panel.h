#pragma once

// The depreciation panel: how much of each of the four cost items is depreciation, against the
// items' whole amounts and the period's depreciation, with the tax depreciation limit.  The limit
// grid below it follows the shares.

#include <QWidget>

namespace nv {

class GridModel;
class GridView;
class Session;

class SyokyakuSplitPanel : public QWidget {
    Q_OBJECT

public:
    SyokyakuSplitPanel(Session& session, QWidget* parent = nullptr);

    GridView* grid() const { return m_grid; }
    GridModel* gridModel() const { return m_model; }

signals:
    // A share changed, and with it that row's limits.
    void inputChanged();

private:
    Session& m_session;
    GridModel* m_model;
    GridView* m_grid;
};

} // namespace nv
