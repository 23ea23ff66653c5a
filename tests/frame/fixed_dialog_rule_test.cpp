// Which windows count as fixed dialogs, whose frame offers only a close button: every top-level
// dialog unless its flags ask for a minimise or maximise button, and nothing else.

#include "frame/fixed_dialog_frame.h"
#include "support/gui_app.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace nv {
namespace {

// The table holds functions that build the windows, so each window exists only while its own case
// runs. None is shown: the rule is asked of the flags and type alone.
TEST(FixedDialogRule, EveryDialogWithoutMinimiseOrMaximiseAndNothingElse) {
    // Qt needs the application object before the first widget, so this comes ahead of owner.
    test::guiApp();
    QMainWindow owner;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        bool fixed;
    };
    const Case cases[] = {
        {"a plain dialog", [&] { return std::make_unique<QDialog>(&owner); }, true},
        {"a dialog without an owner", [] { return std::make_unique<QDialog>(); }, true},
        {"a dialog with a close button only",
         [&] {
             // CustomizeWindowHint switches off the default title bar hints, leaving just the
             // title and close button named here.
             return std::make_unique<QDialog>(&owner, Qt::Dialog | Qt::CustomizeWindowHint |
                                                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
         },
         true},
        {"a message box", [&] { return std::make_unique<QMessageBox>(&owner); }, true},
        {"a dialog asking for minimise",
         [&] { return std::make_unique<QDialog>(&owner, Qt::Dialog | Qt::WindowMinimizeButtonHint); }, false},
        {"a dialog asking for maximise",
         [&] { return std::make_unique<QDialog>(&owner, Qt::Dialog | Qt::WindowMaximizeButtonHint); }, false},
        {"a main window", [] { return std::make_unique<QMainWindow>(); }, false},
        {"a dialog inside another window",
         [&] {
             auto inner = std::make_unique<QDialog>(&owner);
             // Qt::Widget takes away the window type, so this is still a QDialog by class but now
             // a child inside owner. A check of the class alone would wrongly count it.
             inner->setWindowFlags(Qt::Widget);
             return inner;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroyed at the end of each pass, before owner, which thereby drops it from its
        // children and does not delete it again.
        const std::unique_ptr<QWidget> window = c.make();
        EXPECT_EQ(IsFixedDialog(window.get()), c.fixed);
    }
    EXPECT_FALSE(IsFixedDialog(nullptr));
}

} // namespace
} // namespace nv
