// Where a window stands from the moment it appears (Xvfb and openbox): the program places a
// window before the window manager maps it, by the frame the window manager says it will draw, so
// that a dialog, a message box and a progress window gone again at once all stand centred on
// their owner wherever the screen showed them, and none moves after it appeared.  Kinds whose
// frames differ (a fixed size has no grip along the bottom) take turns, so that the frame of the
// last window is no guess for the next.

#include "desktop/desktop_program.h"
#include "desktop/screen_watch.h"

#include "frame/form_helpers.h"
#include "frame/main/main_window.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "frame/window_manager_frame.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class FirstMapTest : public test::DesktopProgramTest {
protected:
    std::unique_ptr<QWidget> fixedDialog() {
        auto dialog = std::make_unique<QDialog>(main.get());
        auto* layout = new QVBoxLayout(dialog.get());
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(new QLabel(u"大きさの決まったダイアログ"_s));
        dialog->setWindowTitle(u"固定"_s);
        return dialog;
    }

    std::unique_ptr<QWidget> resizableDialog() {
        auto dialog = std::make_unique<QDialog>(main.get());
        dialog->setWindowTitle(u"可変"_s);
        dialog->resize(421, 187);
        return dialog;
    }

    std::unique_ptr<QWidget> messageBox() {
        return std::make_unique<QMessageBox>(QMessageBox::Information, u"確認"_s, u"処理が終了しました。"_s,
                                             QMessageBox::Ok, main.get());
    }

    std::unique_ptr<QWidget> progressWindow() {
        auto dialog = std::make_unique<SimulationProgressDialog>(1000, main.get());
        dialog->setModal(false);
        return dialog;
    }
};

TEST_F(FirstMapTest, EveryKindOfWindowStandsCentredFromItsFirstMap) {
    // The test shows and hides the windows itself.
    watcher->setHandler([](QWidget*) { return true; });
    test::ScreenWatch screenWatch;
    ASSERT_TRUE(screenWatch.watching());
    enum class Stay { UntilFocused, GoneWhenSeen };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        Stay stay;
    };
    const Case kinds[] = {
        {"a fixed dialog", [&] { return fixedDialog(); }, Stay::UntilFocused},
        {"a resizable dialog", [&] { return resizableDialog(); }, Stay::UntilFocused},
        {"a progress window gone at once", [&] { return progressWindow(); }, Stay::GoneWhenSeen},
        {"a message box", [&] { return messageBox(); }, Stay::UntilFocused},
        {"a resizable dialog gone at once", [&] { return resizableDialog(); }, Stay::GoneWhenSeen},
        {"a fixed dialog gone at once", [&] { return fixedDialog(); }, Stay::GoneWhenSeen},
        {"a progress window", [&] { return progressWindow(); }, Stay::UntilFocused},
    };
    const QRect screen = main->screen()->availableGeometry();
    for (int round = 0; round < 2; ++round)
        for (const Case& kind : kinds) {
            const std::unique_ptr<QWidget> window = kind.make();
            window->show();
            const auto id = window->internalWinId();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !screenWatch.standings(id).empty(); }, 10000))
                << kind.name << " never appeared";
            if (kind.stay == Stay::UntilFocused) {
                EXPECT_TRUE(test::WaitUntilSettled(window.get(), true)) << kind.name;
            }
            window->hide();
            test::DialogWatcher::Seen seen;
            seen.className = QString::fromLatin1(kind.name);
            seen.title = window->windowTitle();
            seen.client = window->geometry();
            seen.ownerFrame = FrameOnScreen(main.get());
            seen.ownerClient = main->geometry();
            seen.stood = screenWatch.standings(id);
            const QString fault = test::PlacementFault(seen, screen);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            EXPECT_EQ(seen.stood.size(), 1U) << kind.name << " moved after it appeared";
        }
}

} // namespace
