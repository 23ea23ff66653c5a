// Under a window manager (openbox on a virtual screen), a window of the program that the display
// hands the keys to while a modal dialog over it still stands, the dialog going a moment later,
// takes the keys: the menus' keys typed through the display act in it.  A busy machine makes this
// order: the window manager gives the main window the keys back as the dialog is closing, the
// program passes them on to the dialog, and the window manager, held up, comes to that request
// only once the dialog has gone.  The window manager is stopped here for that moment.

#include "desktop/desktop_program.h"
#include "desktop/display_input.h"
#include "desktop/window_manager_state.h"

#include "frame/main/main_window.h"
#include "support/virtual_desktop.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 10000;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Whether the window manager lists `window` among the windows it manages.
bool managed(xcb_window_t window) {
    xcb_connection_t* c = display();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_CLIENT_LIST";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr));
    if (!atom)
        return false;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> list(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1024), nullptr));
    if (!list || list->format != 32)
        return false;
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (windows[i] == window)
            return true;
    return false;
}

// Notes the display's focus-in for one window as the program reads it.
class FocusInSeen : public QAbstractNativeEventFilter {
public:
    explicit FocusInSeen(xcb_window_t window) : m_window(window) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FocusInSeen() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool seen() const { return m_seen; }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_FOCUS_IN &&
            reinterpret_cast<const xcb_focus_in_event_t*>(event)->event == m_window)
            m_seen = true;
        return false;
    }

private:
    xcb_window_t m_window;
    bool m_seen = false;
};

class KeysFollowTheDisplayTest : public test::DesktopProgramTest {};

TEST_F(KeysFollowTheDisplayTest, TheWindowGivenTheKeysAsAModalWentTakesThem) {
    ASSERT_NE(display(), nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return main->isActiveWindow() && test::HasDisplayFocus(main.get()); }, WaitMs))
        << test::WhereTheKeysAre();

    // A modal dialog over the main window, with the keys.
    auto* dialog = new QDialog(main.get());
    dialog->setObjectName(u"modalOverMain"_s);
    dialog->setModal(true);
    dialog->setLayout(new QVBoxLayout);
    dialog->layout()->addWidget(new QLineEdit(dialog));
    watcher->setHandler([dialog](QWidget* shown) { return shown == dialog; });
    dialog->show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return dialog->isActiveWindow() && test::HasDisplayFocus(dialog); }, WaitMs))
        << test::WhereTheKeysAre();
    const auto dialogWindow = static_cast<xcb_window_t>(dialog->windowHandle()->winId());
    const auto mainWindow = static_cast<xcb_window_t>(main->windowHandle()->winId());

    {
        const test::WindowManagerHeld held;
        ASSERT_TRUE(held.held()) << "no window manager to hold";
        // The window manager's hand-over to the main window while the dialog still stands; the
        // program has read it (and passed it on to the dialog) before the dialog goes.
        const FocusInSeen focusIn(mainWindow);
        xcb_set_input_focus(display(), XCB_INPUT_FOCUS_PARENT, mainWindow, XCB_CURRENT_TIME);
        xcb_flush(display());
        ASSERT_TRUE(QTest::qWaitFor([&] { return focusIn.seen(); }, WaitMs));
        ASSERT_TRUE(test::HasDisplayFocus(main.get()));
        dialog->reject();
        delete dialog;
    }
    // The window manager has come to what waited for it once it no longer lists the dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !managed(dialogWindow); }, WaitMs));
    ASSERT_TRUE(test::HasDisplayFocus(main.get()))
        << "the display did not leave the keys in the main window: " << test::WhereTheKeysAre();

    // The program counts the main window active, where the display sends the keys.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main.get(); }, WaitMs))
        << test::WhereTheKeysAre();
    // And the user's Alt+F, through the display, opens the file menu.
    test::DisplayInput keys;
    ASSERT_EQ(keys.failure(), QString());
    keys.send({test::DisplayStep::press(Qt::Key_F, Qt::AltModifier)});
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, WaitMs))
        << "Alt+F opened no menu: " << test::WhereTheKeysAre();
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
}

} // namespace
