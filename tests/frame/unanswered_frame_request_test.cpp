#include "frame/window_manager_frame.h"
#include "support/gui_app.h"
#include "support/this_test_again.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <xcb/xcb.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// A window manager of the test's own on the program's X server: it announces itself and that it
// answers frame requests, takes the requests sent to the root window, and answers them only when
// told to.  It frames and maps nothing (the windows map as on a bare server).  end() ends it as a
// window manager that quits or crashes ends: its connection closes and its window goes.
class FakeWindowManager {
public:
    FakeWindowManager() : m_c(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_c) != 0)
            return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_request = atom("_NET_REQUEST_FRAME_EXTENTS");
        m_extents = atom("_NET_FRAME_EXTENTS");
        const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
        const xcb_window_t window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        for (const xcb_window_t on : {root, window})
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, on, check, XCB_ATOM_WINDOW, 32, 1, &window);
        const char name[] = "Fake";
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            static_cast<std::uint32_t>(std::strlen(name)), name);
        const xcb_atom_t supported[] = {m_extents, m_request};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 2,
                            supported);
        // The requests are sent to the root window for those who watch its children.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeWindowManager() { end(); }

    bool running() const { return m_thread.joinable(); }
    void answer(bool on) { m_answering = on; }
    int requests() const { return m_requests; }
    int answered() const { return m_answered; }

    void end() {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
        }
        if (m_c != nullptr) {
            xcb_disconnect(m_c);
            m_c = nullptr;
        }
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    void serve() {
        while (!m_stop) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == m_request) {
                    ++m_requests;
                    if (m_answering) {
                        // Left, right, top, bottom.
                        const std::uint32_t sides[] = {4, 4, 24, 4};
                        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, message->window, m_extents,
                                            XCB_ATOM_CARDINAL, 32, 4, sides);
                        xcb_flush(m_c);
                        ++m_answered;
                    }
                }
                std::free(event);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    xcb_connection_t* m_c;
    xcb_atom_t m_request = XCB_ATOM_NONE;
    xcb_atom_t m_extents = XCB_ATOM_NONE;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_answering{false};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_answered{0};
};

// Shows a dialog as the program shows one (placed before it is mapped) and closes it again.
void ShowAndClose() {
    QDialog dialog;
    dialog.resize(200, 100);
    dialog.show();
    QApplication::processEvents();
    dialog.close();
}

// A window manager that says it answers frame requests and does not costs the program one wait,
// not one per window; it is waited for again once it has answered, and not at all once it has
// ended.  The waits are counted, not timed.
TEST(UnansweredFrameRequests, AreWaitedForOnceAndAnEndedWindowManagerNotAtAll) {
    if (!qEnvironmentVariableIsSet(test::BareXServerVariable)) {
        // The display is the process's from its start: the test runs again on a bare X server.
        QProcessEnvironment bare;
        bare.insert(QString::fromLatin1(test::BareXServerVariable), u"1"_s);
        const test::RunAgain run = test::RunThisTestAgain(bare);
        EXPECT_TRUE(run.passed) << run.output.toStdString();
        return;
    }
    test::guiApp();
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s)
        << "no bare X server: Xvfb is not installed (scripts/setup installs it)";
    FakeWindowManager manager;
    ASSERT_TRUE(manager.running());
    ASSERT_TRUE(QTest::qWaitFor([] { return WindowManagerDrawsFrames(); }));
    const int before = FrameRequestsWaitedForInVain();

    for (int i = 0; i < 4; ++i)
        ShowAndClose();
    EXPECT_GE(manager.requests(), 1) << "the window manager was never asked";
    EXPECT_EQ(FrameRequestsWaitedForInVain() - before, 1) << "four windows shown";

    // Once it answers, it is asked with a wait again and its answer is taken.
    manager.answer(true);
    ShowAndClose();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.answered() > 0; }));
    QDialog dialog;
    dialog.resize(200, 100);
    (void)dialog.winId();
    EXPECT_EQ(AskWindowManagerFrame(&dialog), QMargins(4, 24, 4, 4));
    EXPECT_EQ(FrameRequestsWaitedForInVain() - before, 1);

    // Ended, it is noticed: nothing is waited for, and no frame is expected any more.
    manager.end();
    for (int i = 0; i < 2; ++i)
        ShowAndClose();
    EXPECT_FALSE(AskWindowManagerFrame(&dialog).has_value());
    EXPECT_EQ(FrameRequestsWaitedForInVain() - before, 1) << "a window manager that has ended";
    EXPECT_FALSE(WindowManagerDrawsFrames());
}

} // namespace
} // namespace nv
