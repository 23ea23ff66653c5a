// The progress windows under a window manager (openbox on a virtual screen): 「印刷しています...」
// and 「計算しています...」 show their caption but no close box, which would stop nothing; their
// キャンセル and Esc are the ways to stop the work.

#include "desktop/desktop_program.h"

#include "frame/main/main_window.h"
#include "frame/print/print_status_window.h"
#include "frame/progress/progress_frame.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "frame/window_manager_frame.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

using ProgressFrameTest = test::DesktopProgramTest;

constexpr int ProgressWaitMs = 10000;

TEST_F(ProgressFrameTest, EveryProgressWindowShowsItsCaptionWithoutACloseBoxAndStopsByEsc) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<bool(QDialog&)> cancelled;
    };
    const Case cases[] = {
        {"print",
         [this] {
             auto window = std::make_unique<PrintStatusWindow>(main.get());
             window->setAbortPrintPage(u"1ページ目を印刷しています..."_s);
             return std::unique_ptr<QDialog>(std::move(window));
         },
         [](QDialog& window) { return static_cast<PrintStatusWindow&>(window).Cancel(); }},
        {"calculation",
         [this] {
             auto window = std::make_unique<SimulationProgressDialog>(1000, main.get());
             // Esc asks whether to stop: OK.
             watcher->setDefaultAnswer(QMessageBox::Ok);
             return std::unique_ptr<QDialog>(std::move(window));
         },
         [](QDialog& window) {
             return static_cast<SimulationProgressDialog&>(window).cancelToken().isCancelled();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QDialog> window = c.make();
        const QString title = window->windowTitle();
        window->show();
        ASSERT_TRUE(test::WaitUntilSettled(window.get(), true));
        const std::optional<QMargins> frame = WindowManagerFrame(window.get());
        ASSERT_TRUE(frame.has_value());
        // No title bar of the window manager's, so no close box in it.
        EXPECT_LE(frame->top(), 2) << "a title bar of " << frame->top() << " pixels";
        const auto* caption = qobject_cast<const QLabel*>(ProgressCaption(window.get()));
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(caption->text(), title);
        EXPECT_FALSE(title.isEmpty());
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.cancelled(*window); }, ProgressWaitMs))
            << "Esc stops the work";
        window->hide();
    }
}

} // namespace
