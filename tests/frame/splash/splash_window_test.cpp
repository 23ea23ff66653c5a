/*
 * Drives the splash window in its two roles, as the start-up picture and as the version window
 * with an OK button. The version window is modal, so a scoped dialog runner stands in for its
 * event loop and clicks from inside the callback. The start-up splash is deleted later through the
 * event queue, so those tests deliver the deferred deletions themselves before looking.
 */
#include "frame/options/dialog_runner.h"
#include "frame/splash/splash_window.h"
#include "platform/app_info.h"
#include "support/gui_app.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(SplashWindow, VersionModeShowsOkAndNarrowsTheNotice) {
    test::guiApp();
    // A version of two parts is filled up to three with a zero, while one that already has three
    // stays as it is.
    EXPECT_EQ(SplashVersionText(u"1.2"_s), u"Version 1.2.0"_s);
    EXPECT_EQ(SplashVersionText(u"4.10.7"_s), u"Version 4.10.7"_s);

    SplashWindow window(nullptr, u"3.1.4"_s);
    EXPECT_EQ(window.versionLabel()->text(), u"Version 3.1.4"_s);
    EXPECT_FALSE(window.VersionInfoMode());
    EXPECT_TRUE(window.okButton()->isHidden());
    const int inner = window.contentsRect().width();
    // The notice takes 96 percent of the inner width, and 73 percent once the OK button is
    // showing. Both are integer divisions that round down: 400 pixels give 384 and 292.
    EXPECT_EQ(window.disclaimerLabel()->width(), inner * 96 / 100);
    window.setVersionInfoMode(true);
    EXPECT_FALSE(window.okButton()->isHidden());
    EXPECT_EQ(window.disclaimerLabel()->width(), inner * 73 / 100);
}

TEST(SplashWindow, VersionWindowClosesWithOkOrAClickOnItsTexts) {
    test::guiApp();
    for (int target = 0; target < 3; ++target) {
        int closed = 0;
        ScopedDialogRunner runner([&](QDialog& dialog) {
            auto& splash = dynamic_cast<SplashWindow&>(dialog);
            EXPECT_TRUE(splash.VersionInfoMode());
            dialog.show();
            if (target == 0)
                QTest::mouseClick(splash.okButton(), Qt::LeftButton);
            else
                QTest::mouseClick(target == 1 ? splash.versionLabel() : splash.disclaimerLabel(),
                                  Qt::LeftButton);
            // Adds one only if the click both accepted and hid the dialog, so the check for
            // exactly 1 also fails when the runner was never called.
            closed += dialog.result() == QDialog::Accepted && !dialog.isVisible();
            return dialog.result();
        });
        ShowVersionWindow();
        EXPECT_EQ(closed, 1) << target;
    }
}

TEST(SplashWindow, StartUpClosesTheSplashUnlessAClickClosedItFirst) {
    test::guiApp();
    SplashWindow* shown = ShowSplash();
    EXPECT_TRUE(shown->isVisible());
    // QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without touching a dangling pointer.
    const QPointer<SplashWindow> splash = shown;
    UnloadSplash();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());

    SplashWindow* clicked = ShowSplash();
    const QPointer<SplashWindow> early = clicked;
    QTest::mouseClick(clicked->versionLabel(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(early.isNull());
    UnloadSplash(); // finds nothing to close and goes on
}

} // namespace
} // namespace nv
