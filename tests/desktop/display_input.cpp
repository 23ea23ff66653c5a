/*
 * Feeds made-up mouse and key input to the X server through its XTest extension, so that it
 * reaches the program by way of the display rather than as events posted inside Qt. The
 * `DisplayStep` makers describe single actions, and `sendOn` turns a list of them into XTest
 * requests, pausing before each. `DisplayInput` runs such a list on the caller's thread (`send`)
 * or on a thread of its own (`play`), waiting for an earlier run first. Errors travel as text,
 * where an empty string means success, and `DisplayInput` keeps the first one and sends nothing
 * after it.
 */
#include "desktop/display_input.h"

#include "frame/progress/input_hold.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>

namespace nv::test {

namespace {

// The key a Qt key stands for on a PC keyboard; 0 when the table has none.
KeySym keySymOf(Qt::Key key) {
    // Digits, letters and function keys run consecutively in both Qt and X, so the offset carries
    // over: Key_3 gives XK_0 + 3, which is XK_3.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    // Gives the lower-case symbol; a capital comes only from ShiftModifier in the step.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return XK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Backtab:
        return XK_Tab; // with Shift, as the keyboard gives it
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Delete:
        return XK_Delete;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    case Qt::Key_PageUp:
        return XK_Prior;
    case Qt::Key_PageDown:
        return XK_Next;
    case Qt::Key_Minus:
        return XK_minus;
    case Qt::Key_Period:
        return XK_period;
    case Qt::Key_Comma:
        return XK_comma;
    // Shift is not added for this symbol or for Less: where the layout has them on a shifted
    // level, the step must carry ShiftModifier itself.
    case Qt::Key_Greater:
        return XK_greater;
    case Qt::Key_Less:
        return XK_less;
    default:
        return 0;
    }
}

// The modifier keys to hold around `key`, in the order they go down. Modifiers other than Control,
// Alt and Shift add nothing.
std::vector<KeySym> modifierSyms(Qt::KeyboardModifiers modifiers, Qt::Key key) {
    std::vector<KeySym> syms;
    if (modifiers.testFlag(Qt::ControlModifier))
        syms.push_back(XK_Control_L);
    if (modifiers.testFlag(Qt::AltModifier))
        syms.push_back(XK_Alt_L);
    // Backtab was mapped to plain Tab, so Shift is added even when the step does not name it.
    if (modifiers.testFlag(Qt::ShiftModifier) || key == Qt::Key_Backtab)
        syms.push_back(XK_Shift_L);
    return syms;
}

void pause(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Each step after its pause; the server has taken each one before the next pause starts, so
// that the pauses are the gaps the server sees.
QString sendOn(Display* display, const std::vector<DisplayStep>& steps) {
    // A key the display lacks ends the run at once: the steps before it have already taken effect,
    // and those after it are not sent.
    for (const DisplayStep& step : steps) {
        pause(step.afterMs);
        switch (step.kind) {
        case DisplayStep::Kind::Move:
        case DisplayStep::Kind::Click: {
            // XTest presses a button wherever the pointer is, so a click moves there first. Screen
            // -1 means the one the pointer is on.
            XTestFakeMotionEvent(display, -1, step.global.x(), step.global.y(), CurrentTime);
            if (step.kind == DisplayStep::Kind::Click) {
                // X numbers the buttons 1 left, 2 middle, 3 right; any other Qt button is sent as
                // left.
                const unsigned button = step.button == Qt::RightButton    ? 3U
                                        : step.button == Qt::MiddleButton ? 2U
                                                                          : 1U;
                XTestFakeButtonEvent(display, button, True, CurrentTime);
                XTestFakeButtonEvent(display, button, False, CurrentTime);
            }
            break;
        }
        case DisplayStep::Kind::KeyDown:
        case DisplayStep::Kind::KeyUp: {
            const KeySym sym = keySymOf(step.key);
            const KeyCode code = sym == 0 ? 0 : XKeysymToKeycode(display, sym);
            if (code == 0)
                return QStringLiteral("the display has no key for Qt key 0x%1").arg(int(step.key), 0, 16);
            // Only this one edge is sent, without the step's modifiers, so the server regards the
            // key as held until a matching KeyUp arrives.
            XTestFakeKeyEvent(display, code, step.kind == DisplayStep::Kind::KeyDown ? True : False,
                              CurrentTime);
            break;
        }
        case DisplayStep::Kind::Key: {
            const KeySym sym = keySymOf(step.key);
            const KeyCode code = sym == 0 ? 0 : XKeysymToKeycode(display, sym);
            if (code == 0)
                return QStringLiteral("the display has no key for Qt key 0x%1").arg(int(step.key), 0, 16);
            const std::vector<KeySym> held = modifierSyms(step.modifiers, step.key);
            // Ctrl+Shift+A goes out as Control down, Shift down, A down, A up, Shift up, Control
            // up.
            for (KeySym m : held)
                XTestFakeKeyEvent(display, XKeysymToKeycode(display, m), True, CurrentTime);
            XTestFakeKeyEvent(display, code, True, CurrentTime);
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            for (auto m = held.rbegin(); m != held.rend(); ++m)
                XTestFakeKeyEvent(display, XKeysymToKeycode(display, *m), False, CurrentTime);
            break;
        }
        }
        // Xlib buffers requests; without this round trip several steps could reach the server in
        // one burst, after their pauses had passed.
        XSync(display, False);
    }
    return {};
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

QString openDisplay(DisplayConnection& connection) {
    connection.reset(XOpenDisplay(nullptr));
    if (!connection)
        return QStringLiteral("no X display to send input to ($DISPLAY: %1)")
            .arg(QString::fromLocal8Bit(std::getenv("DISPLAY")));
    int event = 0, error = 0, major = 0, minor = 0;
    // The call demands the four out values, but only its result matters here.
    if (!XTestQueryExtension(connection.get(), &event, &error, &major, &minor))
        return QStringLiteral("the X server has no XTest extension");
    return {};
}

} // namespace

DisplayStep DisplayStep::press(Qt::Key key, Qt::KeyboardModifiers modifiers, int afterMs) {
    DisplayStep step;
    step.kind = Kind::Key;
    step.key = key;
    step.modifiers = modifiers;
    step.afterMs = afterMs;
    return step;
}

DisplayStep DisplayStep::click(QPoint global, int afterMs, Qt::MouseButton button) {
    DisplayStep step;
    step.kind = Kind::Click;
    step.global = global;
    step.afterMs = afterMs;
    step.button = button;
    return step;
}

DisplayStep DisplayStep::moveTo(QPoint global, int afterMs) {
    DisplayStep step;
    step.kind = Kind::Move;
    step.global = global;
    step.afterMs = afterMs;
    return step;
}

DisplayStep DisplayStep::hold(Qt::Key key, int afterMs) {
    DisplayStep step;
    step.kind = Kind::KeyDown;
    step.key = key;
    step.afterMs = afterMs;
    return step;
}

DisplayStep DisplayStep::letGo(Qt::Key key, int afterMs) {
    DisplayStep step;
    step.kind = Kind::KeyUp;
    step.key = key;
    step.afterMs = afterMs;
    return step;
}

// Each call has its own connection, closed on return; `sendOn` has synchronised after every step
// by then, so no request is left in the buffer.
QString SendThroughTheDisplay(const std::vector<DisplayStep>& steps) {
    DisplayConnection connection;
    if (QString why = openDisplay(connection); !why.isEmpty())
        return why;
    return sendOn(connection.get(), steps);
}

// Both times are in milliseconds. The rate belongs to the server's core keyboard, not to this
// connection, so it still applies after the connection closes.
QString SetKeyRepeat(int delayMs, int intervalMs) {
    DisplayConnection connection;
    if (QString why = openDisplay(connection); !why.isEmpty())
        return why;
    if (XkbSetAutoRepeatRate(connection.get(), XkbUseCoreKbd, unsigned(delayMs), unsigned(intervalMs)) == 0)
        return QStringLiteral("the display keeps its repeat rate");
    XSync(connection.get(), False);
    return {};
}

// Opens a connection only to learn whether input can be sent, and closes it again.
DisplayInput::DisplayInput() {
    DisplayConnection connection;
    m_failure = openDisplay(connection);
}

// The player thread uses this object, and destroying a std::thread that is still joinable would
// terminate the process.
DisplayInput::~DisplayInput() {
    waitUntilFinished();
}

void DisplayInput::send(const std::vector<DisplayStep>& steps) {
    waitUntilFinished();
    if (m_failure.isEmpty())
        m_failure = SendThroughTheDisplay(steps);
    m_takenAt = InputStampNow();
}

// Returns while the steps are still being played, so the caller's thread can go on handling
// events.
void DisplayInput::play(std::vector<DisplayStep> steps) {
    waitUntilFinished();
    if (!m_failure.isEmpty())
        return;
    // Cleared before the thread starts; done afterwards, it could overwrite the true set by a
    // player that finished quickly.
    m_finished = false;
    // The connection is opened on the player's own thread: Xlib connections are not shared
    // between threads here.
    m_player = std::thread([this, steps = std::move(steps)] {
        m_failure = SendThroughTheDisplay(steps);
        m_takenAt = InputStampNow();
        m_finished = true; // after the failure, which the test reads once finished() says so
    });
}

// Blocks for as long as the remaining steps and their pauses take. It may be called repeatedly:
// with no thread started, or one already joined, there is nothing to join.
void DisplayInput::waitUntilFinished() {
    if (m_player.joinable())
        m_player.join();
    m_finished = true;
}

} // namespace nv::test
