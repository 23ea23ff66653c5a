/*
 * Asks the X server directly through Qt's own xcb connection, and remembers atoms and the window
 * manager per connection. Connection() guards the requests: away from X they yield null, zero or
 * false. Each query waits for its reply, so the remembered answers save round trips.
 * RunningWindowManager fills the window manager's record from properties read off the root window
 * and the manager's check window, and WindowManagerStillRuns later tests that record and replaces
 * it when it no longer holds.
 */
#include "frame/x11_server.h"

#if QT_CONFIG(xcb)

#include <QGuiApplication>
#include <QHash>
#include <QWidget>

#include <QtGui/qguiapplication_platform.h>

#include <cstring>
#include <optional>

namespace nv::x11 {

namespace {

// What is known of the connection asked last: the program has one connection, which the
// application object holds, but a test program may make a second application after the first.
struct Known {
    xcb_connection_t* connection = nullptr;
    QHash<QByteArray, xcb_atom_t> atoms;
    std::optional<WindowManager> manager;
};

// A different connection drops everything remembered, because atoms and window ids are valid only
// on the server that gave them. The returned reference stays usable while nested calls such as
// Atom() run on the same connection.
Known& known(xcb_connection_t* c) {
    static Known cache;
    if (cache.connection != c)
        cache = Known{c, {}, std::nullopt};
    return cache;
}

// The window the running window manager names on the root window, which names itself back (a
// window manager that has ended may leave the root's note behind).
xcb_window_t checkWindow(xcb_window_t root) {
    const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    const auto onWindow = [check](xcb_window_t window) -> xcb_window_t {
        const auto reply = Property(window, check, XCB_ATOM_WINDOW, 1);
        // Format 32 and at least four bytes must hold before the value is read as a window id; an
        // empty property would otherwise be read past its end.
        if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
            return 0;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    };
    const xcb_window_t manager = onWindow(root);
    // Both notes must agree: if the root names window 70, window 70 must carry the same property
    // naming 70. A destroyed window gives no reply and so counts as no manager.
    return manager != 0 && onWindow(manager) == manager ? manager : 0;
}

WindowManager askWindowManager() {
    WindowManager manager;
    const xcb_window_t root = RootWindow();
    const xcb_window_t check = root != 0 ? checkWindow(root) : 0;
    if (check == 0)
        return manager;
    manager.running = true;
    manager.check = check;
    if (const auto name = Property(check, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"));
        name != nullptr && name->format == 8)
        manager.name = QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                                  xcb_get_property_value_length(name.get()));
    // The length is counted in 32-bit units, so at most 4096 atoms are read; an atom beyond that
    // would count as not announced.
    if (const auto supported = Property(root, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
        supported != nullptr && supported->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
        const int count = xcb_get_property_value_length(supported.get()) / 4;
        const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
        const xcb_atom_t request = Atom("_NET_REQUEST_FRAME_EXTENTS");
        for (int i = 0; i < count; ++i) {
            manager.announcesFrames = manager.announcesFrames || atoms[i] == extents;
            manager.answersFrameRequests = manager.answersFrameRequests || atoms[i] == request;
        }
    }
    return manager;
}

} // namespace

xcb_connection_t* Connection() {
    // The platform name is tested first because Qt may run on another platform, such as Wayland or
    // offscreen, even where the xcb support was built in.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t RootWindow() {
    xcb_connection_t* c = Connection();
    if (c == nullptr)
        return 0;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    return screens.rem > 0 ? screens.data->root : 0;
}

xcb_window_t NativeWindow(const QWidget* window) {
    // internalWinId only reports an existing native window, whereas winId would create one as a
    // side effect of asking.
    return window != nullptr && window->isWindow() ? static_cast<xcb_window_t>(window->internalWinId()) : 0;
}

xcb_atom_t Atom(const char* name) {
    xcb_connection_t* c = Connection();
    if (c == nullptr)
        return XCB_ATOM_NONE;
    Known& cache = known(c);
    const QByteArray key(name);
    if (const auto it = cache.atoms.constFind(key); it != cache.atoms.constEnd())
        return *it;
    // The zero after the connection lets the server create an atom that does not exist yet, so
    // XCB_ATOM_NONE here means that the request failed.
    const ServerReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    // A failure is not remembered, so the next call for the same name asks the server again.
    if (atom != XCB_ATOM_NONE)
        cache.atoms.insert(key, atom);
    return atom;
}

ServerReply<xcb_get_property_reply_t> Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                               std::uint32_t longs) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || window == 0 || property == XCB_ATOM_NONE)
        return nullptr;
    ServerReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, longs), nullptr));
    // When the types differ, the server still replies, with the actual type and no data, and a
    // missing property comes back with type none. Callers therefore need to check only for null,
    // the format and the length.
    if (reply == nullptr || reply->type != type)
        return nullptr;
    return reply;
}

bool HoldsInputFocus(xcb_window_t window) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || window == 0)
        return false;
    const ServerReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (focus == nullptr)
        return false;
    // The focus may lie on a window inside it: up the tree to the root.
    xcb_window_t current = focus->focus;
    // Each level costs a round trip, and the tree may change between two of them, so the climb is
    // bounded.
    constexpr int DeepestTree = 32;
    for (int depth = 0;
         depth < DeepestTree && current != XCB_WINDOW_NONE && current != XCB_INPUT_FOCUS_POINTER_ROOT;
         ++depth) {
        // Tested before the root check below, so that asking about the root window itself can also
        // give true. With the focus in a grandchild of `window`, the third pass finds it.
        if (current == window)
            return true;
        const ServerReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, current), nullptr));
        if (tree == nullptr || current == tree->root)
            return false;
        current = tree->parent;
    }
    return false;
}

void NoteFocusCameTo(xcb_window_t window) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || window == 0)
        return;
    xcb_focus_in_event_t note{};
    note.response_type = XCB_FOCUS_IN;
    note.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    note.event = window;
    note.mode = XCB_NOTIFY_MODE_NORMAL;
    // Sent with no event mask: the server hands it to the window's creator alone, this program.
    // Every event the server sends is 32 bytes long.
    char sent[32] = {};
    // The event struct may be shorter than what xcb_send_event reads, so it is copied into a
    // zeroed buffer of the full wire size.
    static_assert(sizeof note <= sizeof sent);
    std::memcpy(sent, &note, sizeof note);
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, sent);
    // Without the flush the event could stay in xcb's output buffer until some later request sends
    // it.
    xcb_flush(c);
}

const WindowManager& RunningWindowManager() {
    static const WindowManager none;
    xcb_connection_t* c = Connection();
    if (c == nullptr)
        return none;
    Known& cache = known(c);
    // A window manager once found stays until it is found gone; where none runs yet, the next
    // look asks again.
    if (!cache.manager || !cache.manager->running)
        cache.manager = askWindowManager();
    return *cache.manager;
}

bool WindowManagerStillRuns() {
    const WindowManager& manager = RunningWindowManager();
    if (!manager.running)
        return false;
    const xcb_window_t root = RootWindow();
    // Only the check window is compared, so a manager that has been replaced is noticed even
    // though another one is running.
    if (root != 0 && checkWindow(root) == manager.check)
        return true;
    // False is returned even if a successor was found; the caller learns of that one from
    // RunningWindowManager.
    known(Connection()).manager = askWindowManager();
    return false;
}

} // namespace nv::x11

#endif
