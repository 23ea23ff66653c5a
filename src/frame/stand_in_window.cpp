#include "frame/stand_in_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace nv {

namespace {

// Lives as a child of the window that stands in.  The main window is hidden only once the window
// has the focus, so that the window manager never has to hand the focus on from a main window that
// is going; it comes back a moment after the window has gone, through the event loop, so that it is
// never shown while it is being destroyed (a window deleted with its owner).
class StandIn final : public QObject {
public:
    StandIn(QWidget* window, QWidget* mainWindow) : QObject(window), m_main(mainWindow) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* main = m_main.data();
        if (main == nullptr || watched != parent())
            return false;
        if (event->type() == QEvent::WindowActivate && main->isVisible()) {
            m_hidden = true;
            main->hide();
        } else if (event->type() == QEvent::Hide && m_hidden) {
            // Once the window has gone (closed, or hidden for good): the main window comes back
            // after the window manager has let go of it, to be mapped and focused afresh.
            m_hidden = false;
            QTimer::singleShot(0, main, [main] {
                main->show();
                main->raise();
                main->activateWindow();
            });
        }
        return false;
    }

    const QWidget* mainWindow() const { return m_main.data(); }

private:
    QPointer<QWidget> m_main;
    bool m_hidden = false;
};

} // namespace

QWidget* WindowStandingInFor(const QWidget* mainWindow) {
    if (mainWindow == nullptr)
        return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (const QObject* child : window->children()) {
            const auto* standIn = dynamic_cast<const StandIn*>(child);
            if (standIn != nullptr && standIn->mainWindow() == mainWindow->window())
                return window;
        }
    }
    return nullptr;
}

void ShowInPlaceOfMainWindow(QWidget* window, QWidget* mainWindow) {
    if (window == nullptr)
        return;
    // With the main window hidden, the closing window is the last one shown: that must not end
    // the program.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    if (mainWindow != nullptr)
        new StandIn(window, mainWindow->window());
    // It takes the whole screen: the main window is hidden behind it, and a smaller window would
    // leave the rest of the screen empty.
    window->showMaximized();
}

} // namespace nv
