#include "frame/form_helpers.h"
#include "frame/formula_window.h"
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
        Hourglass busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(SetIMEMode, SwitchesInputOnAndOffAndSetsLatinHints) {
    app();
    QLineEdit field;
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

TEST(FormulaWindow, ShowsItsFormulaAndClosesOnEscape) {
    app();
    FormulaWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("経営状況分析指標計算式"));
    window.setFormula(QStringLiteral("営業利益／売上高×100"));
    auto* formula = window.findChild<QLabel*>(QStringLiteral("lblSiki"));
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->text(), QStringLiteral("営業利益／売上高×100"));
    EXPECT_EQ(formula->textFormat(), Qt::PlainText);
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}
