#pragma once

#include <QDialog>

class QTableWidget;

namespace nv {

// The fixed card of how Y is built: the twelve indicators with their group and formula, then the
// group formulas, A and Y.  It shows no company figures.
class YFormulaWindow : public QDialog {
    Q_OBJECT

public:
    explicit YFormulaWindow(QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }

private:
    QTableWidget* m_grid;
};

// Shows the card modally over `owner`.
void ShowYFormulaCard(QWidget* owner);

} // namespace nv
