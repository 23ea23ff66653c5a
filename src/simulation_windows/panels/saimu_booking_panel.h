#pragma once

// The debt-forgiveness panel: where the forgiven amount is booked, extraordinary gain or
// non-operating income.  The choice is the program's, kept until it is changed here or new data
// resets it, and the full-automatic simulation uses it too.

#include <QWidget>

class QRadioButton;

namespace nv {

class Session;

class SaimuBookingPanel : public QWidget {
    Q_OBJECT

public:
    SaimuBookingPanel(Session& session, QWidget* parent = nullptr);

    QRadioButton* option(int index) const { return index == 1 ? m_nonOperating : m_extraordinary; }

private:
    QRadioButton* m_extraordinary;
    QRadioButton* m_nonOperating;
};

} // namespace nv
