/*
 * Exercises two dialogs about the Y score: YDerivationWindow, which shows the terms behind one of
 * twelve indicators, and YFormulaWindow, a card of formulas. The derivation tests fill Scores and
 * WorkingData through Figures, hand both to the window, choose an indicator by its action or by
 * showIndicator, and read back what is on display. The formula tests compare the table with
 * BuildYFormulaCard and find the labels and the close button by object name.
 */
#include "notice/dialogs/y_derivation_window.h"
#include "notice/dialogs/y_formula_window.h"

#include "model/score_fixtures.h"
#include "notice/charts/chart_painter.h"
#include "support/gui_app.h"
#include "support/tool_picture_references.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace nv {
namespace {

// Input i holds 1000 + i, so a displayed figure points back to its source: 1,026 comes from
// YInputs[26]. Three values depart from this to test signs and dropped decimals.
struct Figures {
    Scores scores;
    std::unique_ptr<WorkingData> work = std::make_unique<WorkingData>();
    Figures() {
        for (int i = 0; i < YInputCount; ++i)
            scores.YInputs[static_cast<std::size_t>(i)] = Decimal(1000 + i);
        // Must follow the loop, which would otherwise overwrite it with 1016.
        scores.YInputs[16] = Decimal(-1234);
        // The pair tells cutting from rounding: rounded, they would read 1,235 and -1,235, and a
        // floor would turn the second alone into -1,235.
        work->WorkSummary[siKojidaka] = test::dec("1234.9");
        work->WorkSummary[siKengyoUriage] = test::dec("-1234.9");
    }
};

class YWindowsTest : public ::testing::Test {
protected:
    // A QWidget can't be constructed before a QApplication exists, so this runs ahead of each test
    // body.
    void SetUp() override { test::guiApp(); }
};

TEST_F(YWindowsTest, DerivationViewerShowsTheTermsOfTheChosenIndicator) {
    Figures f;
    YDerivationWindow window(f.scores, *f.work);
    EXPECT_EQ(window.indicator(), 0);
    EXPECT_TRUE(window.indicatorAction(0)->isChecked());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ｙ評点計算確認画面 －売上高営業利益率"));

    window.indicatorAction(3)->trigger(); // Ｘ4: eight terms
    EXPECT_EQ(window.indicator(), 3);
    EXPECT_TRUE(window.indicatorAction(3)->isChecked());
    EXPECT_FALSE(window.indicatorAction(0)->isChecked());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ｙ評点計算確認画面 －必要運転資金月商倍率"));
    EXPECT_EQ(window.titleText(), QStringLiteral("X4：必要運転資金月商倍率"));
    EXPECT_EQ(window.leadText(), QStringLiteral("＝("));
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(window.termShown(k), k < 8) << k;
    EXPECT_EQ(window.termName(1), QStringLiteral("完成工事未収入金\n・売掛金")) << "two lines";
    EXPECT_EQ(window.termFigure(0), QStringLiteral("-1,234")) << "a negative figure";
    EXPECT_EQ(window.termFigure(6), QStringLiteral("1,234")) << "cut toward zero";
    EXPECT_EQ(window.termFigure(7), QStringLiteral("-1,234")) << "cut toward zero";
    EXPECT_EQ(window.termColour(0), ToQColor(YSourceColour(YSource::BalanceSheet)));
    EXPECT_EQ(window.termColour(6), ToQColor(YSourceColour(YSource::ProfitLoss)));
    // Place 9 holds the tail of the formula and is shown although term 8 is hidden.
    EXPECT_EQ(window.operatorText(9), QStringLiteral(")÷12)"));

    // Going from eight terms to two checks that places used by the previous indicator are hidden
    // again.
    window.indicatorAction(6)->trigger(); // Ｘ7: two terms
    EXPECT_EQ(window.titleText(), QStringLiteral("X7：自己資本比率"));
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(window.termShown(k), k < 2) << k;
    EXPECT_TRUE(window.operatorShown(1));
    EXPECT_EQ(window.operatorText(1), QStringLiteral("×100"));
    for (int k = 2; k < 10; ++k)
        EXPECT_FALSE(window.operatorShown(k)) << k;
}

// The tool bar's buttons show the pictures the layout names: the door on 閉じる and a picture of
// its own on each indicator, never a desktop's generic close cross or a bare caption.
TEST_F(YWindowsTest, DerivationViewerToolBarShowsItsOwnPictures) {
    Figures f;
    YDerivationWindow window(f.scores, *f.work);
    auto* bar = window.findChild<QToolBar*>(QStringLiteral("tlbData"));
    ASSERT_NE(bar, nullptr);
    // The keys are gathered in tool bar order, so the final comparison also catches a missing,
    // extra or misplaced button.
    QStringList keys;
    for (const QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        // An action named x3 is looked up as yx3, while door is used unchanged.
        const QString key = action->objectName() == QStringLiteral("door")
                                ? QStringLiteral("door")
                                : QStringLiteral("y") + action->objectName();
        keys << key;
        EXPECT_TRUE(
            test::SameToolPicture(test::ToolPictureImage(action->icon()), test::ToolPictureReference(key)))
            << key.toStdString();
    }
    QStringList expected{QStringLiteral("door")};
    for (int n = 1; n <= 12; ++n)
        expected << QStringLiteral("yx%1").arg(n);
    EXPECT_EQ(keys, expected);
}

TEST_F(YWindowsTest, DerivationViewerReadsTheFiguresAgainAtEachShowing) {
    Figures f;
    YDerivationWindow window(f.scores, *f.work);
    window.showIndicator(6);
    EXPECT_EQ(window.termFigure(0), QStringLiteral("1,026"));
    // The window already exists when this value changes and still shows it later, so it reads the
    // caller's Scores and f must outlive it. Choosing indicator 6 a second time must therefore
    // refresh the figures, not return early because the index is the same.
    f.scores.YInputs[26] = Decimal(5000);
    window.showIndicator(6);
    EXPECT_EQ(window.termFigure(0), QStringLiteral("5,000"));
}

TEST_F(YWindowsTest, FormulaCardListsTheIndicatorsAndTheFormulas) {
    YFormulaWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("経営状況分析評点　算出式"));
    const PageGrid card = BuildYFormulaCard();
    const QTableWidget* grid = window.grid();
    // Both sizes are asserted first because item() returns null outside the table and the loop
    // dereferences it.
    ASSERT_EQ(grid->rowCount(), 13);
    ASSERT_EQ(grid->columnCount(), 3);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid->item(r, c)->text(),
                      QString(card.text(r, c)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
                << r << ", " << c;
    const auto* y = window.findChild<QLabel*>(QStringLiteral("lblSiki5"));
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->text(), QStringLiteral("Y＝215.3×A＋720（法人）　　Y＝215.3×A＋420（個人）"));
    EXPECT_EQ(y->palette().color(QPalette::WindowText), QColor(Qt::blue));
    window.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

// The card is set in the fixed-width Gothic: the table and the formula of Y at the card's size, the
// group formulas and A smaller, the formulas of two lines whole; the close button keeps the
// desktop's font.
TEST_F(YWindowsTest, FormulaCardIsSetInTheFixedWidthGothic) {
    YFormulaWindow window;
    struct Case {
        const QWidget* widget;
        qreal points;
    };
    std::vector<Case> cases{{window.grid(), 11.25}};
    // lblSiki5 is the formula of Y. Both sizes are exact in binary, so they can be compared
    // without a tolerance.
    for (int i = 0; i < 6; ++i)
        cases.push_back(
            {window.findChild<QLabel*>(QStringLiteral("lblSiki%1").arg(i)), i == 5 ? 11.25 : 9.75});
    for (const Case& c : cases) {
        ASSERT_NE(c.widget, nullptr);
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_TRUE(c.widget->font().families().contains(QStringLiteral("IPAGothic")));
        EXPECT_EQ(c.widget->font().pointSizeF(), c.points);
    }
    const auto* close = window.findChild<QPushButton*>(QStringLiteral("cmdClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->font(), QApplication::font());
    // The formulas of two lines keep both at that font.
    const QTableWidget* grid = window.grid();
    // One line break makes two lines, so a row lower than two line spacings would cut the second
    // off.
    for (const int row : {3, 4, 5, 8}) {
        SCOPED_TRACE(row);
        ASSERT_EQ(grid->item(row, 2)->text().count(QLatin1Char('\n')), 1);
        EXPECT_GE(grid->rowHeight(row), 2 * grid->fontMetrics().lineSpacing());
    }
}

} // namespace
} // namespace nv
