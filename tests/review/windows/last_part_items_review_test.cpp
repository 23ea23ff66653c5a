#include "frame/options/dialog_runner.h"
#include "frame/session/session.h"
#include "model/numeric.h"
#include "model/score_fixtures.h"
#include "notice/dialogs/dialog_widgets.h"
#include "notice/dialogs/y_derivation_window.h"
#include "notice/dialogs/y_formula_window.h"
#include "review/windows/tax_dialog.h"
#include "review/windows/tax_sub_dialogs.h"
#include "support/gui_app.h"
#include "support/sample_session.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace review_last_items {

// The sample company open in a session of its own, with the user's settings.
struct OpenSample : test::SampleSession {
    OpenSample() {
        test::guiApp();
        openSample({.settings = true, .recalculate = false});
    }
    ~OpenSample() { messages.setDefaultAnswer(Answer::No); }
};

} // namespace review_last_items

using namespace review_last_items;

// The Y derivation viewer keeps one size whatever indicator it shows, at least the layout's
// 9,630 x 4,800 twips, and every one of its 13 buttons stands on its tool bar (none in an
// overflow menu), also for the indicator with two terms.
TEST(LastPartItems, TheYDerivationViewerIsOneFixedWindowWithAllItsButtonsOnItsBar) {
    test::guiApp();
    Scores scores;
    for (int i = 0; i < YInputCount; ++i)
        scores.YInputs[static_cast<std::size_t>(i)] = test::dec("-999999999999");
    auto work = std::make_unique<WorkingData>();
    work->WorkSummary[siKojidaka] = test::dec("-999999999999.9");
    work->WorkSummary[siKengyoUriage] = test::dec("-999999999999.9");
    YDerivationWindow window(scores, *work);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize size = window.size();
    EXPECT_GE(size.width(), Px(window, 9630));
    EXPECT_GE(size.height(), Px(window, 4800));
    auto* bar = window.findChild<QToolBar*>(u"tlbData"_s);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 13);
    for (const int indicator : {6, 3, 0, 9, 11, 1, 2, 4, 5, 7, 8, 10}) {
        window.indicatorAction(indicator)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(window.size(), size) << "X" << indicator + 1;
        EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "X" << indicator + 1;
        for (QAction* action : bar->actions()) {
            QWidget* button = bar->widgetForAction(action);
            ASSERT_NE(button, nullptr) << action->text().toStdString();
            EXPECT_TRUE(button->isVisible()) << action->text().toStdString();
            EXPECT_TRUE(bar->rect().contains(button->geometry())) << action->text().toStdString();
        }
        const auto* overflow = bar->findChild<QToolButton*>(u"qt_toolbar_ext_button"_s);
        EXPECT_TRUE(overflow == nullptr || !overflow->isVisible()) << "X" << indicator + 1;
    }
}

// The Y formula card names each group once, in a cell three rows high.
TEST(LastPartItems, TheYFormulaCardShowsEachGroupInOneMergedCell) {
    test::guiApp();
    YFormulaWindow window;
    const QTableWidget* grid = window.grid();
    const QString groups[4] = {u"収益性"_s, u"流動性"_s, u"安定性"_s, u"健全性"_s};
    for (int g = 0; g < 4; ++g) {
        const int row = 1 + 3 * g;
        EXPECT_EQ(grid->item(row, 0)->text(), groups[g]);
        EXPECT_EQ(grid->rowSpan(row, 0), 3) << row;
        EXPECT_EQ(grid->columnSpan(row, 0), 1) << row;
        for (int c = 1; c < 3; ++c)
            for (int r = row; r < row + 3; ++r)
                EXPECT_EQ(grid->rowSpan(r, c), 1) << r << ", " << c;
    }
    EXPECT_EQ(grid->rowSpan(0, 0), 1);
}

