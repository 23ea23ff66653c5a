#include "frame/keys_follow_the_display.h"

#include "frame/blocked_shortcuts.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include "frame/x11_server.h"
#endif

namespace nv {

namespace {

constexpr const char* KeysFollowInstalled = "nvKeysFollowTheDisplay";

#if QT_CONFIG(xcb)

class KeysFollowTheDisplay final : public QObject {
public:
    explicit KeysFollowTheDisplay(QObject* parent) : QObject(parent) {
        m_poll.setInterval(PollMs);
        connect(&m_poll, &QTimer::timeout, this, &KeysFollowTheDisplay::poll);
        // The program also comes to count no window active when it took a window's focus-out and
        // let the focus-in after it pass (handed on to a modal window that then went).
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](const QWindow* window) {
            if (window == nullptr)
                watch();
        });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Hide && receiver->isWidgetType() &&
            static_cast<QWidget*>(receiver)->isWindow())
            watch();
        return false;
    }

private:
    // The window manager's hand-over comes within moments on a busy machine; Qt waits 0.4 s for
    // one before it counts no window active.
    static constexpr int PollMs = 50;
    static constexpr int Polls = 40;

    // Watched a while: the window manager hands the keys on some time after a window went, and
    // the program learns that it has no active window only after that.
    void watch() {
        if (x11::Connection() == nullptr)
            return;
        m_polls = 0;
        m_poll.start();
    }

    void poll() {
        const QWidget* active = QApplication::activeWindow();
        if ((active != nullptr && active->isVisible()) || ++m_polls > Polls) {
            m_poll.stop();
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window->windowType() == Qt::Popup ||
                window->windowType() == Qt::ToolTip || ShortcutBlockedByModal(window))
                continue;
            const xcb_window_t native = x11::NativeWindow(window);
            if (native != 0 && x11::HoldsInputFocus(native)) {
                // Told as the server tells it, so that Qt makes the window active its own way.
                x11::NoteFocusCameTo(native);
                return;
            }
        }
    }

    QTimer m_poll;
    int m_polls = 0;
};

#endif

} // namespace

void InstallKeysFollowTheDisplay(QApplication& app) {
#if QT_CONFIG(xcb)
    if (app.property(KeysFollowInstalled).toBool())
        return;
    app.setProperty(KeysFollowInstalled, true);
    app.installEventFilter(new KeysFollowTheDisplay(&app));
#else
    (void)app;
#endif
}

} // namespace nv
