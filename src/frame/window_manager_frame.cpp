#include "frame/window_manager_frame.h"

#include "frame/x11_server.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace nv {

#if QT_CONFIG(xcb)

namespace {

using x11::NativeWindow;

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
        const xcb_window_t id = NativeWindow(window);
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
        if (window == nullptr || NativeWindow(window) != id) {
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
    const xcb_window_t id = NativeWindow(window);
    if (id == 0 || !x11::RunningWindowManager().announcesFrames)
        return std::nullopt;
    const auto reply = x11::Property(id, x11::Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* sides = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return QMargins(
        fromNative(static_cast<int>(sides[0]), window), fromNative(static_cast<int>(sides[2]), window),
        fromNative(static_cast<int>(sides[1]), window), fromNative(static_cast<int>(sides[3]), window));
}

std::optional<QRect> ClientGeometryOnScreen(const QWidget* window) {
    xcb_connection_t* c = x11::Connection();
    const xcb_window_t id = NativeWindow(window);
    if (c == nullptr || id == 0)
        return std::nullopt;
    const auto attributes =
        x11::Held(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    if (attributes == nullptr || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    const auto geometry = x11::Held(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (geometry == nullptr)
        return std::nullopt;
    const auto onRoot = x11::Held(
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

bool WindowManagerDrawsFrames() {
    return x11::RunningWindowManager().running;
}

namespace {

// What the program knows of the window manager's answers to frame requests on one connection.
struct FrameRequests {
    xcb_connection_t* connection = nullptr;
    // It left the last request it was waited for unanswered: it is not waited for again until
    // it has answered the request about `probe`, an unmapped window of the program's own that
    // nothing but an answer gives a frame.
    bool silent = false;
    xcb_window_t probe = 0;
};

FrameRequests& frameRequests(xcb_connection_t* c) {
    static FrameRequests requests;
    if (requests.connection != c)
        requests = FrameRequests{c, false, 0};
    return requests;
}

int waitedInVain = 0;

void sendFrameRequest(xcb_connection_t* c, xcb_window_t id) {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = x11::Atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, x11::RootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
}

bool hasFrameExtents(xcb_window_t id) {
    const auto reply = x11::Property(id, x11::Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    return reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16;
}

// Asks once more about the probe, without waiting: the answer is looked for at the next request.
void askAboutProbe(xcb_connection_t* c, FrameRequests& requests) {
    if (requests.probe == 0) {
        requests.probe = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, requests.probe, x11::RootWindow(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    sendFrameRequest(c, requests.probe);
}

} // namespace

int FrameRequestsWaitedForInVain() {
    return waitedInVain;
}

std::optional<QMargins> AskWindowManagerFrame(const QWidget* window) {
    xcb_connection_t* c = x11::Connection();
    const xcb_window_t id = NativeWindow(window);
    if (c == nullptr || id == 0 || !x11::RunningWindowManager().answersFrameRequests)
        return WindowManagerFrame(window);
    // One that has ended answers nothing (and frames nothing more).
    if (!x11::WindowManagerStillRuns())
        return std::nullopt;
    const auto attributes =
        x11::Held(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    if (attributes == nullptr || attributes->map_state != XCB_MAP_STATE_UNMAPPED)
        return WindowManagerFrame(window);
    FrameRequests& requests = frameRequests(c);
    if (requests.silent) {
        if (!hasFrameExtents(requests.probe)) {
            askAboutProbe(c, requests);
            return WindowManagerFrame(window);
        }
        // It answers again.
        xcb_destroy_window(c, requests.probe);
        requests.probe = 0;
        requests.silent = false;
    }
    // The frame announced on the window from an earlier showing may be another than the one it
    // gets now (its flags or size limits have changed): it goes, and the answer takes its place.
    xcb_delete_property(c, id, x11::Atom("_NET_FRAME_EXTENTS"));
    sendFrameRequest(c, id);
    // The window manager answers at once; the answer is looked for at growing intervals, for a
    // while long enough for a busy machine, unless the window manager ends in the meantime.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    auto nextLookForManager = Clock::now() + std::chrono::milliseconds(100);
    auto pause = std::chrono::microseconds(50);
    for (;;) {
        if (const std::optional<QMargins> answer = WindowManagerFrame(window))
            return answer;
        const auto now = Clock::now();
        if (now > deadline)
            break;
        if (now > nextLookForManager) {
            if (!x11::WindowManagerStillRuns())
                break;
            nextLookForManager = now + std::chrono::milliseconds(100);
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
    ++waitedInVain;
    requests.silent = true;
    askAboutProbe(c, requests);
    return std::nullopt;
}

bool WhenFramedByWindowManager(QWidget* window, std::function<void()> framed) {
    const x11::WindowManager& manager = x11::RunningWindowManager();
    FrameWatch* watch = manager.running && manager.announcesFrames ? frameWatch() : nullptr;
    if (watch == nullptr || NativeWindow(window) == 0)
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

bool WindowManagerDrawsFrames() {
    return false;
}

std::optional<QMargins> AskWindowManagerFrame(const QWidget*) {
    return std::nullopt;
}

int FrameRequestsWaitedForInVain() {
    return 0;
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
