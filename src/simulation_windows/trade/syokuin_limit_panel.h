#pragma once

// The employee-count input: the company's three counts ("職員の情報") and, under the construction
// employees, the lowest and highest count to try.  A limit is stored when its box is left (or the
// start commits it); it never goes below the technical staff, whom the construction employees
// include, nor above 999,999.  The keypad's plus and minus move the limit of the box by one.

#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;

namespace nv {

class Session;

class SyokuinLimitPanel : public QWidget {
    Q_OBJECT

public:
    SyokuinLimitPanel(Session& session, QWidget* parent = nullptr);

    // Box 0 the lower limit, 1 the upper.
    QLineEdit* limitBox(int index) const { return m_box[index == 1 ? 1 : 0]; }
    std::int32_t technicalStaff() const { return m_technical; }

    // UPDateSimInf: the limit of box `index` moved by `change`, kept in range and shown.
    void UPDateSimInf(int index, std::int32_t change);

public slots:
    // Stores what the boxes hold (the start asks before it checks the limits).
    void commitInput();
    // Shows the stored limits (after the automatic limits).
    void refreshInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void storeBox(int index);
    std::int32_t limitOf(int index) const;
    void setLimit(int index, std::int32_t limit);

    Session& m_session;
    std::int32_t m_technical = 0;
    QLineEdit* m_box[2] = {nullptr, nullptr};
};

} // namespace nv
