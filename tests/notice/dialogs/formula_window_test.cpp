/*
 * Checks the formula window in two ways: its content and its closing by Esc on a window without an
 * owner, and its placement relative to the owner supplied by DialogPlacementTest. The placement
 * tests show real windows and let events run before reading positions, because the window system
 * may settle them only after show().
 */
#include "notice/dialogs/formula_window.h"

#include "support/dialog_placement_check.h"
#include "support/gui_app.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(FormulaWindow, ShowsItsFormulaAndClosesOnEscape) {
    test::guiApp();
    FormulaWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("経営状況分析指標計算式"));
    window.setFormula(QStringLiteral("営業利益／売上高×100"));
    auto* formula = window.findChild<QLabel*>(QStringLiteral("lblSiki"));
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->text(), QStringLiteral("営業利益／売上高×100"));
    // Plain text keeps characters such as < in a formula from being read as markup.
    EXPECT_EQ(formula->textFormat(), Qt::PlainText);
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(DialogPlacementTest, TheFormulaWindowLiesOnTheScreenCentredOnItsOwner) {
    FormulaWindow dialog(&owner);
    // The dialog lives on the stack, so closing it must not delete it.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    check("formula", dialog);
}

// A position the opener chooses (the formula window beside its link) is kept, only brought onto
// the screen; and a shown dialog comes in front of its owner.
TEST_F(DialogPlacementTest, AnOpenersPositionIsKeptOnTheScreenAndTheDialogIsRaised) {
    FormulaWindow beside(&owner);
    beside.move(30, 40);
    beside.show();
    QApplication::processEvents();
    EXPECT_EQ(beside.pos(), QPoint(30, 40));
    beside.close();

    FormulaWindow tooFar(&owner);
    // The corner lies so near the edge of a small screen that the window would hang over it. The
    // whole frame, title bar included, has to end up inside the available area.
    tooFar.move(790, 590);
    tooFar.show();
    QApplication::processEvents();
    EXPECT_TRUE(owner.screen()->availableGeometry().contains(tooFar.frameGeometry()));
    // Activation arrives asynchronously from the window system, hence a wait of up to one second
    // instead of an immediate check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &tooFar; }, 1000));
    tooFar.close();
}

} // namespace
} // namespace nv
