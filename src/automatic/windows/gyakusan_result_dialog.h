#pragma once

// The reverse calculation's result: the chosen trade, the target P, the P reached, whether the
// target was reached, and every figure the run changed, before and after.  "現在のデータを更新する
// (&A)" keeps the changed data (after a question); "閉じる(&C)" and the close box return to the
// data as it was; "履歴ファイルを確認する(&R)" shows the run's log.

#include "automatic/core/gyakusan_changes.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;

namespace nv {

class GridModel;
class GridView;
class GyakusanRun;
class Session;

class GyakusanResultDialog : public QDialog {
    Q_OBJECT

public:
    explicit GyakusanResultDialog(QWidget* parent = nullptr);
    ~GyakusanResultDialog() override;

    // Set in this order by the run: the trade slot, the figures saved by the run against the
    // data as it is now (the change grid), the target, the P reached, the trade's label and,
    // when the target was missed, NoFind.
    void setGyosyuNum(int slot) { m_slot = slot; }
    void setChanges(const GyakusanRun& run, const Session& session);
    // The change grid's rows as they are given.
    void setChangeRows(std::vector<GyakusanChangeRow> rows);
    GridView* changeView() const { return m_grid; }
    void setTargetP(int p);
    void setFindP(int p);
    void setGyosyuName(const QString& name);
    void setNoFind(bool noFind);

    bool NoFind() const { return m_noFind; }
    bool DataSet() const { return m_dataSet; }

    // The buttons.
    void applyClicked();
    void closeClicked();
    void showHistory();

    QLabel* headline() const { return m_top; }
    QLabel* findPLabel() const { return m_findP; }
    GridModel* changeGrid() const { return m_model; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void fillGrid();
    // The change grid's height: whole rows within 2,760 twips.
    void fitGridHeight();

    int m_slot = 0;
    bool m_noFind = false;
    bool m_dataSet = false;
    bool m_shownOnce = false;
    QLabel* m_top = nullptr;
    QLabel* m_trade = nullptr;
    QLabel* m_target = nullptr;
    QLabel* m_findP = nullptr;
    GridModel* m_model = nullptr;
    GridView* m_grid = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_close = nullptr;
    std::vector<GyakusanChangeRow> m_rows;
};

} // namespace nv
