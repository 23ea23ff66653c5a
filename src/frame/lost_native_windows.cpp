#include "frame/lost_native_windows.h"

#include "frame/x11_server.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QWidget>

namespace nv {

namespace {

constexpr const char* InstalledProperty = "nvLostNativeWindowClose";

#if QT_CONFIG(xcb)

class LostNativeWindowClose final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != QByteArrayLiteral("xcb_generic_event_t") || message == nullptr)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client rather than by the server.
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        // The program's own destroys come after the widget has let go of its window (deleted,
        // or its native window forgotten), so a shown widget that still holds the window lost it
        // to somebody else.
        const auto id = static_cast<WId>(destroyed->window);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->internalWinId() != id || !widget->isVisible())
                continue;
            // Closed from the event loop, not from inside the platform's event handling; a
            // widget deleted meanwhile takes the call with it.
            QMetaObject::invokeMethod(widget, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }
};

#endif

} // namespace

void InstallLostNativeWindowClose(QApplication& app) {
    if (app.property(InstalledProperty).toBool())
        return;
    app.setProperty(InstalledProperty, true);
#if QT_CONFIG(xcb)
    // Lives as long as the application: the filter is asked until the application ends.
    static LostNativeWindowClose filter;
    app.installNativeEventFilter(&filter);
#endif
}

} // namespace nv
