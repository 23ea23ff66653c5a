// Ctrl+W and Ctrl+F4 close every child window of the work area, whatever its frame: the
// simulation menu, the scores, each simulation's input (those without a control box among them)
// and result, the full-automatic result, the data review and the notice.  Each key is pressed as
// the user presses it, on the widget that has the keyboard in the window in front.

#include "frame/main/child_capabilities.h"
#include "frame/main/main_window.h"
#include "frame/main/score_view.h"
#include "review/windows/data_review_service.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"

#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int ChildKeysWaitMs = 5000;

using ChildWindowKeysProgram = test::ChildWindowProgram;

} // namespace

TEST(ChildWindowKeys, CtrlWAndCtrlF4CloseEveryChildWindow) {
    using Program = ChildWindowKeysProgram;
    using Case = test::ChildWindowCase<Program>;
    const auto cases = test::EveryChildWindowCase<Program>();
    const QKeySequence keys[] = {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)};
    for (const Case& c : cases) {
        for (const QKeySequence& key : keys) {
            SCOPED_TRACE(std::string(c.window) + " by " + key.toString().toStdString());
            // A program of its own for each window and key: the scores, once closed, come back
            // only with the next file.
            Program program;
            MainWindow& main = program.mainWindow();
            const QPointer<QWidget> window = c.open(program);
            ASSERT_FALSE(window.isNull()) << "the window did not open";
            const QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
            ASSERT_FALSE(frame.isNull());
            // In front, with the keyboard in it, as the user finds it before pressing the key.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    // (A window without an input of its own has the keyboard on its frame.)
                    const QWidget* focus = QApplication::focusWidget();
                    const QWidget* shown = window.data();
                    const QMdiSubWindow* holder = frame.data();
                    return shown != nullptr && holder != nullptr && main.isEnabled() &&
                           main.activeChild() == shown && focus != nullptr &&
                           (focus == holder || holder->isAncestorOf(focus));
                },
                ChildKeysWaitMs))
                << "the window is not the active one with the keyboard";
            // A result asks whether to apply its case: no.
            program.answerEveryQuestion(Answer::No);
            QTest::keyClick(QApplication::focusWidget(), key[0].key(), key[0].keyboardModifiers());
            const auto gone = [&] {
                const QMdiSubWindow* shown = frame.data();
                return shown == nullptr || !shown->isVisible();
            };
            EXPECT_TRUE(QTest::qWaitFor(gone, ChildKeysWaitMs)) << "the window is still open";
        }
    }
}
