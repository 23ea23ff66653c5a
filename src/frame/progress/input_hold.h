#pragma once

#include <QObject>

#include <cstdint>

namespace nv {

// One hold from the user's command to the first window after the run, whatever comes (a question,
// the result, a message, nothing).  While it lives, the user's keys, shortcuts, clicks, wheel
// turns and close boxes reach only a modal window opened since (a message, a progress window),
// and only once that window is on the screen before the user: a calculation's data stay as it
// found them while it runs.  Events the program sends itself pass.
//
// It does not end with the run: it lets go once the program next waits for the user and every
// window the run brought up has come before the user (the window manager handed it the keys).
// What the user gave before a window came before the user never acts in it, however late the
// display delivers it: a key given in a run's first moment never answers the question after the
// run, nor walks the result window's cases.  An event's own time stamp says when it was given.
class InputHold final {
public:
    InputHold();
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;
};

// The moment now on the clock the display stamps the user's input with (milliseconds of the
// system's monotonic clock, as X11 and Wayland stamp them, wrapping at 32 bits).
std::uint32_t InputStampNow();

} // namespace nv
