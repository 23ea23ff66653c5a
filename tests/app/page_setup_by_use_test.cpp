// The page setup of every preview, worked by its keys on the composed program: a zoom chosen with
// Ctrl++ survives a page setup left by Esc; a margin typed in and confirmed by Enter lays out the
// page anew at 100 % with both zoom tools on, except in the whole full-automatic document, which
// keeps its zoom.  The margin is the program's from then on and is there after a restart.

#include "app/composed_program_test.h"
#include "app/dialog_driving.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/preview_window.h"
#include "reports/samples/preview_openers.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

using test::BringToFront;
using test::KeyTarget;
constexpr int SetupWaitMs = test::DialogWaitMs;

// Drives the page setup that `press` opens, once it is in front with the keyboard.
void InPageSetup(const std::function<void()>& press, const std::function<void(PageSetupDialog&)>& drive,
                 bool& seen) {
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        timer.stop();
        seen = true;
        EXPECT_TRUE(BringToFront(*dialog));
        drive(*dialog);
    });
    timer.start();
    press();
}

class PageSetupByUseTest : public test::ComposedProgramTest {};

TEST_F(PageSetupByUseTest, EscKeepsTheZoomAndANewMarginLaysOutAtOneHundredPercent) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), SetupWaitMs));
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    int left = session.settings().PrintMargins.MarginLeft;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        SCOPED_TRACE(opener.name.toStdString());
        const bool wholeDocument = opener.name == u"full-automatic report"_s;
        opener.open();
        QPointer<PreviewWindow> preview = test::PreviewOnScreen();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(BringToFront(*preview));
        const QString atHundred = preview->zoomText();
        QTest::keyClick(KeyTarget(*preview), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(KeyTarget(*preview), Qt::Key_Plus, Qt::ControlModifier);
        const QString zoomed = preview->zoomText();
        ASSERT_NE(zoomed, atHundred) << "Ctrl++ zoomed nothing";

        bool seen = false;
        ASSERT_TRUE(BringToFront(*preview));
        InPageSetup([&] { QTest::keyClick(KeyTarget(*preview), Qt::Key_U, Qt::ControlModifier); },
                    [](PageSetupDialog& dialog) {
                        dialog.tabs()->setCurrentIndex(1);
                        QTest::keyClick(KeyTarget(dialog), Qt::Key_L, Qt::AltModifier);
                        QTest::keyClicks(KeyTarget(dialog), u"30"_s);
                        QTest::keyClick(KeyTarget(dialog), Qt::Key_Escape);
                    },
                    seen);
        ASSERT_TRUE(seen) << "Ctrl+U opened no page setup";
        EXPECT_EQ(preview->zoomText(), zoomed) << "Esc changed the zoom";
        EXPECT_EQ(session.settings().PrintMargins.MarginLeft, left) << "Esc changed the margin";

        left += 100;
        const QString typed = QString::number(left / 100.0);
        seen = false;
        ASSERT_TRUE(BringToFront(*preview));
        InPageSetup([&] { QTest::keyClick(KeyTarget(*preview), Qt::Key_U, Qt::ControlModifier); },
                    [&typed](PageSetupDialog& dialog) {
                        dialog.tabs()->setCurrentIndex(1);
                        QTest::keyClick(KeyTarget(dialog), Qt::Key_L, Qt::AltModifier);
                        EXPECT_EQ(QApplication::focusWidget(), dialog.marginBox(2));
                        QTest::keyClicks(KeyTarget(dialog), typed);
                        QTest::keyClick(KeyTarget(dialog), Qt::Key_Return);
                    },
                    seen);
        ASSERT_TRUE(seen);
        EXPECT_EQ(session.settings().PrintMargins.MarginLeft, left);
        EXPECT_NEAR(preview->targetPage().MarginLeft, left / 100.0 * TwipsPerMm, 1e-6);
        if (wholeDocument) {
            EXPECT_EQ(preview->zoomText(), zoomed) << "the whole document keeps its zoom";
        } else {
            EXPECT_EQ(preview->zoomText(), atHundred) << "the page is laid out anew at 100 %";
            EXPECT_TRUE(preview->tool(u"zoom0"_s)->isEnabled());
            EXPECT_TRUE(preview->tool(u"zoom1"_s)->isEnabled());
        }
        preview->close();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const PreviewWindow* shown = preview.data();
                return shown == nullptr || !shown->isVisible();
            },
            SetupWaitMs));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(BringToFront(*main));
    }
    Session restarted;
    restarted.loadSettings();
    EXPECT_EQ(restarted.settings().PrintMargins.MarginLeft, left);
}

} // namespace
