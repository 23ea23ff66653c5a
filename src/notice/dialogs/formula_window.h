#pragma once

#include <QDialog>

class QLabel;

namespace nv {

// The small window that explains the formula of one management indicator.
class FormulaWindow : public QDialog {
    Q_OBJECT

public:
    explicit FormulaWindow(QWidget* parent = nullptr);

    // The formula text, word-wrapped.
    void setFormula(const QString& formula);
    QString formula() const;

private:
    QLabel* m_formula;
};

} // namespace nv
