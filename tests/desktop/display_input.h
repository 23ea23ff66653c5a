#pragma once

// Input as the user's display gives it: keys and clicks sent through the X server's XTest extension
// on a client connection of their own, as a keyboard and a mouse would. The server stamps each with
// its own time and delivers it to the window it says has the focus or stands under the pointer, in
// the order it received them, so that what the program does with them is what it does with a
// user's: no event is posted to a widget and no time stamp is made up.

#include <QPoint>
#include <QString>
#include <Qt>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace nv::test {

// One thing the user does, after a pause.
struct DisplayStep {
    enum class Kind { Key, Click, Move, KeyDown, KeyUp };
    Kind kind = Kind::Key;
    int afterMs = 0; // the pause before it, from the step before it (or from the start)
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QPoint global; // a click's or a move's point on the screen
    Qt::MouseButton button = Qt::LeftButton;

    static DisplayStep press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int afterMs = 0);
    static DisplayStep click(QPoint global, int afterMs = 0, Qt::MouseButton button = Qt::LeftButton);
    static DisplayStep moveTo(QPoint global, int afterMs = 0);
    // A key pressed and held (the keyboard repeats it meanwhile, as the server's repeat rate
    // says), and let go again.
    static DisplayStep hold(Qt::Key key, int afterMs = 0);
    static DisplayStep letGo(Qt::Key key, int afterMs = 0);
};

// A keyboard and a mouse on the display named by $DISPLAY (the tests' virtual screen).
class DisplayInput {
public:
    DisplayInput();
    ~DisplayInput();
    DisplayInput(const DisplayInput&) = delete;
    DisplayInput& operator=(const DisplayInput&) = delete;

    // "" when the display takes XTest input, else why not (a test skips or fails with it); after
    // play(), read once finished().
    QString failure() const { return m_failure; }

    // Sends the steps now, from this thread, each after its pause; returns once the server has
    // taken the last one. The program's events are not handled meanwhile: for input given while
    // the program works, use play().
    void send(const std::vector<DisplayStep>& steps);
    // Sends the steps from a thread of its own, so that they reach the server at their moments
    // while this thread goes on handling the program's events. finished() tells when the last
    // one has been taken; the destructor waits for it.
    void play(std::vector<DisplayStep> steps);
    bool finished() const { return m_finished.load(); }
    // When the server had surely taken the last step (it answered the player by then), on the
    // clock the display stamps input with; read once finished() says so.
    std::uint32_t takenAt() const { return m_takenAt.load(); }
    void waitUntilFinished();

private:
    QString m_failure;
    std::thread m_player;
    std::atomic<bool> m_finished{true};
    std::atomic<std::uint32_t> m_takenAt{0};
};

// Sets how soon the display's keyboard repeats a held key and how fast; returns "" or why not.
QString SetKeyRepeat(int delayMs, int intervalMs);

// Sends the steps on a connection of their own to $DISPLAY; returns "" or why it could not.
QString SendThroughTheDisplay(const std::vector<DisplayStep>& steps);

} // namespace nv::test
