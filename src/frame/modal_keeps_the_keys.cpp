/*
 * An event filter on the whole application notices when a window is activated while a visible
 * modal window blocks it, and starts a timer that activates the modal window instead. The filter
 * only watches and swallows nothing, so the covered window still gets its activation event. Each
 * such activation starts its own timer, which stops and deletes itself.
 */
#include "frame/modal_keeps_the_keys.h"

#include "frame/blocked_shortcuts.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace nv {

namespace {

constexpr const char* InstalledProperty = "nvModalKeepsTheKeys";

class ModalKeepsTheKeys final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        // The filter sees events for objects of every sort, so the widget check is what makes the
        // cast below valid.
        if (event->type() != QEvent::WindowActivate || !receiver->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(receiver);
        QWidget* modal = QApplication::activeModalWidget();
        if (window->isWindow() && modal != nullptr && modal != window && modal->isVisible() &&
            ShortcutBlockedByModal(window))
            handOn(modal);
        return false;
    }

private:
    // Activates the modal window once it is on the screen (the window manager takes an activation
    // of a window it has not yet mapped as nothing), trying a bounded while.
    void handOn(QWidget* modal) {
        constexpr int TryEveryMs = 20;
        constexpr int Tries = 100;
        auto* timer = new QTimer(this);
        timer->setInterval(TryEveryMs);
        const auto tries = std::make_shared<int>(0);
        // The QPointer turns null if the modal window is destroyed between ticks. The count comes
        // last in the condition, so it rises only while the window still waits: 100 tries at 20
        // ms, about two seconds.
        QObject::connect(timer, &QTimer::timeout, this, [timer, tries, watched = QPointer<QWidget>(modal)] {
            QWidget* window = watched.data();
            if (window == nullptr || !window->isVisible() || window->isActiveWindow() ||
                QApplication::activeModalWidget() != window || ++*tries > Tries) {
                timer->stop();
                timer->deleteLater();
                return;
            }
            if (window->windowHandle() != nullptr && window->windowHandle()->isExposed())
                window->activateWindow();
        });
        timer->start();
    }
};

} // namespace

void InstallModalKeepsTheKeys(QApplication& app) {
    // The property makes a second call do nothing, so one filter serves the application, which
    // owns it.
    if (app.property(InstalledProperty).toBool())
        return;
    app.setProperty(InstalledProperty, true);
    app.installEventFilter(new ModalKeepsTheKeys(&app));
}

} // namespace nv
