#pragma once

#include "notice/pages/input_checks.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace nv {

// The small box that lists the findings of one input check and asks whether to go on: OK,
// キャンセル (also Esc and the close box) or 確認 for the list's detail window.  It only shows a
// text and reports the button chosen.
class InputCheckBox : public QDialog {
    Q_OBJECT

public:
    explicit InputCheckBox(const QString& message, QWidget* parent = nullptr);

    // The button chosen.  A showing that ends without a choice counts as キャンセル, so that the
    // notice never opens on an answer the user did not give.
    InputCheckDialogs::Choice choice() const { return m_choice; }
    QString message() const { return m_message; }
    QLabel* messageLabel() const { return m_label; }
    QPushButton* button(InputCheckDialogs::Choice choice) const;

    void reject() override;

private:
    void choose(InputCheckDialogs::Choice choice);

    QString m_message;
    QLabel* m_label;
    QPushButton* m_buttons[3];
    InputCheckDialogs::Choice m_choice = InputCheckDialogs::Cancel;
};

} // namespace nv
