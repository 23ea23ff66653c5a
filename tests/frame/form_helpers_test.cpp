/*
 * Checks small form helpers: a filter for number keys, a guard that shows the wait cursor while it
 * lives, and a switch for a field's input method.
 */
#include "frame/form_helpers.h"
#include "support/gui_app.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace nv;

namespace {
QApplication& app() {
    return nv::test::guiApp();
}
} // namespace

// The filter changes the key it is given: a refused key becomes 0. NumKeyAccepted takes no
// argument and reports the latest verdict, so it is read before the next key is filtered.
TEST(NumKeyFilter, LetsDigitsMinusAndBackspaceThrough) {
    app();
    struct Case {
        int key;
        bool passes;
    };
    const Case cases[] = {{'5', true},  {'0', true},  {'9', true},  {'-', true}, {8, true},
                          {'.', false}, {'a', false}, {' ', false}, {'+', false}};
    for (const Case& c : cases) {
        int key = c.key;
        EXPECT_EQ(NumKeyFilter(key), c.passes) << c.key;
        EXPECT_EQ(NumKeyAccepted(), c.passes) << c.key;
        EXPECT_EQ(key, c.passes ? c.key : 0) << c.key;
    }
}

TEST(Hourglass, PutsBackTheCursorThatWasShown) {
    app();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // The block's end destroys the guard, which is what puts the cursor back.
        Hourglass busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(SetIMEMode, SwitchesInputOnAndOffAndSetsLatinHints) {
    app();
    QLineEdit field;
    // The order matters: each mode is checked against the state the one before left, so 3 must
    // undo 2, and 4 must clear the hint set by 3.
    SetIMEMode(&field, 2);
    EXPECT_FALSE(field.testAttribute(Qt::WA_InputMethodEnabled));
    SetIMEMode(&field, 3);
    EXPECT_TRUE(field.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(field.inputMethodHints() & Qt::ImhLatinOnly);
    SetIMEMode(&field, 4);
    EXPECT_FALSE(field.inputMethodHints() & Qt::ImhLatinOnly);
    SetIMEMode(&field, 99); // unknown modes change nothing
    EXPECT_TRUE(field.testAttribute(Qt::WA_InputMethodEnabled));
}
