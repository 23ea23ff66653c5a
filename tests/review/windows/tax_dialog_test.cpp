#include "review/windows/tax_dialog.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/options/dialog_runner.h"
#include "frame/session/session.h"
#include "model/tax_calc.h"
#include "review/windows/data_review_service.h"
#include "review/windows/tax_sub_dialogs.h"
#include "support/gui_app.h"
#include "support/sample_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// A copy of the sample company as the open command leaves it, with the user's settings.
class TaxDialogTest : public testing::Test, protected test::SampleSession {
protected:
    TaxDialogTest() {
        test::guiApp();
        openSample({.settings = true, .recalculate = false});
    }
    ~TaxDialogTest() override { messages.setDefaultAnswer(Answer::No); }

    void setCapital(int thousand, std::int32_t taxClass) {
        session.applyUnmarked([&](ReviewModel& model, SimulationState&) {
            model.work.WorkSummary[siShihonkin] = Decimal(thousand);
            model.ZeigakuSheet.JigyoMode = taxClass;
        });
    }
    static void save(QWidget& widget, const QString& name) {
        const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
        widget.show();
        QCoreApplication::processEvents();
        const QImage image = widget.grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_LE(image.width(), 1366);
        EXPECT_LE(image.height(), 768);
        if (!folder.isEmpty()) {
            EXPECT_TRUE(image.save(folder + u"/review/"_s + name));
        }
    }
};

TEST_F(TaxDialogTest, TheClassFromTheCapitalIsTheCalculationsRule) {
    struct Case {
        int capital;
        std::int32_t stored;
        bool sizeBased;
        bool flat;
    };
    for (const Case& c : std::vector<Case>{{99999, 0, false, false},
                                           {100000, 0, false, false},
                                           {100001, 0, true, false},
                                           {100000, -1, false, true},
                                           {100001, 1, true, true}}) {
        setCapital(c.capital, c.stored);
        TaxDialog dialog(session);
        EXPECT_EQ(dialog.classOption(1)->isChecked(), c.sizeBased) << c.capital;
        EXPECT_EQ(dialog.flatRateCheck()->isChecked(), c.flat) << c.capital;
        EXPECT_EQ(dialog.addedValueButton()->isEnabled(), c.sizeBased);
        EXPECT_EQ(IsLargeCapital(session.work()), c.sizeBased);
        dialog.reject();
    }
}

TEST_F(TaxDialogTest, CancelLeavesEverythingAsItWas) {
    setCapital(50000, 0);
    const auto before = session.takeSnapshot();
    const bool dirty = session.isDirty();
    {
        TaxDialog dialog(session);
        dialog.dateBox(0)->setText(u"R7/04/01"_s);
        dialog.leaveDate(0);
        EXPECT_EQ(dialog.dateBox(0)->text(), u"令和07年04月01日"_s);
        dialog.numberBox(0)->setText(u"6"_s);
        dialog.leaveBox(0);
        dialog.numberBox(1)->setText(u"123456"_s);
        dialog.leaveBox(1);
        GridModel* income = dialog.incomeGrid()->gridModel();
        EXPECT_TRUE(income->setData(income->index(2, 1), u"1000000"_s));
        EXPECT_FALSE(income->setData(income->index(2, 1), u"abc"_s));
        dialog.classOption(1)->click();
        {
            ScopedDialogRunner rates([](QDialog& d) {
                static_cast<TaxRatesDialog&>(d).box(0)->setText(u"40"_s);
                return int(QDialog::Accepted);
            });
            dialog.ratesButton()->click();
        }
        EXPECT_NE(session.model().ZeigakuSheet, before->ZeigakuSheet);
        EXPECT_NE(session.model().taxRates, before->taxRates);
        dialog.reject();
    }
    EXPECT_EQ(*session.model().data, before->data);
    EXPECT_EQ(session.work(), before->work);
    EXPECT_EQ(session.model().ZeigakuSheet, before->ZeigakuSheet);
    EXPECT_EQ(session.model().taxRates, before->taxRates);
    EXPECT_EQ(session.isDirty(), dirty);
}

TEST_F(TaxDialogTest, EscapeWithAnEntryStillInItsBoxLeavesTheSheetAsItWas) {
    TaxDialog dialog(session);
    // The class chosen at opening stays after a Cancel; the rest is as it was.
    const auto before = session.takeSnapshot();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* box = dialog.numberBox(1);
    box->setFocus();
    QTest::keyClicks(box, u"3000000"_s);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(session.model().ZeigakuSheet, before->ZeigakuSheet);
    EXPECT_EQ(session.work(), before->work);
}

