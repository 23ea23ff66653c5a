// Every print preview under a window manager (Xvfb and openbox): it covers the whole screen while
// the main window is hidden behind it, so that no part of the screen is left empty, and closing
// it brings the main window back, active.

#include "desktop/desktop_program.h"

#include "frame/main/main_window.h"
#include "frame/print/preview_window.h"
#include "reports/samples/preview_openers.h"

#include <QPointer>
#include <QScreen>
#include <QTest>

#include <memory>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

using PreviewCoverTest = test::DesktopProgramTest;

// How long the window manager may take for each step under load.
constexpr int WaitMs = 10000;

QString FrameText(const QRect& r) {
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

TEST_F(PreviewCoverTest, EveryPreviewCoversTheScreenInPlaceOfTheMainWindow) {
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    const std::vector<test::PreviewOpener> cases = test::EveryPreviewOpener(*main, *session, kept);
    for (const test::PreviewOpener& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        c.open();
        if (HasFatalFailure())
            return;
        PreviewWindow* shown = test::PreviewOnScreen();
        ASSERT_NE(shown, nullptr);
        const QPointer<PreviewWindow> preview(shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown, WaitMs));
        const QRect screen = shown->screen()->availableGeometry();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown->frameGeometry() == screen; }, WaitMs))
            << "the preview at " << FrameText(shown->frameGeometry()).toStdString() << " on a screen of "
            << FrameText(screen).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !main->isVisible(); }, WaitMs)) << "the main window stays";

        shown->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.isNull(); }, WaitMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->isVisible(); }, WaitMs)) << "the main window is back";
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), WaitMs)) << "and active";
    }
}

} // namespace
