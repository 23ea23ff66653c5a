#pragma once

#include <QDate>
#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;

namespace nv {

// "アップデートの確認": how often the program offers to look for a newer version.  OK writes the
// choice (UpdateCheck, UpdateInterval and the next due date); Cancel writes nothing.
class UpdateIntervalDialog : public QDialog {
    Q_OBJECT
public:
    // `today` gives the date from which a new interval counts (the system date by default).
    explicit UpdateIntervalDialog(QWidget* parent = nullptr, std::function<QDate()> today = {});

    // The lead text above the list.
    void setDiscliption(const QString& text);
    // True unless the window was closed with OK.
    bool cancelFlag() const { return m_cancelFlag; }

    QComboBox* intervalList() const { return m_list; }

private:
    void acceptChoice();

    std::function<QDate()> m_today;
    QLabel* m_lead = nullptr;
    QComboBox* m_list = nullptr;
    bool m_cancelFlag = true;
};

} // namespace nv
