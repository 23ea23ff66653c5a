// Under a window manager (openbox on a virtual screen), a dialog opened from a print preview by its
// key, the page setup (Ctrl+U) and the print options (Ctrl+O), gives the keyboard back to the
// preview when it closes: the preview is active again and its keys (Ctrl++ and Ctrl+-, Esc) act
// at once, in every preview the program opens.

#include "desktop/desktop_program.h"
#include "desktop/window_manager_state.h"

#include "frame/main/main_window.h"
#include "frame/print/preview_window.h"
#include "reports/samples/preview_openers.h"

#include <QAction>
#include <QApplication>
#include <QTest>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int DialogReturnWaitMs = 10000;

class PreviewDialogReturnTest : public test::DesktopProgramTest {};

TEST_F(PreviewDialogReturnTest, TheKeyboardIsThePreviewsAgainAfterEachOfItsDialogs) {
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    int dialogs = 0;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, *session, kept)) {
        SCOPED_TRACE(opener.name.toStdString());
        opener.open();
        if (HasFatalFailure())
            return;
        PreviewWindow* shown = test::PreviewOnScreen();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(test::WaitUntilSettled(shown, true));
        const QString label = shown->zoomText().section(u"100"_s, 0, 0);
        for (const Qt::Key key : {Qt::Key_U, Qt::Key_O}) {
            if (key == Qt::Key_O && shown->tool(u"opt"_s) == nullptr)
                continue;
            SCOPED_TRACE(key == Qt::Key_U ? "Ctrl+U" : "Ctrl+O");
            const std::size_t before = watcher->seen().size();
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return watcher->seen().size() > before; }, DialogReturnWaitMs))
                << "the dialog opened";
            ++dialogs;
            // The dialog closed with Esc: the preview has the keyboard again.
            ASSERT_TRUE(QTest::qWaitForWindowActive(shown, DialogReturnWaitMs)) << test::WhereTheKeysAre();
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, DialogReturnWaitMs));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
            EXPECT_EQ(shown->zoomText(), label + u"120%"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::ControlModifier);
            EXPECT_EQ(shown->zoomText(), label + u"100%"_s);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return test::PreviewOnScreen() == nullptr; }, DialogReturnWaitMs));
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), DialogReturnWaitMs))
            << "the main window is back, active: " << test::WhereTheKeysAre();
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(dialogs, 10);
}

} // namespace
