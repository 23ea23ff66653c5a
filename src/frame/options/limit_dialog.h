#pragma once

// frmTai11 and frmSon1: the limits of the automatic balance-sheet simulations (one box) and of
// the profit-and-loss simulations (four boxes).  Each box holds a count from 1 to 10 and is put
// right as the user steps, types or leaves it.  OK stores into the options in memory.

#include "frame/options/limit_values.h"

#include <QDialog>
#include <QLineEdit>

#include <vector>

class QLabel;

namespace nv {

// A two-character number box with up and down arrows beside it.
class LimitBox : public QLineEdit {
    Q_OBJECT
public:
    explicit LimitBox(QWidget* parent = nullptr);
    // Puts the box right, stepped by `step`, and returns its value.
    int normalize(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class LimitDialog : public QDialog {
    Q_OBJECT
public:
    LimitDialog(AppOptionsData& options, LimitKind kind, int showMode, QWidget* parent = nullptr);

    const std::vector<LimitBox*>& boxes() const { return m_boxes; }
    QLabel* instructionLabel() const { return m_instruction; }
    // The OK button: stores the boxes' values and closes.
    void confirm();

private:
    AppOptionsData& m_options;
    LimitKind m_kind;
    int m_mode;
    std::vector<LimitBox*> m_boxes;
    QLabel* m_instruction = nullptr;
};

// Opens the dialog modally; OK stores, キャンセル leaves the options as they were.
void ShowLimitDialog(AppOptionsData& options, LimitKind kind, int showMode, QWidget* parent = nullptr);

} // namespace nv