// The corporation and inhabitant rates open with one decimal (7.26 shows "7.3"); a rate not typed
// over stays as stored after OK, and one typed over takes the typed value.  The enterprise rates
// show their two decimals.
TEST(LastPartItems, TheRatesDialogOpensTheFirstFiveRatesWithOneDecimal) {
    OpenSample sample;
    Session& session = sample.session;
    const TaxRates stored = [] {
        TaxRates rates;
        const char* texts[6] = {"7.26", "23.25", "0", "15.04", "12.95", "7.26"};
        for (int i = 0; i < 6; ++i)
            rates.at(i) = test::dec(texts[i]);
        return rates;
    }();
    session.applyUnmarked([&](ReviewModel& model, SimulationState&) {
        for (int i = 0; i < 6; ++i)
            model.taxRates.at(i) = stored.at(i);
    });
    TaxDialog dialog(session);
    std::vector<QString> shown;
    {
        ScopedDialogRunner confirm([&](QDialog& d) {
            auto& rates = static_cast<TaxRatesDialog&>(d);
            for (int i = 0; i < 6; ++i)
                shown.push_back(rates.box(i)->text());
            // The user walks through the boxes without typing: leaving them changes no rate.
            for (int i = 0; i < 6; ++i)
                emit rates.box(i)->editingFinished();
            return int(QDialog::Accepted);
        });
        dialog.ratesButton()->click();
    }
    EXPECT_EQ(shown, (std::vector<QString>{u"7.3"_s, u"23.3"_s, QString(), u"15.0"_s, u"13.0"_s, u"7.26"_s}));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(session.model().taxRates.at(i), stored.at(i)) << i << " reopening rounds nothing";

    {
        ScopedDialogRunner type([&](QDialog& d) {
            QLineEdit* box = static_cast<TaxRatesDialog&>(d).box(0);
            box->selectAll();
            QTest::keyClicks(box, u"8.1"_s);
            return int(QDialog::Accepted);
        });
        dialog.ratesButton()->click();
    }
    EXPECT_EQ(session.model().taxRates.at(0), test::dec("8.1"));
    EXPECT_EQ(session.model().taxRates.at(1), stored.at(1));
    dialog.reject();
}

// The added-value boxes take no minus sign, typed or pasted: net interest of 5,000,000 stays a
// positive amount, and the deduction stops at 0.
TEST(LastPartItems, TheAddedValueBoxesTakeNoMinusSign) {
    test::guiApp();
    AddedValueDialog dialog({Tagged(), Tagged(), Tagged(), Tagged()});
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto type = [&](int index, const QString& keys) {
        QLineEdit* box = dialog.box(index);
        box->setFocus();
        QTest::keyClicks(box, keys);
    };
    type(0, u"10000000"_s);
    type(1, u"-5000000"_s);
    EXPECT_EQ(dialog.box(1)->text(), u"5000000"_s);
    type(2, u"2000000"_s);
    dialog.box(0)->setFocus();
    EXPECT_EQ(dialog.box(1)->text(), u"5,000,000"_s);
    EXPECT_EQ(dialog.deductionText(), u"0"_s) << "10,000,000 - 0.7 x 17,000,000 is below 0";

    // A pasted minus sign is refused as well.
    QLineEdit* rent = dialog.box(2);
    rent->setFocus();
    rent->selectAll();
    QApplication::clipboard()->setText(u"-2000000"_s);
    rent->paste();
    EXPECT_FALSE(rent->text().contains(u'-')) << rent->text().toStdString();
    dialog.box(0)->setFocus();
    EXPECT_EQ(NumDec(dialog.values()[1]), Decimal(5'000'000));
    EXPECT_FALSE(NumDec(dialog.values()[2]).isNegative());
    dialog.reject();
}

// A rate box clicked into selects its whole text, so that the typed rate replaces the old one.
TEST(LastPartItems, ARateBoxClickedIntoSelectsItsWholeText) {
    test::guiApp();
    TaxRates rates;
    rates.at(3) = test::dec("1.0");
    rates.at(7) = test::dec("9.6");
    TaxRatesDialog dialog(rates);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (const int index : {3, 7}) {
        QLineEdit* box = dialog.box(index);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        ASSERT_TRUE(box->hasFocus()) << index;
        QApplication::processEvents();
        EXPECT_EQ(box->selectedText(), box->text()) << index;
        QTest::keyClicks(box, u"2.5"_s);
        EXPECT_EQ(box->text(), u"2.5"_s) << index;
    }
    dialog.reject();
}
