#include "frame/window_manager_frame.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <QtGui/qguiapplication_platform.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace nv {

#if QT_CONFIG(xcb)

namespace {

// A reply of the X server, freed with it.
template <typename Reply> using ServerReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ServerReply<Reply> held(Reply* reply) {
    return ServerReply<Reply>(reply, &std::free);
}

constexpr xcb_atom_t NoAtom = XCB_ATOM_NONE;
constexpr xcb_atom_t Cardinal = XCB_ATOM_CARDINAL;

// The X connection of the application, when it runs on X.
xcb_connection_t* connection() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The atom of the property in which the window manager announces a window's frame.
xcb_atom_t frameExtentsAtom(xcb_connection_t* c) {
    static xcb_connection_t* known = nullptr;
    static xcb_atom_t atom = NoAtom;
    if (known != c) {
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        const auto reply =
            held(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr));
        atom = reply != nullptr ? reply->atom : NoAtom;
        known = c;
    }
    return atom;
}

xcb_window_t nativeWindow(const QWidget* window) {
    return window != nullptr && window->isWindow() ? static_cast<xcb_window_t>(window->internalWinId()) : 0;
}

// Native pixels to the window's own.
int fromNative(int pixels, const QWidget* window) {
    return static_cast<int>(std::lround(pixels / window->devicePixelRatioF()));
}

// Learns from the X server's notes when a watched window has been framed and mapped.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit FrameWatch(QObject* parent) : QObject(parent) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    void watch(QWidget* window, std::function<void()> framed) {
        const xcb_window_t id = nativeWindow(window);
        m_waiting.insert(id, Waiting{window, std::move(framed)});
        // It may be framed already (the window manager is quicker than the event queue).
        checkLater(id);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (m_waiting.isEmpty() || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t id = 0;
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            id = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
            break;
        case XCB_CONFIGURE_NOTIFY:
            id = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
            break;
        case XCB_REPARENT_NOTIFY:
            id = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
            break;
        case XCB_PROPERTY_NOTIFY:
            id = reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
            break;
        case XCB_EXPOSE:
            id = reinterpret_cast<const xcb_expose_event_t*>(event)->window;
            break;
        default:
            return false;
        }
        if (m_waiting.contains(id))
            checkLater(id);
        return false;
    }

private:
    struct Waiting {
        QPointer<QWidget> window;
        std::function<void()> framed;
        int looks = 0;            // the second looks taken so far
        bool lookPending = false; // one is due
    };

    // A window manager that maps the frame after the client sends the client no note when it is
    // done: a shown window not framed yet is looked at again a few times a second for a while.
    static constexpr int LookInterval = 50;
    static constexpr int MostLooks = 200;

    // After Qt has taken the note in too, so that the window's own geometry is as new as it can be.
    void checkLater(xcb_window_t id) {
        QMetaObject::invokeMethod(
            this, [this, id] { check(id); }, Qt::QueuedConnection);
    }

    void check(xcb_window_t id) {
        const auto it = m_waiting.find(id);
        if (it == m_waiting.end())
            return;
        QWidget* window = it->window;
        if (window == nullptr || nativeWindow(window) != id) {
            m_waiting.erase(it);
            return;
        }
        if (!WindowManagerFrame(window) || !ClientPositionOnScreen(window)) {
            // The notes of the server do not count: a large window gets many while it is mapped.
            if (window->isVisible() && !it->lookPending && it->looks < MostLooks) {
                it->lookPending = true;
                QTimer::singleShot(LookInterval, this, [this, id] {
                    const auto waiting = m_waiting.find(id);
                    if (waiting == m_waiting.end())
                        return;
                    waiting->lookPending = false;
                    ++waiting->looks;
                    check(id);
                });
            }
            return;
        }
        const std::function<void()> framed = std::move(it->framed);
        m_waiting.erase(it);
        framed();
    }

    QHash<xcb_window_t, Waiting> m_waiting;
};

FrameWatch* frameWatch() {
    static QPointer<FrameWatch> watch;
    if (watch == nullptr && QCoreApplication::instance() != nullptr)
        watch = new FrameWatch(QCoreApplication::instance());
    return watch;
}

} // namespace

std::optional<QMargins> WindowManagerFrame(const QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeWindow(window);
    if (c == nullptr || id == 0)
        return std::nullopt;
    const xcb_atom_t atom = frameExtentsAtom(c);
    if (atom == NoAtom)
        return std::nullopt;
    const auto reply =
        held(xcb_get_property_reply(c, xcb_get_property(c, 0, id, atom, Cardinal, 0, 4), nullptr));
    if (reply == nullptr || reply->type != Cardinal || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* sides = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return QMargins(
        fromNative(static_cast<int>(sides[0]), window), fromNative(static_cast<int>(sides[2]), window),
        fromNative(static_cast<int>(sides[1]), window), fromNative(static_cast<int>(sides[3]), window));
}

std::optional<QRect> ClientGeometryOnScreen(const QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeWindow(window);
    if (c == nullptr || id == 0)
        return std::nullopt;
    const auto attributes =
        held(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    if (attributes == nullptr || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    const auto geometry = held(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (geometry == nullptr)
        return std::nullopt;
    const auto onRoot = held(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, geometry->root, 0, 0), nullptr));
    if (onRoot == nullptr)
        return std::nullopt;
    return QRect(fromNative(onRoot->dst_x, window), fromNative(onRoot->dst_y, window),
                 fromNative(geometry->width, window), fromNative(geometry->height, window));
}

std::optional<QPoint> ClientPositionOnScreen(const QWidget* window) {
    const std::optional<QRect> client = ClientGeometryOnScreen(window);
    return client ? std::optional<QPoint>(client->topLeft()) : std::nullopt;
}

bool WhenFramedByWindowManager(QWidget* window, std::function<void()> framed) {
    FrameWatch* watch = connection() != nullptr ? frameWatch() : nullptr;
    if (watch == nullptr || nativeWindow(window) == 0)
        return false;
    watch->watch(window, std::move(framed));
    return true;
}

#else

std::optional<QMargins> WindowManagerFrame(const QWidget*) {
    return std::nullopt;
}

std::optional<QRect> ClientGeometryOnScreen(const QWidget*) {
    return std::nullopt;
}

std::optional<QPoint> ClientPositionOnScreen(const QWidget*) {
    return std::nullopt;
}

bool WhenFramedByWindowManager(QWidget*, std::function<void()>) {
    return false;
}

#endif

QRect FrameOnScreen(const QWidget* window) {
    const std::optional<QMargins> margins = WindowManagerFrame(window);
    const std::optional<QRect> client = ClientGeometryOnScreen(window);
    return margins && client ? client->marginsAdded(*margins) : window->frameGeometry();
}

} // namespace nv
