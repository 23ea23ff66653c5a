// A margin refused in the page setup, on a virtual screen with a window manager and the program's
// own message box: once the box is answered, the keyboard is back in the refused margin with its
// text selected, so that what the user types next replaces it.

#include "desktop/desktop_program.h"
#include "desktop/window_manager_state.h"

#include "frame/main/main_window.h"
#include "frame/print/page_setup_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int RefusalWaitMs = 20000;

class MarginRefusalTest : public test::DesktopProgramTest {};

// Keys go where the user's keys go, once a window of the program has the keyboard.
void Type(const QKeySequence& keys) {
    (void)QTest::qWaitFor(
        [] {
            const QWidget* active = QApplication::activeWindow();
            return active != nullptr && test::HasDisplayFocus(active);
        },
        RefusalWaitMs);
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keySequence(target, keys);
}

TEST_F(MarginRefusalTest, TheRefusedMarginHasTheKeyboardWithItsTextSelected) {
    struct Seen {
        bool driven = false;
        bool backInTheBox = false;
        QString selected;
        QString afterTyping;
    } seen;
    watcher->setHandler([&seen](QWidget* widget) {
        auto* dialog = qobject_cast<PageSetupDialog*>(widget);
        if (dialog == nullptr || seen.driven)
            return false; // the message box is answered OK by the watcher
        seen.driven = true;
        dialog->tabs()->setCurrentIndex(1);
        Type(QKeySequence(Qt::ALT | Qt::Key_T)); // 上(&T)
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C})
            Type(QKeySequence(key));
        Type(QKeySequence(Qt::Key_Tab));
        seen.backInTheBox = QTest::qWaitFor(
            [dialog] {
                return QApplication::activeModalWidget() == dialog &&
                       QApplication::focusWidget() == dialog->marginBox(0) && test::HasDisplayFocus(dialog);
            },
            RefusalWaitMs);
        seen.selected = dialog->marginBox(0)->selectedText();
        Type(QKeySequence(Qt::Key_5));
        seen.afterTyping = dialog->marginBox(0)->text();
        dialog->reject();
        return true;
    });
    main->router().dispatch(u"IDM_PAGESETTING"_s);
    ASSERT_TRUE(seen.driven) << "the page setup never came up";
    EXPECT_TRUE(seen.backInTheBox) << "the keyboard did not come back to the refused margin";
    EXPECT_EQ(seen.selected.toStdString(), "abc");
    EXPECT_EQ(seen.afterTyping.toStdString(), "5");
    bool told = false;
    for (const test::DialogWatcher::Seen& box : watcher->seen())
        told = told || box.text == u"余白には数値を入力してください。"_s;
    EXPECT_TRUE(told);
}

} // namespace
