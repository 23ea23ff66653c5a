/*
 * Keeps a private record of the root window's children, built from X server events, and a history
 * per client window of the frame rectangles it was mapped in. The constructor subscribes to the
 * root and takes a first inventory. After that nothing is read until standings() calls update(),
 * which drains the queued events in server order. Each event adjusts m_onRoot, and seen() copies a
 * mapped window's rectangle into m_standings under the client's id.
 */
#include "desktop/screen_watch.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace nv::test {

namespace {

// XCB hands out replies and events as malloc'd blocks the caller must free, so delete would be
// wrong here.
struct ReleaseReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> std::unique_ptr<Reply, ReleaseReply> held(Reply* reply) {
    return std::unique_ptr<Reply, ReleaseReply>(reply);
}

// X gives the position of the border's outer corner but the size without the border: 100x50 with a
// border of 2 occupies 104x54.
QRect outer(int x, int y, int width, int height, int border) {
    return {x, y, width + 2 * border, height + 2 * border};
}

} // namespace

ScreenWatch::ScreenWatch() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // xcb_connect reports failure through an error object rather than null, and that object must
    // still be disconnected. m_connection then stays null and standings() returns empty lists.
    if (c == nullptr || xcb_connection_has_error(c) != 0) {
        if (c != nullptr)
            xcb_disconnect(c);
        return;
    }
    m_connection = c;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Subscribed before the tree is queried, so a window created in between is still reported by
    // an event.
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
    // The windows already there, as they stand.
    const auto tree = held(xcb_query_tree_reply(c, xcb_query_tree(c, m_root), nullptr));
    if (tree == nullptr)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const auto geometry = held(xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr));
        const auto attributes =
            held(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
        // A window can be destroyed between the tree query and these two; it then has no reply and
        // is skipped.
        if (geometry == nullptr || attributes == nullptr)
            continue;
        OnRoot& window = m_onRoot[children[i]];
        window.outer =
            outer(geometry->x, geometry->y, geometry->width, geometry->height, geometry->border_width);
        window.mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
        window.client = children[i];
    }
}

ScreenWatch::~ScreenWatch() {
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
}

std::vector<QRect> ScreenWatch::standings(std::uintptr_t client) {
    update();
    return m_standings.value(static_cast<std::uint32_t>(client));
}

void ScreenWatch::update() {
    xcb_connection_t* c = m_connection;
    if (c == nullptr)
        return;
    // A round trip: whatever the server did before it answers has been reported before the answer.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    while (const auto event = held(xcb_poll_for_event(c))) {
        // The top bit only marks events sent by another client, so it is masked off before the
        // type is compared.
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
            if (e->parent != m_root)
                break;
            OnRoot& window = m_onRoot[e->window];
            window.outer = outer(e->x, e->y, e->width, e->height, e->border_width);
            window.client = e->window;
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event.get());
            if (e->event != m_root || !m_onRoot.contains(e->window))
                break;
            // Stored even while unmapped, so that a later map event notes the right place.
            m_onRoot[e->window].outer = outer(e->x, e->y, e->width, e->height, e->border_width);
            seen(e->window);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (e->event != m_root || !m_onRoot.contains(e->window))
                break;
            m_onRoot[e->window].mapped = true;
            seen(e->window);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get());
            if (e->event == m_root && m_onRoot.contains(e->window))
                m_onRoot[e->window].mapped = false;
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get());
            // Only the live entry goes; the standings remain and can still be asked for after the
            // window is destroyed.
            if (e->event == m_root)
                m_onRoot.remove(e->window);
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            // The window manager takes a window into its frame, or gives it back to the root.
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event.get());
            if (e->event != m_root)
                break;
            if (e->parent == m_root) {
                OnRoot& window = m_onRoot[e->window];
                // A reparent event carries no size, so the rectangle is empty until a configure
                // event fills it.
                window.outer = outer(e->x, e->y, 0, 0, 0);
                window.mapped = false;
                window.client = e->window;
                break;
            }
            m_onRoot.remove(e->window);
            // Window 7 taken into frame 9 makes 9's client 7, so the frame's places continue the
            // list kept under 7. A frame not yet mapped is noted at its map event.
            if (const std::uint32_t frame = topOf(e->parent); frame != 0 && m_onRoot.contains(frame)) {
                m_onRoot[frame].client = e->window;
                seen(frame);
            }
            break;
        }
        default:
            break;
        }
    }
}

// Notes where a window on the root stands, when it is mapped and shows a window of the program.
void ScreenWatch::seen(std::uint32_t window) {
    const OnRoot& onRoot = m_onRoot[window];
    if (!onRoot.mapped || onRoot.client == 0)
        return;
    std::vector<QRect>& standings = m_standings[onRoot.client];
    // Only consecutive repeats are dropped: places A, A, B, A are kept as A, B, A.
    if (standings.empty() || standings.back() != onRoot.outer)
        standings.push_back(onRoot.outer);
}

// The window on the root that holds `window`; 0 when it is gone.
std::uint32_t ScreenWatch::topOf(std::uint32_t window) {
    while (window != 0 && !m_onRoot.contains(window)) {
        const auto tree =
            held(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        // No reply means the window is gone. A parent equal to the root means this is the top,
        // even if m_onRoot lacks it, hence the caller's contains() check.
        if (tree == nullptr || tree->parent == m_root)
            return tree != nullptr ? window : 0;
        window = tree->parent;
    }
    return window;
}

} // namespace nv::test
