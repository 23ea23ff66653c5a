// Every print preview the program opens stands in for the main window: it opens maximised, the
// main window is hidden while the preview is active, and it comes back, active, once the preview
// has closed, with the window the preview was opened from in front and deciding the tools.  One table over
// each opener: the result notice, the table of data changes, each simulation report and the full-automatic
// report.

#include "app/composed_program_test.h"
#include "frame/main/child_tools.h"
#include "frame/main/tool_registry.h"
#include "frame/print/preview_window.h"
#include "reports/samples/preview_openers.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

using PreviewInPlaceTest = test::ComposedProgramTest;

TEST_F(PreviewInPlaceTest, EveryPreviewOpensMaximisedInPlaceOfTheMainWindowUntilItCloses) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), 3000));
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    const std::vector<test::PreviewOpener> cases = test::EveryPreviewOpener(*main, session, kept);

    for (const test::PreviewOpener& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        c.open();
        if (testing::Test::HasFatalFailure())
            return;
        PreviewWindow* shown = test::PreviewOnScreen();
        ASSERT_NE(shown, nullptr);
        const QPointer<PreviewWindow> preview(shown);
        EXPECT_TRUE(shown->windowState().testFlag(Qt::WindowMaximized));
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !main->isVisible(); }, 3000))
            << "the main window is still shown behind the preview";

        shown->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.isNull(); }, 3000)) << "the preview is gone";
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->isVisible(); }, 3000)) << "the main window is back";
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), 3000)) << "and active";
        // The window it was opened from is the active child in front again, with its own tools
        // and status texts.
        if (!c.openedFrom)
            continue;
        QObject* from = c.openedFrom();
        ASSERT_NE(from, nullptr);
        QTest::qWait(50);
        EXPECT_EQ(main->activeChild(), from);
        EXPECT_EQ(main->workspace()->subWindowList(QMdiArea::StackingOrder).constLast()->widget(), from);
        EXPECT_EQ(main->tools().states().state(), ToolStateOf(from));
        const ChildToolView view = ToolViewOf(from);
        for (int panel = 1; panel <= 2; ++panel) {
            if (const std::optional<QString>& text = view.texts[static_cast<std::size_t>(panel - 1)]) {
                EXPECT_EQ(main->statusText(panel), *text) << "panel " << panel;
            }
        }
    }
}

} // namespace
