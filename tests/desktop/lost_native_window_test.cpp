// A dialog whose native window another X client destroys ends as its close box would end it: the
// full-automatic start, which an automation client's KvoOmakaseSim waits on, comes back with why
// nothing ran instead of waiting on a window that is no longer there.  Only a real X server shows
// this; the offscreen platform has no native windows to destroy.

#include "desktop/desktop_program.h"

#include "automatic/windows/omakase_start_dialog.h"
#include "frame/lost_native_windows.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/command_router.h"
#include "frame/main/main_window.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class LostNativeWindowTest : public test::DesktopProgramTest {};

TEST_F(LostNativeWindowTest, AStartDialogDestroyedByAnotherClientEndsTheStartThatWaitsOnIt) {
    // As the program installs it.
    InstallLostNativeWindowClose(*qApp);
    // Another client of the same display.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> other(xcb_connect(nullptr, nullptr),
                                                                               xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(other.get()), 0);

    QPointer<OmakaseStartDialog> shown;
    bool destroyed = false;
    watcher->setHandler([&](QWidget* dialog) {
        auto* start = qobject_cast<OmakaseStartDialog*>(dialog);
        if (start == nullptr)
            return false;
        shown = start;
        xcb_destroy_window(other.get(), static_cast<xcb_window_t>(start->winId()));
        xcb_flush(other.get());
        destroyed = true;
        return true;
    });
    // A start still waiting long after the window went is ended here, and the test fails.
    bool stillWaiting = false;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&] {
        if (OmakaseStartDialog* dialog = shown.data(); dialog != nullptr && dialog->isVisible()) {
            stillWaiting = true;
            dialog->reject();
        }
    });
    bound.start(15000);
    const QString why = main->router().run(u"IDM_OMAKASE_X4"_s);
    bound.stop();
    EXPECT_TRUE(destroyed) << "the start dialog was never shown";
    EXPECT_FALSE(stillWaiting) << "the start waited on a dialog without a window";
    EXPECT_TRUE(why.contains(u"実行されませんでした"_s)) << why.toStdString();
    EXPECT_EQ(main->childOfKind(ChildKind::AutoResult), nullptr);
    // The window manager lets go of the destroyed window before the next test places its own.
    QTest::qWait(500);
}

} // namespace