TEST_F(TaxDialogTest, OkKeepsTheEntriesTheDatesAndMarksTheDataChanged) {
    setCapital(50000, 0);
    TaxDialog dialog(session);
    dialog.dateBox(0)->setText(u"H16/01/01"_s);
    dialog.dateBox(1)->setText(u"R7/04/01"_s);
    GridModel* taxes = dialog.taxGrid()->gridModel();
    EXPECT_TRUE(taxes->setData(taxes->index(1, 5), u"10000"_s));         // corporation tax interim
    EXPECT_FALSE(taxes->flags(taxes->index(3, 3)) & Qt::ItemIsEditable); // municipal addition: none
    dialog.accept();
    EXPECT_TRUE(session.isDirty());
    EXPECT_EQ(session.data().KihonInfo.Dates[0], u"平成16年01月01日"_s);
    EXPECT_EQ(session.data().KihonInfo.Dates[1], u"令和07年04月01日"_s);
    EXPECT_EQ(session.model().ZeigakuSheet.HojinZeiCalc[3].toDecimal(), Decimal(10000));
}

TEST_F(TaxDialogTest, TheFamilyOptionSettlesTheRetainedTaxAndTheTrailer) {
    session.applyUnmarked([](ReviewModel& model, SimulationState&) {
        model.ZeigakuSheet.Dozoku = -1;
        model.ZeigakuSheet.RyuhoKazei = -1;
    });
    TaxDialog dialog(session);
    EXPECT_TRUE(dialog.retainedButton()->isEnabled());
    dialog.familyOption(1)->click();
    EXPECT_FALSE(dialog.retainedButton()->isEnabled());
    EXPECT_FALSE(dialog.retainedOption(0)->isEnabled());
    EXPECT_EQ(session.model().ZeigakuSheet.RyuhoKazei, 0);
    EXPECT_EQ(dialog.retainedTaxText(), u"0"_s);
    EXPECT_EQ(session.document().TsfTrailer, 0);
    dialog.reject();
}

TEST_F(TaxDialogTest, TheRatesDialogStoresTheTypedRates) {
    TaxRates rates;
    rates.at(5) = *Decimal::parse(u"7.26"_s);
    TaxRatesDialog dialog(rates);
    EXPECT_EQ(dialog.box(5)->text(), u"7.26"_s);
    EXPECT_EQ(dialog.rates().at(5), *Decimal::parse(u"7.26"_s)); // confirming changes nothing
    dialog.box(3)->setText(u"150"_s);
    emit dialog.box(3)->editingFinished();
    EXPECT_EQ(dialog.box(3)->text(), u"99.9"_s);
    dialog.box(4)->setText(QString());
    EXPECT_EQ(dialog.rates().at(4), Decimal());
    save(dialog, u"tax-rates-dialog.png"_s);
}

TEST_F(TaxDialogTest, TheAddedValueDialogComputesBeyondTwoBillionYen) {
    AddedValueDialog dialog({Tagged(), Tagged(), Tagged(), Tagged()});
    struct Case {
        QString pay, interest, rent, deduction;
    };
    for (const Case& c : std::vector<Case>{{u"10000000"_s, u"1000000"_s, u"2000000"_s, u"900,000"_s},
                                           {u"5000000"_s, u"3000000"_s, u"2000000"_s, u"0"_s},
                                           {u"3000000000"_s, u"0"_s, u"0"_s, u"900,000,000"_s},
                                           {u"15"_s, u"0"_s, u"0"_s, u"4"_s}}) {
        dialog.box(0)->setText(c.pay);
        dialog.box(1)->setText(c.interest);
        dialog.box(2)->setText(c.rent);
        dialog.recompute();
        EXPECT_EQ(dialog.deductionText(), c.deduction) << c.pay.toStdString();
    }
    EXPECT_EQ(dialog.values()[0].toDecimal(), Decimal(15));
    dialog.box(0)->setText(u"3,000,000,000"_s);
    dialog.recompute();
    save(dialog, u"added-value-dialog.png"_s);
}

