#pragma once

// The asset table of the fixed-asset sale and the sale selection: ten assets side by side, each
// with its sale tick, expected price, book value and the gain, price less book value.  What the
// user enters goes straight into the shared fixed-asset record, which outlives the window.

#include <QWidget>

namespace nv {

class GridModel;
class GridView;
class Session;

class KoteiAssetTable : public QWidget {
    Q_OBJECT

public:
    KoteiAssetTable(Session& session, QWidget* parent = nullptr);

    GridView* grid() const { return m_grid; }
    GridModel* gridModel() const { return m_model; }

signals:
    // A tick or an amount changed (the notes follow).
    void inputChanged();

private:
    Session& m_session;
    GridModel* m_model;
    GridView* m_grid;
};

} // namespace nv
