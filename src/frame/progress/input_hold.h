#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace nv {

// While it lives, the user's keys, clicks, wheel turns and close boxes reach only a modal window
// opened since (a message, a progress window): a calculation's data stay as it found them while it
// runs, even before its modal progress window is up.  Events the program sends itself pass.
class InputHold final : public QObject {
public:
    InputHold();
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    // The modal window that was active when the hold began: the run's own window stands under it
    // and stays held.
    QPointer<QWidget> m_modalBefore;
};

} // namespace nv