// The close box keeps the entries (the tax dialog's own Cancel still puts the whole sheet back);
// Cancel and Escape put the values of the opening back.
TEST_F(TaxDialogTest, TheDetailsDialogsCloseBoxKeepsTheEntriesCancelAndEscapePutThemBack) {
    session.applyUnmarked([](ReviewModel& model, SimulationState&) {
        model.ZeigakuSheet.Dozoku = -1;
        model.ZeigakuSheet.RyuhoKazei = -1;
    });
    const auto before = session.model().ZeigakuSheet.RyuhoTable;
    enum class Way { CloseBox, Cancel, Escape };
    for (const Way way : {Way::Cancel, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        RetainedTaxDialog dialog(session);
        EXPECT_TRUE(dialog.enter(8, u"5000000"_s));
        EXPECT_FALSE(dialog.enter(8, u"x"_s));
        EXPECT_FALSE(dialog.enter(5, u"1"_s)); // a computed value
        EXPECT_EQ(session.model().ZeigakuSheet.RyuhoTable[8].toDecimal(), Decimal(5000000));
        save(dialog, u"retained-tax-dialog.png"_s);
        switch (way) {
        case Way::CloseBox:
            dialog.close();
            break;
        case Way::Cancel:
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
            break;
        case Way::Escape:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        }
        EXPECT_FALSE(dialog.isVisible());
        if (way == Way::CloseBox)
            EXPECT_EQ(session.model().ZeigakuSheet.RyuhoTable[8].toDecimal(), Decimal(5000000));
        else
            EXPECT_EQ(session.model().ZeigakuSheet.RyuhoTable, before);
    }
}

// The boxes take only what they hold; Enter and the cursor keys walk them, but not while the
// accepted key before is still down (an input-method composition being confirmed).
TEST_F(TaxDialogTest, TheBoxesFilterTheirKeysAndEnterWalksThemWhenNoKeyIsDown) {
    TaxDialog dialog(session);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto focusAfter = [](QWidget* from, Qt::Key key) {
        from->setFocus();
        QTest::keyClick(from, key);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(focusAfter(dialog.dateBox(0), Qt::Key_Return), dialog.dateBox(1));
    EXPECT_EQ(focusAfter(dialog.dateBox(1), Qt::Key_Down), dialog.numberBox(0));
    EXPECT_EQ(focusAfter(dialog.numberBox(0), Qt::Key_Up), dialog.dateBox(1));
    EXPECT_EQ(focusAfter(dialog.numberBox(1), Qt::Key_Return), dialog.numberBox(5));
    EXPECT_EQ(focusAfter(dialog.numberBox(5), Qt::Key_Return), dialog.incomeGrid());
    EXPECT_EQ(focusAfter(dialog.numberBox(4), Qt::Key_Return), dialog.familyOption(0));
    QLineEdit* months = dialog.numberBox(0);
    months->setFocus();
    months->clear();
    QTest::keyClicks(months, u"1a-2"_s);
    EXPECT_EQ(months->text(), u"12"_s);
    QLineEdit* adjustment = dialog.numberBox(2);
    adjustment->setFocus();
    adjustment->clear();
    QTest::keyPress(adjustment, Qt::Key_Minus);
    QTest::keyClick(adjustment, Qt::Key_Return); // the "-" is still down
    EXPECT_EQ(QApplication::focusWidget(), adjustment);
    QTest::keyRelease(adjustment, Qt::Key_Minus);
    EXPECT_EQ(adjustment->text(), u"-"_s);
    EXPECT_EQ(focusAfter(adjustment, Qt::Key_Return), dialog.numberBox(3));
    dialog.reject();

    TaxRatesDialog rates(session.model().taxRates);
    rates.show();
    rates.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rates));
    rates.box(0)->clear();
    QTest::keyClicks(rates.box(0), u"7a.-2"_s);
    EXPECT_EQ(rates.box(0)->text(), u"7.2"_s);
    EXPECT_EQ(focusAfter(rates.box(0), Qt::Key_Return), rates.box(1));
    auto* ok = qobject_cast<QPushButton*>(focusAfter(rates.box(14), Qt::Key_Return));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), u"OK"_s);
    rates.reject();
}

