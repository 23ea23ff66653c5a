#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

namespace nv {

struct ReviewModel;

// The scores of the open company at a glance: the company, then one row per applied trade with
// its X1, X2, Y, Z, W and P.
class ScoreOverview : public QWidget {
    Q_OBJECT

public:
    explicit ScoreOverview(QWidget* parent = nullptr);

    // Shows the scores of `model` (which the caller has recalculated).
    void showScores(const ReviewModel& model);

    QTableWidget* table() const { return m_table; }
    QString companyText() const;

private:
    QLabel* m_company;
    QTableWidget* m_table;
};

} // namespace nv
