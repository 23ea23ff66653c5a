// The main window's title bar names the maximised window in front, as "<program> - [<caption>]":
// also the simulation input a result's 再設定 brings back, and the input the full-automatic
// result's より詳しく opens.  Before, the completed-amount, works-choice and staff inputs came
// back with the program's title alone until the next page turn.

#include "frame/main/main_window.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int TitleBarWaitMs = 5000;

class TitleBarCaptionTest : public test::EveryChildWindow {
protected:
    // The input window in front after `leave` left `result`, once it is the active child.
    QWidget* inputAfter(QWidget* result, const char* toolName) {
        if (result == nullptr)
            return nullptr;
        if (!QTest::qWaitFor([&] { return main->isEnabled() && main->activeChild() == result; },
                             TitleBarWaitMs))
            return nullptr;
        auto* tool = result->findChild<QAction*>(QString::fromLatin1(toolName));
        if (tool == nullptr || !tool->isEnabled())
            return nullptr;
        tool->trigger();
        QWidget* input = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                input = qobject_cast<QWidget*>(main->activeChild());
                return input != nullptr && input != result && main->isEnabled();
            },
            TitleBarWaitMs);
        return input != result ? input : nullptr;
    }
};

} // namespace

TEST_F(TitleBarCaptionTest, TheTitleBarNamesTheInputAResultGoesBackTo) {
    struct Case {
        std::string window;
        std::function<QWidget*()> open; // the input in front, reached as the user reaches it
    };
    std::vector<Case> cases;
    for (const std::int32_t kind :
         {SimKinds::Soneki, SimKinds::Taisyaku, SimKinds::Rieki, SimKinds::Syokyaku, SimKinds::Kotei,
          SimKinds::KoteiSel, SimKinds::Saimu, SimKinds::Kojidaka, SimKinds::KojiSel, SimKinds::Syokuin})
        cases.push_back({"再設定 of the result of kind " + std::to_string(kind),
                         [this, kind] { return inputAfter(singleResult(kind), "smdef"); }});
    cases.push_back(
        {"再設定 of the technical-staff result", [this] { return inputAfter(staffResult(), "smdef"); }});
    // Last, as the full-automatic run leaves the simulation settings as it ran them.
    cases.push_back({"より詳しく of the full-automatic result",
                     [this] { return inputAfter(fullAutomaticResult(), "move"); }});
    // The program's own title, as it stands with nothing maximised in front.
    const QString program = session.caption();
    ASSERT_FALSE(program.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const QPointer<QWidget> input = c.open();
        ASSERT_FALSE(input.isNull()) << "no input came in front";
        const auto* frame = qobject_cast<QMdiSubWindow*>(input->parentWidget());
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return frame->isVisible() && frame->isMaximized(); }, TitleBarWaitMs));
        const QString caption = input->windowTitle();
        ASSERT_FALSE(caption.isEmpty());
        const QString expected = program + u" - ["_s + caption + u"]"_s;
        // Settled: whatever the closing of the result still does is done.
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->windowTitle() == expected; }, TitleBarWaitMs))
            << "the title bar reads 「" << main->windowTitle().toStdString() << "」, not 「"
            << expected.toStdString() << "」";
        closeAll();
    }
}