// The tax dialog and the details dialog carry "ヘルプ(&H)", which opens the program's help (or
// says that its document is missing).
namespace {

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Presses Enter on `grid` from its current cell and expects the cells of `walk` (model rows and
// columns) in turn, then the focus on `after`.
void expectEnterWalk(GridView* grid, const std::vector<std::pair<int, int>>& walk, QWidget* after) {
    for (const auto& [row, column] : walk) {
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().row(), row) << row << "," << column;
        EXPECT_EQ(grid->currentIndex().column(), column) << row << "," << column;
    }
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

// Opens the editor of the current cell, types `keys` and returns what the editor holds.
QString typeIntoCell(GridView* grid, const QString& keys) {
    grid->edit(grid->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (editor == nullptr)
        return u"<no editor>"_s;
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    return editor->text();
}

} // namespace

// The income and tax grids: the cursor lands on the first entry cell, Enter walks the entry cells
// row by row and leaves the income grid for the first adjustment, the tax grid for OK; an editor
// takes at most 13 digits and minus signs.
TEST_F(TaxDialogTest, TheTaxGridsTakeFiguresAndEnterWalksTheirEntryCells) {
    TaxDialog dialog(session);
    showActive(dialog);
    GridView* income = dialog.incomeGrid();
    dialog.numberBox(5)->setFocus();
    QTest::keyClick(dialog.numberBox(5), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), income);
    EXPECT_EQ(income->currentIndex(), income->model()->index(1, 2));
    expectEnterWalk(income, {{1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 3}},
                    dialog.numberBox(2));
    // From the computed taxable income too.
    income->setCurrentIndex(income->model()->index(5, 1));
    expectEnterWalk(income, {}, dialog.numberBox(2));

    GridView* taxes = dialog.taxGrid();
    taxes->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(taxes->currentIndex(), taxes->model()->index(1, 2));
    QWidget* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    expectEnterWalk(
        taxes, {{1, 3}, {1, 5}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 2}, {3, 4}, {3, 5}, {4, 2}, {4, 5}}, ok);

    struct Entry {
        QString keys, shown;
    };
    for (const Entry& e : std::vector<Entry>{
             {u"12a3"_s, u"123"_s}, {u"-4x5"_s, u"-45"_s}, {u"12345678901234567"_s, u"1234567890123"_s}}) {
        income->setFocus();
        income->setCurrentIndex(income->model()->index(2, 1));
        EXPECT_EQ(typeIntoCell(income, e.keys), e.shown) << e.keys.toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    income->setFocus();
    income->setCurrentIndex(income->model()->index(2, 1));
    typeIntoCell(income, u"250000"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor stores its entry as it closes, which Qt does from the event loop.
    QApplication::processEvents();
    EXPECT_EQ(session.model().ZeigakuSheet.TaxAddition[0].toDecimal(), Decimal(250000));
    dialog.reject();
}

// Enter in the details dialog jumps over the computed rows, goes on to the right grid and from
// there to OK; each grid is entered on its first entry row.
TEST_F(TaxDialogTest, EnterInTheDetailsDialogWalksTheEntryRows) {
    RetainedTaxDialog dialog(session);
    showActive(dialog);
    GridView* left = dialog.leftGrid();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->setFocus();
    left->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(left->currentIndex(), left->model()->index(3, 1)); // value row 2, under the heading
    expectEnterWalk(left, {{4, 1}, {5, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}}, dialog.rightGrid());
    GridView* right = dialog.rightGrid();
    EXPECT_EQ(right->currentIndex(), right->model()->index(2, 1));
    expectEnterWalk(right, {{3, 1}}, dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    left->setFocus();
    left->setCurrentIndex(left->model()->index(11, 1));
    EXPECT_EQ(typeIntoCell(left, u"7b0-"_s), u"70-"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    dialog.reject();
}

// A rate box takes four characters and shows "99.9" as soon as a key that made it larger is
// released.
// The months stop at 12 as they are typed, before the box is left.  An amount box clicked into
// drops its separators and selects its whole figure (a zero shows empty), as the rate boxes do,
// and shows the figure grouped again once left; the months and date boxes select theirs too.
TEST_F(TaxDialogTest, TheMonthsStopAtTwelveAsTypedAndAClickedAmountShowsItsFigureBareAndSelected) {
    TaxDialog dialog(session);
    showActive(dialog);
    QLineEdit* months = dialog.numberBox(0);
    months->setFocus();
    months->clear();
    QTest::keyClicks(months, u"15"_s);
    EXPECT_EQ(months->text(), u"12"_s) << "as typed, before the box is left";
    EXPECT_EQ(QApplication::focusWidget(), months);

    QLineEdit* limit = dialog.numberBox(1);
    limit->setFocus();
    limit->clear();
    QTest::keyClicks(limit, u"1234567"_s);
    QTest::keyClick(limit, Qt::Key_Return);
    EXPECT_EQ(limit->text(), u"1,234,567"_s);
    QTest::mouseClick(limit, Qt::LeftButton, {}, limit->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), limit);
    EXPECT_EQ(limit->text(), u"1234567"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return limit->selectedText() == u"1234567"_s; }))
        << limit->selectedText().toStdString();
    EXPECT_EQ(limit->maxLength(), 10);
    dialog.numberBox(5)->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return limit->text() == u"1,234,567"_s; }))
        << limit->text().toStdString();
    EXPECT_EQ(limit->maxLength(), 13);

    struct Clicked {
        QLineEdit* box;
        QString text; // as the click leaves it, all selected
    };
    for (const Clicked& c : {Clicked{dialog.numberBox(2), QString()}, Clicked{months, u"12"_s}}) {
        // Set up through the keyboard: the adjustment at 0, the months at 12.
        c.box->setFocus();
        c.box->selectAll();
        QTest::keyClicks(c.box, c.text.isEmpty() ? u"0"_s : c.text);
        dialog.numberBox(5)->setFocus();
        QTest::mouseClick(c.box, Qt::LeftButton, {}, c.box->rect().center());
        EXPECT_EQ(c.box->text(), c.text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.box->selectedText() == c.text; }))
            << c.box->selectedText().toStdString();
    }
    QLineEdit* date = dialog.dateBox(0);
    date->setText(u"H16/01/01"_s);
    QTest::mouseClick(date, Qt::LeftButton, {}, date->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return date->selectedText() == date->text(); }))
        << date->selectedText().toStdString();
    dialog.reject();
}

