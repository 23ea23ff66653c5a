#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <cstdint>

class QWidget;

namespace nv {

// While it lives, the user's keys, clicks, wheel turns and close boxes reach only a modal window
// opened since (a message, a progress window): a calculation's data stay as it found them while it
// runs, even before its modal progress window is up.  Events the program sends itself pass.
//
// What the user gave while held is dropped, wherever it arrives: a key typed before a window
// opened never acts in that window, however late the display delivers it (a question after the
// run, the result window after it).  An event's own time stamp says when it was given.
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
    // The windows shown since the hold began, each with the moment it was last shown, on the
    // clock of the events' stamps.
    QHash<const QWidget*, std::uint32_t> m_shownAt;
};

// The moment now on the clock the display stamps the user's input with (milliseconds of the
// system's monotonic clock, as X11 and Wayland stamp them, wrapping at 32 bits).
std::uint32_t InputStampNow();

} // namespace nv
