#pragma once

// frmRankInput: the bidding-rank tables edited one trade at a time.  The window binds a
// RankEditor to a trade list, a table view and the buttons; the main window reaches its clipboard
// and row members while it is open.

#include "frame/grid/grid_view.h"
#include "frame/rank/rank_editor.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QPoint>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;

namespace nv {

// The grid as a table model: column 0 of the view is the grid's column 1.
class RankGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RankGridModel(RankGrid& grid, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_grid.rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : RankGrid::ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // After the grid changed behind the model: the cells, or (when rows came or went) the shape.
    void cellsChanged();
    void reset();

private:
    RankGrid& m_grid;
};

class RankEditorWindow : public QDialog {
    Q_OBJECT
public:
    RankEditorWindow(RankTables& tables, AppOptionsData& options, QWidget* parent = nullptr);

    RankEditor& editor() { return m_editor; }
    QComboBox* tradeList() const { return m_trades; }
    GridView* gridView() const { return m_view; }
    QCheckBox* rankViewBox() const { return m_rankView; }

    // The main window's tools that this window switches ("IDM_PPASTE", "IDM_DELROW", ...).
    std::function<void(const QString& tool, bool enabled)> enableTool;

    // Members the main window calls while the window is open.
    int fncCopyDat();
    int fncCut();
    int fncDelete();
    int fncPaste();
    void AddRow();
    void InsertRow();
    void DeleteRow();

    void confirm();         // OK
    void reject() override; // キャンセル, Esc and the close box
    void loadFile();        // データ読込
    void saveFile();        // データ登録

signals:
    // A right click asks the main window for its pop-up menu "IDM_POPUP1".
    void popupRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<RankGridBlock> selectedBlock() const;
    int activeRow() const;
    int activeColumn() const;
    bool gridActive() const;
    // A cell's editor has the focus.
    bool editing() const;
    void tradeChosen(int index);
    void refreshCaption();
    void fitGrid();
    void afterRowCommand(bool changed);
    void setTool(const char* tool, bool enabled);
    // The grid's pop-up asked for at a point of its viewport (a right click, the menu key).
    void requestPopup(const QPoint& pos);
    void openPopup(int row, int column, const QPoint& globalPos);

    RankEditor m_editor;
    RankGridModel* m_model = nullptr;
    QComboBox* m_trades = nullptr;
    GridView* m_view = nullptr;
    QCheckBox* m_rankView = nullptr;
    bool m_finished = false;
};

// Opens the editor modally.
void ShowRankEditor(RankTables& tables, AppOptionsData& options, QWidget* parent = nullptr);

} // namespace nv