TEST_F(TaxDialogTest, ARateAboveTheHighestBecomes999OnTheKeysRelease) {
    TaxRatesDialog rates(session.model().taxRates);
    showActive(rates);
    struct Case {
        QString keys, shown;
    };
    for (const Case& c : std::vector<Case>{
             {u"150"_s, u"99.9"_s}, {u"12.345"_s, u"12.3"_s}, {u"99.9"_s, u"99.9"_s}, {u"7"_s, u"7"_s}}) {
        QLineEdit* box = rates.box(5);
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, c.keys);
        EXPECT_EQ(box->text(), c.shown) << c.keys.toStdString();
    }
    rates.reject();
}

// The rates stand in four groups under bold headings a little larger than the captions of the
// rates, which keep the desktop's font.
TEST_F(TaxDialogTest, TheRatesDialogHeadsItsGroupsInBold) {
    TaxRatesDialog dialog(session.model().taxRates);
    const QStringList headings{u"法人税"_s, u"都道府県民税"_s, u"市町村民税"_s, u"事業税"_s};
    int found = 0;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        if (headings.contains(label->text())) {
            ++found;
            EXPECT_TRUE(label->font().bold());
            EXPECT_EQ(label->font().pointSizeF(), 9.75);
        } else {
            EXPECT_FALSE(label->font().bold());
            EXPECT_EQ(label->font().pointSizeF(), QApplication::font().pointSizeF());
        }
    }
    EXPECT_EQ(found, headings.size());
}

TEST_F(TaxDialogTest, TheHelpButtonsOpenTheHelp) {
    const auto helpAnswers = [this](QDialog& dialog) {
        auto* help = dialog.findChild<QPushButton*>(u"cmdHelp"_s);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->text(), u"ヘルプ(&H)"_s);
        messages.clear();
        help->click();
        QWidget* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"HelpWindow"_s && w->isVisible())
                shown = w;
        const bool missing = messages.count() > 0 && messages.last().text.startsWith(u"ヘルプの文書"_s);
        EXPECT_TRUE(shown != nullptr || missing);
        if (shown != nullptr)
            shown->close();
    };
    {
        TaxDialog dialog(session);
        helpAnswers(dialog);
        dialog.reject();
    }
    {
        RetainedTaxDialog dialog(session);
        helpAnswers(dialog);
        dialog.reject();
    }
}

TEST_F(TaxDialogTest, TheDialogDraws) {
    TaxDialog dialog(session);
    save(dialog, u"tax-dialog.png"_s);
    dialog.reject();
}

} // namespace
