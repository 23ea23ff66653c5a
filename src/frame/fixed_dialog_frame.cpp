#include "frame/fixed_dialog_frame.h"

#include "frame/x11_server.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <array>

namespace nv {

namespace {

const char* const FramesInstalled = "nvFixedDialogFrames";

#if QT_CONFIG(xcb)

// Openbox offers minimise to every dialog and maximise to every dialog it can resize, whatever the
// Motif hints that Qt sets from the window flags say (the other window managers follow those
// hints).  Of the window types it gives only the torn-off menus and tool bars neither button; a
// fixed dialog is typed as such a menu there before it is mapped, with its dialog type after it
// for whoever reads on.  Minimising a dialog would take its owner and the main window with it, and
// without a panel nothing brings them back.
void OfferOnlyCloseUnderX11(QWidget* dialog) {
    xcb_connection_t* connection = x11::Connection();
    const xcb_window_t window = x11::NativeWindow(dialog);
    if (connection == nullptr || window == 0 || x11::RunningWindowManager().name != "Openbox")
        return;
    const std::array<xcb_atom_t, 2> types{x11::Atom("_NET_WM_WINDOW_TYPE_MENU"),
                                          x11::Atom("_NET_WM_WINDOW_TYPE_DIALOG")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, x11::Atom("_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(types.size()), types.data());
    xcb_flush(connection);
}

#else

void OfferOnlyCloseUnderX11(QWidget*) {}

#endif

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
