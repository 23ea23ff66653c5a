/*
 * Asks the X server directly, over Qt's own xcb connection, what it holds about a widget's native
 * window, and builds key delivery and failure messages on the answers. Each query sends its
 * request and blocks for the reply at once, so an answer is the server's state at that moment.
 * Without an X11 platform or a native window the queries return a fixed default instead of
 * failing. The focus check is shared: the key press waits on it and the diagnostic text searches
 * the top-level windows with it.
 */
#include "desktop/window_manager_state.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace nv::test {

namespace {

// xcb hands out replies allocated with malloc, which the caller must release with free, not
// delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using XReply = std::unique_ptr<Reply, FreeReply>;

} // namespace

// Reads the property as a list of atoms, then asks the server for each atom's name, one round trip
// per entry.
QStringList AllowedActions(const QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window == nullptr || window->windowHandle() == nullptr)
        return {};
    xcb_connection_t* connection = x11->connection();
    const char name[] = "_NET_WM_ALLOWED_ACTIONS";
    // The 1 means "only if it exists": the server creates no atom, and answers None when no client
    // has ever used the name.
    const XReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const auto id = static_cast<xcb_window_t>(window->windowHandle()->winId());
    // The 0 leaves the property in place after reading; the 64 counts 32-bit units, so at most 64
    // atoms come back.
    const XReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, atom->atom, XCB_ATOM_ATOM, 0, 64), nullptr));
    // A window without the property still gets a reply, but with format 0.
    if (!property || property->format != 32)
        return {};
    const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    // The length is in bytes: 12 bytes are 3 atoms.
    const int count = xcb_get_property_value_length(property.get()) / 4;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const XReply<xcb_get_atom_name_reply_t> atomName(
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, actions[i]), nullptr));
        if (atomName)
            names.append(QString::fromLatin1(xcb_get_atom_name_name(atomName.get()),
                                             xcb_get_atom_name_name_length(atomName.get())));
    }
    return names;
}

// Whatever cannot be read counts as yes, since a window that names no functions leaves them all to
// the window manager.
bool AsksForCloseButton(const QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window == nullptr || window->windowHandle() == nullptr)
        return true;
    xcb_connection_t* connection = x11->connection();
    const char name[] = "_MOTIF_WM_HINTS";
    const XReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return true;
    const auto id = static_cast<xcb_window_t>(window->windowHandle()->winId());
    const XReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 5),
        nullptr));
    // Two 32-bit words, 8 bytes, must be there before hints[0] and hints[1] are read.
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 8)
        return true;
    // Flags, then functions: the functions count only where the flags say so (bit 0); their bit 0
    // ("all") turns the others into the functions taken away; closing is bit 5.
    const auto* hints = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    const std::uint32_t flags = hints[0];
    const std::uint32_t functions = hints[1];
    constexpr std::uint32_t FunctionsGiven = 1U;
    constexpr std::uint32_t AllFunctions = 1U;
    constexpr std::uint32_t Close = 1U << 5;
    if ((flags & FunctionsGiven) == 0)
        return true;
    // With functions 0x21 (all, close) closing is taken away: false. With 0x20 (close alone) it is
    // granted: true. 0x01 gives true, 0x02 false.
    return (functions & AllFunctions) != 0 ? (functions & Close) == 0 : (functions & Close) != 0;
}

// Walks from the focused window up through its parents, so focus on a child counts, while focus on
// a frame around the window does not.
bool HasDisplayFocus(const QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window == nullptr || window->windowHandle() == nullptr)
        return false;
    xcb_connection_t* connection = x11->connection();
    const XReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!focus)
        return false;
    const auto id = static_cast<xcb_window_t>(window->windowHandle()->winId());
    // The focus may lie on a window inside it; up the tree to the root.
    xcb_window_t current = focus->focus;
    // None and PointerRoot are special values, not windows that could be queried. The depth limit
    // bounds the round trips.
    for (int depth = 0; depth < 32 && current != XCB_WINDOW_NONE && current != XCB_INPUT_FOCUS_POINTER_ROOT;
         ++depth) {
        if (current == id)
            return true;
        const XReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr));
        if (!tree || tree->parent == XCB_WINDOW_NONE || current == tree->root)
            return false;
        current = tree->parent;
    }
    return false;
}

namespace {

std::string named(const QWidget* widget) {
    return widget == nullptr ? std::string("nothing")
                             : std::string(widget->metaObject()->className()) + " \"" +
                                   widget->objectName().toStdString() + "\"";
}

// The program's own windows are tried first, so the later answers apply only when none of the
// visible ones holds the focus.
std::string whereTheDisplayFocusIs() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return "no X display";
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && HasDisplayFocus(window))
            return "in " + named(window);
    xcb_connection_t* connection = x11->connection();
    const XReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!focus)
        return "not told";
    if (focus->focus == XCB_WINDOW_NONE)
        return "nowhere (None)";
    if (focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return "on the pointer's root";
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Compares with the root of the first screen only.
    if (focus->focus == xcb_setup_roots_iterator(setup).data->root)
        return "on the root window";
    // A window id is 32 bits, at most "0x" and 8 digits, so it fits with room to spare.
    char id[32];
    std::snprintf(id, sizeof id, "0x%x", focus->focus);
    return std::string("in window ") + id + ", not one of the program's";
}

} // namespace

std::string WhereTheKeysAre() {
    return "keys on " + named(QApplication::focusWidget()) + ", active window " +
           named(QApplication::activeWindow()) + ", modal " + named(QApplication::activeModalWidget()) +
           ", the display's focus " + whereTheDisplayFocusIs();
}

// The wait handles events, so focus changes can arrive meanwhile. Its result is dropped: after a
// timeout the keys still go to whichever target Qt names, and false means there was none.
bool PressAsTheUser(const QKeySequence& keys, int waitMs) {
    (void)QTest::qWaitFor(
        [] {
            const QWidget* active = QApplication::activeWindow();
            return QApplication::activePopupWidget() != nullptr ||
                   (active != nullptr && HasDisplayFocus(active));
        },
        waitMs);
    // An open popup comes first because it takes the keys while the focus widget stays set beneath
    // it.
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr)
        target = QApplication::focusWidget();
    if (target == nullptr)
        target = QApplication::activeWindow();
    if (target == nullptr)
        return false;
    // The events are made inside Qt and sent to the target, not through the X server, hence the
    // wait for the real focus beforehand.
    QTest::keySequence(target, keys);
    return true;
}

} // namespace nv::test
