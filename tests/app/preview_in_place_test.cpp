// Every print preview the program opens stands in for the main window: it opens maximised, the
// main window is hidden while the preview is active, and it comes back, active, once the preview
// has closed.  One table over each opener: the result notice, the table of data changes, each
// simulation report and the full-automatic report.

#include "app/composed_program_test.h"
#include "frame/print/preview_window.h"
#include "reports/samples/preview_openers.h"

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
    }
}

} // namespace
