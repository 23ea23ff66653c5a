#include "frame/fixed_dialog_frame.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace nv {

namespace {

const char* const FramesInstalled = "nvFixedDialogFrames";

// An answer of the X server, freed with it.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using XReply = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

XReply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type) {
    return XReply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr));
}

// The name the running window manager gives itself on the window it names on the root window;
// empty when none runs or it does not say.
QByteArray WindowManagerName(xcb_connection_t* connection, xcb_window_t window) {
    const XReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return {};
    const auto check =
        Property(connection, tree->root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) < 4)
        return {};
    const xcb_window_t manager = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
    const auto name =
        Property(connection, manager, Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING"));
    if (!name || name->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                      xcb_get_property_value_length(name.get()));
}

// Openbox offers minimise to every dialog and maximise to every dialog it can resize, whatever the
// Motif hints that Qt sets from the window flags say (the other window managers follow those
// hints).  Of the window types it gives only the torn-off menus and tool bars neither button; a
// fixed dialog is typed as such a menu there before it is mapped, with its dialog type after it
// for whoever reads on.  Minimising a dialog would take its owner and the main window with it, and
// without a panel nothing brings them back.
void OfferOnlyCloseUnderX11(QWidget* dialog) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* handle = dialog->windowHandle();
    if (x11 == nullptr || x11->connection() == nullptr || handle == nullptr || handle->handle() == nullptr)
        return;
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(handle->winId());
    if (WindowManagerName(connection, window) != "Openbox")
        return;
    const std::array<xcb_atom_t, 2> types{Atom(connection, "_NET_WM_WINDOW_TYPE_MENU"),
                                          Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(types.size()), types.data());
    xcb_flush(connection);
}

// A dialog's window is made before its show event and mapped after it: the frame is set between.
class FixedDialogFrames : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            IsFixedDialog(static_cast<QWidget*>(watched)) &&
            QGuiApplication::platformName() == QLatin1String("xcb"))
            OfferOnlyCloseUnderX11(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

bool IsFixedDialog(const QWidget* window) {
    if (window == nullptr || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    return (type == Qt::Dialog || type == Qt::Sheet) &&
           (window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) == 0;
}

void InstallFixedDialogFrames(QApplication& app) {
    if (app.property(FramesInstalled).toBool())
        return;
    app.setProperty(FramesInstalled, true);
    app.installEventFilter(new FixedDialogFrames(&app));
}

} // namespace nv
