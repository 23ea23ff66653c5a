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

    // Whether the display stamped input `givenAt` after the click or key that began the hold now
    // held.  A window manager that holds a click back a moment (to raise or focus the window
    // first) lets the keys given just after it overtake it: they act before the command does,
    // and what they typed is to be taken back when the run starts.  False with no hold, for a
    // command the program gave itself, and for a stamp of 0.
    static bool givenAfterTheCommand(std::uint32_t givenAt);
};

// The moment the display stamped the last key or click it gave the program (0 before any, or when
// it came from a stand-in for the user).  The first call starts the watch.
std::uint32_t LastInputGivenAt();

// The moment now on the clock the display stamps the user's input with (milliseconds of the
// system's monotonic clock, as X11 and Wayland stamp them, wrapping at 32 bits).
std::uint32_t InputStampNow();

} // namespace nv
