#pragma once

// A window shown for a test that drives it by keys: made the active window, with the keyboard on
// one of its controls, as a user finds it when it opens.

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace nv::test {

// Whether `window` became the active window with a control of its own taking the keys.
inline bool TakesTheKeys(QWidget* window, int timeoutMs = 5000) {
    QApplication::setActiveWindow(window);
    return QTest::qWaitFor(
        [window] {
            QWidget* focus = QApplication::focusWidget();
            return QApplication::activeWindow() == window && focus != nullptr && window->isAncestorOf(focus);
        },
        timeoutMs);
}

// Presses `key` where the user's key goes: on the control that has the keys.
inline void PressOnTheFocus(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window, key, modifiers);
}

} // namespace nv::test
