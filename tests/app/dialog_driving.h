#pragma once

// Working dialogs as the user does on the composed program under the offscreen platform: keys go
// where the keyboard is, and a window is brought to the front with the keyboard before it is
// typed into (the offscreen platform hands the activation back to the main window when a menu
// closes).  Header only.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace nv::test {

inline constexpr int DialogWaitMs = 5000;

// The widget a key typed now reaches in `window`: its focus, else the window.
inline QWidget* KeyTarget(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == &window || window.isAncestorOf(focus)) ? focus : &window;
}

// Waits until `window` is the active window, asking for it while it is not.
inline bool BringToFront(QWidget& window) {
    return QTest::qWaitFor(
        [&window] {
            if (QApplication::activeWindow() != &window)
                window.activateWindow();
            return QApplication::activeWindow() == &window;
        },
        DialogWaitMs);
}

// Runs `drive` on the first modal dialog of type T once it is shown and in front, inside its modal
// loop.
template <class T> class WhenShown {
public:
    explicit WhenShown(std::function<void(T&)> drive) : m_drive(std::move(drive)) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            m_timer.stop();
            m_seen = true;
            EXPECT_TRUE(BringToFront(*dialog));
            m_drive(*dialog);
        });
        m_timer.start();
    }
    bool seen() const { return m_seen; }

private:
    std::function<void(T&)> m_drive;
    QTimer m_timer;
    bool m_seen = false;
};

} // namespace nv::test
