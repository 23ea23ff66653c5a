// The check windows before the result notice, the Y explanations of the notice, the tax dialogs
// and the preview of the table of data changes, used on the composed program as the user uses
// them: menus by their letters, the buttons' keys, Esc, clicks on the tool bars.

#include "composed_program_test.h"

#include "../frame/print/pdf_text.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/options/dialog_runner.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_dialog.h"
#include "frame/print/printer_settings.h"
#include "frame/session/session.h"
#include "model/numeric.h"
#include "notice/dialogs/completeness_check_window.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/dialogs/page_ribbon.h"
#include "notice/dialogs/statement_check_window.h"
#include "notice/dialogs/y_derivation_window.h"
#include "notice/dialogs/y_formula_window.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "review/pages/statement_page.h"
#include "review/windows/data_review_service.h"
#include "review/windows/data_review_window.h"
#include "review/windows/tax_dialog.h"
#include "review/windows/tax_sub_dialogs.h"
#include "settings/app_settings.h"
#include "support/largest_figures.h"
#include "support/pdf_print_dialog.h"
#include "support/whole_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace check_tax_use {

constexpr int KeysWaitMs = 5000;

// The keys go where the user's keys go: to an open menu, else to the widget with the focus, else
// to the active window.
void Press(const QKeySequence& keys) {
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr)
        target = QApplication::focusWidget();
    if (target == nullptr)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no widget takes the keys";
    QTest::keySequence(target, keys);
}

// A window in front with the keyboard.  Without a window manager (offscreen) nothing gives the
// activation back to the window under a dialog that closed; a window manager does, so the test
// does it in its place.
bool InFront(QWidget* window) {
    if (QApplication::activeWindow() != window)
        window->activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, KeysWaitMs);
}

// Types `text` a key at a time, each to the widget that has the focus then (the first key of an
// entry opens the cell's editor, which takes the others).
void Type(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, c.toLatin1());
    }
}

// Clicks a radio button or check box on its mark, where the user clicks it.
void ClickOption(QAbstractButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// A menu of the main window by its letter, then the command by its letter.
void MenuCommand(QWidget* main, Qt::Key menu, Qt::Key command) {
    ASSERT_TRUE(InFront(main));
    Press(QKeySequence(Qt::ALT | menu));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, KeysWaitMs));
    Press(QKeySequence(command));
}

// A modal dialog shown as on screen and in front, so that its keys act as they do there.
bool ShowInFront(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, KeysWaitMs);
}

class CheckAndTaxWindowsUse : public test::ComposedProgramTest {
protected:
    CheckAndTaxWindowsUse() {
        main->resize(1366, 768);
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), KeysWaitMs));
    }
    ResultNoticeService* notices() { return main->findChild<ResultNoticeService*>(); }
    ResultWindow* notice() { return qobject_cast<ResultWindow*>(main->childOfKind(ChildKind::ResultNotice)); }
    void turnChecks(bool on) {
        AppSettings settings = session.settings();
        AppOptionsData& o = settings.AppOptions;
        o.MiChk = o.GenChk = o.KenChk = o.KojidakaChk = o.JikoChk = o.FusaiChk = o.HikiChk = false;
        o.SiChk = o.KoteiChk = on;
        session.applySettings(settings);
    }
};

} // namespace check_tax_use

using namespace check_tax_use;

// Both lists hold a finding: Esc on the first box opens nothing; 確認 (Alt+C) shows the detail
// window, whose 閉じる (Alt+C) brings the same box back, any number of times; Enter is OK and
// leads to the second box, and from there to the notice.
TEST_F(CheckAndTaxWindowsUse, TheCheckBoxIsAnsweredByItsKeys) {
    turnChecks(true);
    session.applyCase([](ReviewModel& model, SimulationState&) {
        model.work.WorkSummary[siShisanGokei] = model.work.WorkSummary[siShisanGokei] + Decimal(1);
        model.data->HojinZaimu[model.data->CurPeriod + 1].BSValue[51] = Tagged(u"0"_s);
    });
    const QString finding1 = u"資産合計と負債資本合計（貸借対照表）が一致していません。"_s;
    const QString finding2 = u"[貸借対照表] 前期固定資産が入力されていません。"_s;

    // Each dialog is answered by the next keys of the script; the log says what each showed.
    std::vector<QKeySequence> keys;
    QStringList log;
    bool arrowPointer = true;
    ScopedDialogRunner runner([&](QDialog& dialog) {
        EXPECT_TRUE(ShowInFront(dialog)) << dialog.windowTitle().toStdString();
        if (auto* box = qobject_cast<InputCheckBox*>(&dialog)) {
            log << u"box: "_s + box->messageLabel()->text();
            arrowPointer = arrowPointer && QGuiApplication::overrideCursor() == nullptr;
        } else {
            log << u"window: "_s + dialog.windowTitle();
        }
        if (keys.empty()) {
            ADD_FAILURE() << "a dialog more than the script answers: " << dialog.windowTitle().toStdString();
            dialog.reject();
        } else {
            const QKeySequence next = keys.front();
            keys.erase(keys.begin());
            Press(next);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, KeysWaitMs))
            << "the keys left the dialog open: " << dialog.windowTitle().toStdString();
        return dialog.result();
    });

    keys = {QKeySequence(Qt::Key_Escape)};
    MenuCommand(main.get(), Qt::Key_V, Qt::Key_R);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(finding1)) << log[0].toStdString();
    EXPECT_FALSE(log[0].contains(finding2)) << "the second list comes in a box of its own";
    EXPECT_EQ(notice(), nullptr) << "Esc on the box opened the notice";
    EXPECT_TRUE(keys.empty());

    log.clear();
    keys = {QKeySequence(Qt::ALT | Qt::Key_C), QKeySequence(Qt::ALT | Qt::Key_C),
            QKeySequence(Qt::ALT | Qt::Key_C), QKeySequence(Qt::Key_Escape),
            QKeySequence(Qt::Key_Return),      QKeySequence(Qt::ALT | Qt::Key_C),
            QKeySequence(Qt::ALT | Qt::Key_C), QKeySequence(Qt::Key_Return)};
    MenuCommand(main.get(), Qt::Key_V, Qt::Key_R);
    EXPECT_TRUE(keys.empty());
    ASSERT_EQ(log.size(), 8) << log.join(u" | "_s).toStdString();
    const QString box1 = log[0];
    const QString box2 = log[5];
    EXPECT_TRUE(box2.contains(finding2)) << box2.toStdString();
    EXPECT_EQ(log, (QStringList{box1, u"window: 財務諸表(法人）の確認画面"_s, box1,
                                u"window: 財務諸表(法人）の確認画面"_s, box1, box2,
                                u"window: 財務諸表の確認（法人）"_s, box2}));
    EXPECT_TRUE(arrowPointer) << "the box was shown under the busy pointer";
    EXPECT_NE(notice(), nullptr) << "OK on both boxes did not open the notice";
}

// The Y page's 計算式確認 opens the derivation viewer on X1 with the company's figures; the
// indicator buttons of its bar switch the terms; 閉じる closes it.
TEST_F(CheckAndTaxWindowsUse, TheDerivationViewerIsWorkedByItsToolBar) {
    turnChecks(false);
    ASSERT_NE(notices()->open(), nullptr);
    ResultWindow* window = notice();
    ASSERT_NE(window, nullptr);
    window->showPage(2);
    QToolButton* explain = nullptr;
    for (QToolButton* button : window->findChildren<QToolButton*>())
        if (button->toolTip() == u"計算式確認"_s)
            explain = button;
    ASSERT_NE(explain, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return explain->isVisible(); }, KeysWaitMs));

    int shown = 0;
    ScopedDialogRunner runner([&](QDialog& dialog) {
        auto* viewer = qobject_cast<YDerivationWindow*>(&dialog);
        EXPECT_NE(viewer, nullptr);
        if (viewer == nullptr)
            return int(QDialog::Rejected);
        ++shown;
        EXPECT_TRUE(ShowInFront(dialog));
        EXPECT_EQ(viewer->windowTitle(), u"Ｙ評点計算確認画面 －売上高営業利益率"_s);
        EXPECT_EQ(viewer->titleText(), u"X1：売上高営業利益率"_s);
        EXPECT_TRUE(viewer->indicatorAction(0)->isChecked());
        const Scores& scores = session.scores();
        EXPECT_EQ(viewer->termFigure(0), FormatAmount(scores.YInputs[0].truncated()));
        EXPECT_EQ(viewer->termFigure(1), FormatAmount(session.work().WorkSummary[siKojidaka].truncated()));
        auto* bar = viewer->findChild<QToolBar*>(u"tlbData"_s);
        const auto click = [&](QAction* action) {
            QWidget* button = bar->widgetForAction(action);
            EXPECT_NE(button, nullptr);
            if (button != nullptr)
                QTest::mouseClick(button, Qt::LeftButton);
        };
        click(viewer->indicatorAction(3));
        EXPECT_EQ(viewer->windowTitle(), u"Ｙ評点計算確認画面 －必要運転資金月商倍率"_s);
        for (int k = 0; k < 8; ++k)
            EXPECT_TRUE(viewer->termShown(k)) << "X4 term " << k;
        EXPECT_EQ(viewer->termFigure(3), FormatAmount(scores.YInputs[21].truncated()));
        EXPECT_EQ(viewer->operatorText(9), u")÷12)"_s);
        click(viewer->indicatorAction(6));
        EXPECT_TRUE(viewer->indicatorAction(6)->isChecked());
        EXPECT_FALSE(viewer->indicatorAction(3)->isChecked());
        for (int k = 2; k < 9; ++k)
            EXPECT_FALSE(viewer->termShown(k)) << "X7 term " << k;
        EXPECT_EQ(viewer->operatorText(1), u"×100"_s);
        click(bar->actions().front());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, KeysWaitMs))
            << "閉じる left it open";
        return dialog.result();
    });
    QTest::mouseClick(explain, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
}

// The formula card of pages 5 and 6 closes by Esc and by its button's letter.
TEST_F(CheckAndTaxWindowsUse, TheFormulaCardClosesByEscAndAltC) {
    turnChecks(false);
    ASSERT_NE(notices()->open(), nullptr);
    ResultWindow* window = notice();
    window->showPage(5);
    auto* link = window->findChild<QLabel*>(u"yFormulaLink"_s);
    ASSERT_NE(link, nullptr);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_C)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        int cards = 0;
        ScopedDialogRunner runner([&](QDialog& dialog) {
            EXPECT_NE(qobject_cast<YFormulaWindow*>(&dialog), nullptr);
            ++cards;
            EXPECT_TRUE(ShowInFront(dialog));
            EXPECT_EQ(dialog.windowTitle(), u"経営状況分析評点　算出式"_s);
            Press(keys);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, KeysWaitMs));
            return dialog.result();
        });
        Q_EMIT link->linkActivated(u"y"_s);
        EXPECT_EQ(cards, 1);
    }
}

// The tax dialog from the Tools menu by its letters; its rates dialog takes keys as a rate box
// does: "150" becomes "99.9" on the key's release, Enter walks on, a pasted "-5" becomes empty
// (0) when the box is left, and OK stores the rates as typed; Esc stores nothing.
TEST_F(CheckAndTaxWindowsUse, TheRatesDialogFromTheToolsMenuTakesTheKeysOfARateBox) {
    const TaxRates before = session.model().taxRates;
    QString afterTyping, afterLeaving, focusAfterEnter;
    int round = 0;
    ScopedDialogRunner runner([&](QDialog& dialog) {
        EXPECT_TRUE(ShowInFront(dialog));
        if (auto* tax = qobject_cast<TaxDialog*>(&dialog)) {
            QTest::mouseClick(tax->ratesButton(), Qt::LeftButton);
            // OK of the tax dialog keeps what the rates dialog stored.
            tax->accept();
            return tax->result();
        }
        auto* rates = qobject_cast<TaxRatesDialog*>(&dialog);
        EXPECT_NE(rates, nullptr);
        if (rates == nullptr)
            return int(QDialog::Rejected);
        ++round;
        // The dialog opens in the first box with its rate selected, to be typed over.
        QLineEdit* first = rates->box(0);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return first->hasFocus() && first->selectedText() == first->text(); }, KeysWaitMs));
        QTest::keyClicks(first, u"150"_s);
        afterTyping = first->text();
        // Letters and signs are dropped as they are typed.
        QTest::keyClicks(first, u"ab-"_s);
        EXPECT_EQ(first->text(), afterTyping);
        Press(QKeySequence(Qt::Key_Return));
        focusAfterEnter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QLineEdit* third = rates->box(2);
        QTest::mouseClick(third, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::clipboard()->setText(u"-5"_s);
        third->paste();
        third->setText(u"-5"_s); // as far as the box lets it in
        Press(QKeySequence(Qt::Key_Tab));
        afterLeaving = third->text();
        if (round == 1)
            Press(QKeySequence(Qt::Key_Escape));
        else
            QTest::mouseClick(rates->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !rates->isVisible(); }, KeysWaitMs));
        return rates->result();
    });
    main->showSimulationMenu();
    MenuCommand(main.get(), Qt::Key_T, Qt::Key_Z);
    EXPECT_EQ(round, 1);
    EXPECT_EQ(afterTyping, u"99.9"_s);
    EXPECT_EQ(focusAfterEnter, u"txtNumZeiritu1"_s);
    EXPECT_EQ(afterLeaving, QString()) << "a negative rate is 0, shown as an empty box";
    for (int i = 0; i < TaxRateCount; ++i)
        EXPECT_EQ(session.model().taxRates.at(i), before.at(i)) << "Esc stored rate " << i;

    MenuCommand(main.get(), Qt::Key_T, Qt::Key_Z);
    EXPECT_EQ(round, 2);
    EXPECT_EQ(session.model().taxRates.at(0), *ParseNumberText(u"99.9"));
    EXPECT_EQ(session.model().taxRates.at(2), Decimal());
    EXPECT_EQ(session.model().taxRates.at(1), before.at(1));
}

namespace check_tax_use {} // namespace check_tax_use

using namespace check_tax_use;

// From the review window's roster page 2 by Alt+F, V: the table opens on page 7 of 5 + roster
// pages; the page keys move it and stop at its ends, the zoom keys stop at 20 and 200 %, printing
// pages 2 to 3 twice gives 2, 3, 2, 3, and Esc closes it and brings the main window back.
TEST_F(CheckAndTaxWindowsUse, TheChangeTablePreviewIsWorkedByItsKeys) {
    // A second roster page, as the user adds it.
    MenuCommand(main.get(), Qt::Key_V, Qt::Key_D);
    auto* review = qobject_cast<DataReviewWindow*>(main->childOfKind(ChildKind::DataReview));
    ASSERT_NE(review, nullptr);
    while (review->mintCurpage() < 6)
        review->ChangePage(2);
    if (session.work().GijyutuListPages < 2)
        review->AddPage();
    const int last = session.work().GijyutuListPages + 5;
    ASSERT_GE(last, 7);
    while (review->mintCurpage() < 7)
        review->ChangePage(2);

    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, KeysWaitMs));
    MenuCommand(main.get(), Qt::Key_F, Qt::Key_V);
    PreviewWindow* preview = ReviewServiceOf(*main)->preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview, KeysWaitMs));
    EXPECT_EQ(preview->windowTitle(), u"印刷プレビュー"_s);
    EXPECT_EQ(preview->property(ChildKindProperty).toString(), u"KakuninPrev"_s);
    EXPECT_EQ(preview->pageText(), u"7/%1ページ"_s.arg(last));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main->isVisible(); }, KeysWaitMs));

    const auto pageTools = [&] {
        QString s;
        for (const char* key : {"page0", "page1", "page2", "page3"})
            s += preview->tool(QString::fromLatin1(key))->isEnabled() ? u'1' : u'0';
        return s;
    };
    Press(QKeySequence(Qt::CTRL | Qt::Key_End));
    EXPECT_EQ(preview->pageText(), u"%1/%1ページ"_s.arg(last));
    EXPECT_EQ(pageTools(), u"1100"_s);
    Press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    EXPECT_EQ(preview->currentPage(), last);
    Press(QKeySequence(Qt::CTRL | Qt::Key_Home));
    EXPECT_EQ(preview->pageText(), u"1/%1ページ"_s.arg(last));
    EXPECT_EQ(pageTools(), u"0011"_s);
    Press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    EXPECT_EQ(preview->currentPage(), 2);
    EXPECT_EQ(pageTools(), u"1111"_s);
    Press(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    EXPECT_EQ(preview->currentPage(), 1);

    for (int i = 0; i < 10; ++i)
        Press(QKeySequence::ZoomIn);
    EXPECT_EQ(preview->zoomText(), u"ズーム 200%"_s);
    EXPECT_FALSE(preview->tool(u"zoom0"_s)->isEnabled());
    EXPECT_TRUE(preview->tool(u"zoom1"_s)->isEnabled());
    for (int i = 0; i < 10; ++i)
        Press(QKeySequence::ZoomOut);
    EXPECT_EQ(preview->zoomText(), u"ズーム 20%"_s);
    EXPECT_TRUE(preview->tool(u"zoom0"_s)->isEnabled());
    EXPECT_FALSE(preview->tool(u"zoom1"_s)->isEnabled());

    test::OnePagePdfPrintDialog dialog;
    ScopedPrintDialogRunner scoped(&dialog);
    dialog.from = 2;
    dialog.to = 3;
    dialog.copies = 2;
    dialog.outputFile = work.filePath(u"change-table.pdf"_s);
    Press(QKeySequence::Print);
    EXPECT_EQ(dialog.shown, 1);
    ASSERT_EQ(test::PdfPageCount(dialog.outputFile), 4);
    const QString titles[4] = {u"損 益 計 算 書"_s, u"利 益 処 分"_s, u"損 益 計 算 書"_s, u"利 益 処 分"_s};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(test::PdfPageText(dialog.outputFile, i + 1).contains(titles[i])) << "sheet " << i + 1;
    EXPECT_EQ(preview->zoomText(), u"ズーム 100%"_s);
    // The print job carries the table's document name.
    QProcess info;
    info.start(u"pdfinfo"_s, {dialog.outputFile});
    if (info.waitForFinished(KeysWaitMs)) {
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QRegularExpression(u"Title:\\s+Taliso2004 - 財務内容変更表\\n"_s)))
            << text.toStdString();
    }

    const QPointer<PreviewWindow> shown(preview);
    ASSERT_TRUE(InFront(preview));
    Press(QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return shown.isNull();
        },
        KeysWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->isVisible(); }, KeysWaitMs));
}

// On the largest figures the data can hold, entered in yen through the data review, every figure
// of the completeness check, of the Y derivation viewer (each indicator) and of the tax details
// stands whole in its cell or box.  With NV_SCREENSHOT_DIR set, each is kept there as a picture.
TEST_F(CheckAndTaxWindowsUse, TheLargestFiguresStandWholeInEachWindow) {
    MenuCommand(main.get(), Qt::Key_V, Qt::Key_D);
    auto* review = qobject_cast<DataReviewWindow*>(main->childOfKind(ChildKind::DataReview));
    ASSERT_NE(review, nullptr);
    test::EnterLargestFigures(*review);
    QStringList cut;
    const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
    const auto check = [&](QWidget& window, const QString& name) {
        QApplication::processEvents();
        for (const QString& cell : test::CutCells(window, test::CellTexts::Figures))
            cut << name + u": "_s + cell;
        if (!folder.isEmpty())
            window.grab().save(folder + u"/"_s + name + u".png"_s);
    };
    {
        CompletenessCheckWindow window(BuildCompletenessCheck(session.data()), main.get());
        window.show();
        // Entered in yen, shown in yen.
        for (const char* unit : {"sprTDataUnit", "sprRDataUnit", "sprKDataUnit"})
            EXPECT_EQ(window.findChild<QLabel*>(QString::fromLatin1(unit))->text(), u"円"_s) << unit;
        for (int page = 0; page < 3; ++page) {
            window.findChild<QPushButton*>(u"srbnZai%1"_s.arg(page))->click();
            check(window, u"completeness-%1"_s.arg(page));
        }
    }
    {
        YDerivationWindow window(session.scores(), session.work(), main.get());
        window.show();
        for (int k = 0; k < 12; ++k) {
            window.showIndicator(k);
            check(window, u"y-derivation-x%1"_s.arg(k + 1));
        }
    }
    {
        RetainedTaxDialog dialog(session, main.get());
        dialog.show();
        for (const int index : {0, 1, 2, 8, 9, 10, 11, 14, 15})
            EXPECT_TRUE(dialog.enter(index, index % 2 == 0 ? u"9999999999999"_s : u"-999999999999"_s))
                << index;
        check(dialog, u"retained-tax"_s);
        // Its grids do not scroll: each value stands in sight.
        for (GridView* view : {dialog.leftGrid(), dialog.rightGrid()}) {
            const QAbstractItemModel* model = view->model();
            for (int r = 0; r < model->rowCount(); ++r) {
                const QRect cell = view->visualRect(model->index(r, 1));
                if (!view->viewport()->rect().contains(cell))
                    cut << u"retained-tax row %1 「%2」 out of sight"_s.arg(r).arg(
                        model->index(r, 1).data().toString());
            }
        }
        dialog.reject();
    }
    {
        AddedValueDialog dialog({Tagged(Decimal(9'999'999'999'999)), Tagged(Decimal(9'999'999'999'999)),
                                 Tagged(Decimal(9'999'999'999'999)), Tagged(Decimal(9'999'999'999'999))},
                                main.get());
        dialog.show();
        check(dialog, u"added-value"_s);
        for (int i = 0; i < 3; ++i) {
            QLineEdit* box = dialog.box(i);
            const int need = box->fontMetrics().horizontalAdvance(box->text());
            if (need > box->contentsRect().width() - 6)
                cut << u"added-value box %1 「%2」: %3 pixels for %4"_s.arg(i)
                           .arg(box->text())
                           .arg(box->contentsRect().width())
                           .arg(need);
        }
        dialog.reject();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

namespace check_tax_use {

// The tax dialog opened by Alt+T, Z with `inside` working it as shown; OK keeps what it did.
void WithTaxDialog(QWidget* main, const std::function<void(TaxDialog&)>& inside,
                   const std::function<int(QDialog&)>& other) {
    ScopedDialogRunner runner([&](QDialog& dialog) {
        EXPECT_TRUE(ShowInFront(dialog)) << dialog.windowTitle().toStdString();
        if (auto* tax = qobject_cast<TaxDialog*>(&dialog)) {
            inside(*tax);
            tax->accept();
            return tax->result();
        }
        return other(dialog);
    });
    MenuCommand(main, Qt::Key_T, Qt::Key_Z);
}

} // namespace check_tax_use

// The added-value dialog behind 付加価値設定... of a size-based company: the deduction follows the
// amounts as they are typed and the boxes are left by Tab; OK stores the four amounts, キャンセル,
// Esc and the close box store nothing.
TEST_F(CheckAndTaxWindowsUse, TheAddedValueDialogWorksOutTheDeductionAsTheAmountsAreTyped) {
    struct Case {
        const char* pay;
        const char* interest;
        const char* rent;
        const char* deduction;
    };
    const Case cases[] = {
        {"10000000", "1000000", "2000000", "900,000"},
        {"5000000", "3000000", "2000000", "0"}, // below 0 is 0
        {"", "1000000", "2000000", "0"},        // no pay, no deduction
        {"5", "0", "0", "2"},                   // 1.5 to the even yen
        {"15", "0", "0", "4"},                  // 4.5 to the even yen
        {"3000000000", "0", "0", "900,000,000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pay);
        QString shown;
        WithTaxDialog(
            main.get(),
            [&](TaxDialog& tax) {
                ClickOption(tax.classOption(1));
                ASSERT_TRUE(tax.addedValueButton()->isEnabled());
                QTest::mouseClick(tax.addedValueButton(), Qt::LeftButton);
            },
            [&](QDialog& dialog) {
                auto* added = qobject_cast<AddedValueDialog*>(&dialog);
                EXPECT_NE(added, nullptr);
                if (added == nullptr)
                    return int(QDialog::Rejected);
                const char* typed[3] = {k.pay, k.interest, k.rent};
                for (int i = 0; i < 3; ++i) {
                    QLineEdit* box = added->box(i);
                    box->setFocus(Qt::TabFocusReason);
                    EXPECT_TRUE(
                        QTest::qWaitFor([&] { return box->selectedText() == box->text(); }, KeysWaitMs));
                    if (box->text().isEmpty() || box->hasSelectedText())
                        QTest::keyClick(box, Qt::Key_Backspace);
                    QTest::keyClicks(box, QString::fromLatin1(typed[i]));
                    Press(QKeySequence(Qt::Key_Tab));
                    if (*typed[i] == '\0') {
                        EXPECT_EQ(box->text(), u"0"_s) << "a box left empty";
                    }
                }
                shown = added->deductionText();
                QTest::mouseClick(added->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                  Qt::LeftButton);
                return added->result();
            });
        EXPECT_EQ(shown, QString::fromLatin1(k.deduction));
        const auto& stored = session.model().ZeigakuSheet.FukaValue;
        EXPECT_EQ(NumDec(stored[0]), ParseNumberText(QString::fromLatin1(k.pay)).value_or(Decimal()));
        EXPECT_EQ(NumDec(stored[3]), *ParseNumberText(QString::fromLatin1(k.deduction)));
    }

    // Esc and the close box store nothing.
    const auto before = session.model().ZeigakuSheet.FukaValue;
    for (const bool closeBox : {false, true}) {
        WithTaxDialog(
            main.get(), [&](TaxDialog& tax) { QTest::mouseClick(tax.addedValueButton(), Qt::LeftButton); },
            [&](QDialog& dialog) {
                auto* added = qobject_cast<AddedValueDialog*>(&dialog);
                added->box(0)->setFocus();
                QTest::keyClicks(added->box(0), u"123"_s);
                if (closeBox)
                    added->close();
                else
                    Press(QKeySequence(Qt::Key_Escape));
                EXPECT_FALSE(added->isVisible());
                return added->result();
            });
        EXPECT_EQ(session.model().ZeigakuSheet.FukaValue, before) << (closeBox ? "close box" : "Esc");
    }
}

// The retained-tax details behind 留保課税... of a family company: an amount typed into a cell and
// confirmed by Enter is worked into the details at once and the cursor walks on over the computed
// rows; Esc puts back what the dialog opened with.
TEST_F(CheckAndTaxWindowsUse, TheRetainedTaxDetailsTakeTypedAmountsAndEscPutsThemBack) {
    const auto before = session.model().ZeigakuSheet.RyuhoTable;
    QStringList rowsVisited;
    QString resultAfterEntry;
    bool escape = false;
    const auto answer = [&](QDialog& dialog) {
        auto* details = qobject_cast<RetainedTaxDialog*>(&dialog);
        EXPECT_NE(details, nullptr);
        if (details == nullptr)
            return int(QDialog::Rejected);
        GridView* left = details->leftGrid();
        // The dialog opens in the left grid, on its first entry row.
        EXPECT_EQ(QApplication::focusWidget(), left);
        const int headings = left->gridModel()->headingRowCount();
        rowsVisited << QString::number(left->currentIndex().row() - headings);
        // 期首利益積立金額 (row 10) is reached from row 4 by one Enter.
        for (int i = 0; i < 3; ++i) {
            Press(QKeySequence(Qt::Key_Return));
            rowsVisited << QString::number(left->currentIndex().row() - headings);
        }
        Type(u"30000000"_s);
        Press(QKeySequence(Qt::Key_Return));
        rowsVisited << QString::number(left->currentIndex().row() - headings);
        resultAfterEntry = left->model()->index(headings + 10, 1).data().toString();
        // A computed (yellow) row takes nothing: the keys typed there change no figure.
        const QString computed = left->model()->index(headings + 7, 1).data().toString();
        left->setCurrentIndex(left->model()->index(headings + 7, 1));
        Type(u"5"_s);
        Press(QKeySequence(Qt::Key_Return));
        EXPECT_EQ(left->model()->index(headings + 7, 1).data().toString(), computed);
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "an editor opened";
        if (escape)
            Press(QKeySequence(Qt::Key_Escape));
        else
            QTest::mouseClick(details->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !details->isVisible(); }, KeysWaitMs));
        return details->result();
    };
    for (const bool esc : {true, false}) {
        escape = esc;
        rowsVisited.clear();
        WithTaxDialog(
            main.get(),
            [&](TaxDialog& tax) {
                ClickOption(tax.familyOption(0));
                ClickOption(tax.retainedOption(0));
                ASSERT_TRUE(tax.retainedButton()->isEnabled());
                QTest::mouseClick(tax.retainedButton(), Qt::LeftButton);
            },
            answer);
        EXPECT_EQ(rowsVisited, (QStringList{u"2"_s, u"3"_s, u"4"_s, u"10"_s, u"11"_s})) << esc;
        EXPECT_EQ(resultAfterEntry, u"30,000,000"_s) << esc;
        if (esc)
            EXPECT_EQ(session.model().ZeigakuSheet.RyuhoTable, before) << "Esc kept an entry";
        else
            EXPECT_EQ(NumDec(session.model().ZeigakuSheet.RyuhoTable[8]), Decimal(30'000'000));
    }
}

// With a roster of one page the table has six pages: opened from the roster's page it shows page
// 6 of 6, maximised, with 次へ and 最後へ off.  Ctrl+U opens the page setup, and its OK draws the
// page again at 100 %.
TEST_F(CheckAndTaxWindowsUse, TheChangeTableOfAOnePageRosterAndItsPageSetup) {
    ASSERT_EQ(session.work().GijyutuListPages, 1) << "the sample's roster has one page";
    MenuCommand(main.get(), Qt::Key_V, Qt::Key_D);
    auto* review = qobject_cast<DataReviewWindow*>(main->childOfKind(ChildKind::DataReview));
    ASSERT_NE(review, nullptr);
    while (review->mintCurpage() < 6)
        review->ChangePage(2);
    MenuCommand(main.get(), Qt::Key_F, Qt::Key_V);
    PreviewWindow* preview = ReviewServiceOf(*main)->preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview, KeysWaitMs));
    EXPECT_TRUE(preview->isMaximized());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main->isVisible(); }, KeysWaitMs));
    ASSERT_TRUE(InFront(preview));
    EXPECT_EQ(preview->pageText(), u"6/6ページ"_s);
    EXPECT_FALSE(preview->tool(u"page2"_s)->isEnabled());
    EXPECT_FALSE(preview->tool(u"page3"_s)->isEnabled());
    EXPECT_TRUE(preview->tool(u"page1"_s)->isEnabled());

    // A print dialog cancelled prints nothing and leaves the page as it was.
    {
        test::OnePagePdfPrintDialog cancelled;
        cancelled.result = 0;
        cancelled.outputFile = work.filePath(u"cancelled.pdf"_s);
        ScopedPrintDialogRunner scoped(&cancelled);
        Press(QKeySequence::Print);
        EXPECT_EQ(cancelled.shown, 1);
        EXPECT_FALSE(QFile::exists(cancelled.outputFile));
        EXPECT_EQ(preview->pageText(), u"6/6ページ"_s);
    }
    // A print that goes through: the counter names the page the preview shows after it (it once
    // said 1/6 while page 6 stayed in view).  Each page as the preview shows it, by the page keys.
    {
        std::vector<QImage> pages;
        Press(QKeySequence(Qt::CTRL | Qt::Key_Home));
        for (int page = 1; page <= 6; ++page) {
            ASSERT_EQ(preview->pageText(), u"%1/6ページ"_s.arg(page));
            QApplication::processEvents();
            pages.push_back(preview->pagesView()->grab().toImage());
            Press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        }
        ASSERT_EQ(preview->pageText(), u"6/6ページ"_s);
        test::PdfPrintDialog printed;
        printed.outputFile = work.filePath(u"printed.pdf"_s);
        ScopedPrintDialogRunner scoped(&printed);
        Press(QKeySequence::Print);
        EXPECT_EQ(printed.shown, 1);
        EXPECT_TRUE(QFile::exists(printed.outputFile));
        QApplication::processEvents();
        const QImage after = preview->pagesView()->grab().toImage();
        int shown = 0;
        for (int page = 1; page <= 6; ++page)
            if (pages[static_cast<std::size_t>(page - 1)] == after)
                shown = page;
        ASSERT_NE(shown, 0) << "the preview shows none of the table's pages";
        EXPECT_EQ(preview->pageText(), u"%1/6ページ"_s.arg(shown));
        // Back where the test goes on.
        Press(QKeySequence(Qt::CTRL | Qt::Key_End));
        ASSERT_EQ(preview->pageText(), u"6/6ページ"_s);
    }
    Press(QKeySequence::ZoomIn);
    EXPECT_EQ(preview->zoomText(), u"ズーム 120%"_s);
    // The page setup is a modal dialog of its own loop: answered OK once it is up.
    QString setupTitle;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, preview, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        answer.stop();
        setupTitle = dialog->windowTitle();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == u"OK"_s)
                button->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    answer.start();
    Press(QKeySequence(Qt::CTRL | Qt::Key_U));
    answer.stop();
    EXPECT_EQ(setupTitle, u"ページ設定"_s);
    EXPECT_EQ(preview->zoomText(), u"ズーム 100%"_s);
    EXPECT_TRUE(preview->tool(u"zoom0"_s)->isEnabled());
    EXPECT_TRUE(preview->tool(u"zoom1"_s)->isEnabled());
    EXPECT_EQ(preview->pageText(), u"6/6ページ"_s);
    preview->close();
}

// Enter walks the fifteen rate boxes in the order of their rates, though the rate of the
// enterprises that take no reduced rate stands above the added-value rate on the window, and
// leaves the last box for OK; the cursor keys walk them too.
TEST_F(CheckAndTaxWindowsUse, EnterWalksTheRateBoxesInTheOrderOfTheRates) {
    QStringList walked;
    QString afterUp;
    WithTaxDialog(
        main.get(), [&](TaxDialog& tax) { QTest::mouseClick(tax.ratesButton(), Qt::LeftButton); },
        [&](QDialog& dialog) {
            auto* rates = qobject_cast<TaxRatesDialog*>(&dialog);
            EXPECT_NE(rates, nullptr);
            if (rates == nullptr)
                return int(QDialog::Rejected);
            EXPECT_TRUE(QTest::qWaitFor([&] { return rates->box(0)->hasFocus(); }, KeysWaitMs));
            for (int i = 0; i < TaxRateCount; ++i) {
                Press(QKeySequence(Qt::Key_Return));
                QWidget* focus = QApplication::focusWidget();
                auto* button = qobject_cast<QPushButton*>(focus);
                walked << (button != nullptr ? button->text() : focus->objectName());
            }
            rates->box(6)->setFocus();
            Press(QKeySequence(Qt::Key_Up));
            afterUp = QApplication::focusWidget()->objectName();
            Press(QKeySequence(Qt::Key_Escape));
            return rates->result();
        });
    QStringList expected;
    for (int i = 1; i < TaxRateCount; ++i)
        expected << u"txtNumZeiritu%1"_s.arg(i);
    expected << u"OK"_s;
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(afterUp, u"txtNumZeiritu5"_s);
}

// The two detail windows of the checks turn their pages from the keyboard as well: Tab reaches
// the pressed page button, the arrow keys move along the buttons and Space shows the page of the
// one reached, leaving one button pressed.
TEST_F(CheckAndTaxWindowsUse, TheDetailWindowsTurnTheirPagesByTheKeyboard) {
    StatementCheckWindow statements(BuildStatementCheck(session.data(), session.work(), false), main.get());
    CompletenessCheckWindow completeness(BuildCompletenessCheck(session.data()), main.get());
    struct Window {
        QDialog* dialog;
        PageRibbon* ribbon;
    };
    for (const Window& w :
         {Window{&statements, statements.ribbon()}, Window{&completeness, completeness.ribbon()}}) {
        SCOPED_TRACE(w.dialog->windowTitle().toStdString());
        ASSERT_TRUE(ShowInFront(*w.dialog));
        EXPECT_EQ(w.ribbon->currentPage(), 0);
        const auto button = [&](int page) {
            return w.dialog->findChild<QPushButton*>(u"srbnZai%1"_s.arg(page));
        };
        for (int tabs = 0; tabs < 6 && QApplication::focusWidget() != button(0); ++tabs)
            Press(QKeySequence(Qt::Key_Tab));
        ASSERT_EQ(QApplication::focusWidget(), button(0)) << "Tab does not reach the page buttons";
        for (const auto& [key, page] :
             {std::pair{Qt::Key_Right, 1}, std::pair{Qt::Key_Right, 2}, std::pair{Qt::Key_Left, 1}}) {
            Press(QKeySequence(key));
            Press(QKeySequence(Qt::Key_Space));
            EXPECT_EQ(w.ribbon->currentPage(), page);
            int pressed = 0;
            for (int i = 0; i < 3; ++i)
                pressed += button(i)->isChecked() ? 1 : 0;
            EXPECT_EQ(pressed, 1);
        }
        Press(QKeySequence(Qt::ALT | Qt::Key_C));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.dialog->isVisible(); }, KeysWaitMs));
    }
}

// The Y page's 計算式確認 and the viewer's indicator buttons are reached by Tab and pressed by
// Space; Esc closes the viewer.
TEST_F(CheckAndTaxWindowsUse, TheDerivationViewerIsWorkedFromTheKeyboard) {
    turnChecks(false);
    ASSERT_NE(notices()->open(), nullptr);
    ResultWindow* window = notice();
    window->showPage(2);
    QToolButton* explain = nullptr;
    for (QToolButton* button : window->findChildren<QToolButton*>())
        if (button->toolTip() == u"計算式確認"_s)
            explain = button;
    ASSERT_NE(explain, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return explain->isVisible(); }, KeysWaitMs));
    ASSERT_TRUE(InFront(main.get()));
    window->setFocus(Qt::TabFocusReason);
    for (int tabs = 0; tabs < 60 && QApplication::focusWidget() != explain; ++tabs)
        Press(QKeySequence(Qt::Key_Tab));
    ASSERT_EQ(QApplication::focusWidget(), explain) << "Tab does not reach 計算式確認";

    QString shownAfterSpace;
    bool closedByEsc = false;
    ScopedDialogRunner runner([&](QDialog& dialog) {
        auto* viewer = qobject_cast<YDerivationWindow*>(&dialog);
        EXPECT_NE(viewer, nullptr);
        if (viewer == nullptr)
            return int(QDialog::Rejected);
        EXPECT_TRUE(ShowInFront(dialog));
        auto* bar = viewer->findChild<QToolBar*>(u"tlbData"_s);
        QWidget* x4 = bar->widgetForAction(viewer->indicatorAction(3));
        for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != x4; ++tabs)
            Press(QKeySequence(Qt::Key_Tab));
        EXPECT_EQ(QApplication::focusWidget(), x4) << "Tab does not reach Ｘ4";
        Press(QKeySequence(Qt::Key_Space));
        shownAfterSpace = viewer->titleText();
        Press(QKeySequence(Qt::Key_Escape));
        closedByEsc = QTest::qWaitFor([&] { return !dialog.isVisible(); }, KeysWaitMs);
        return dialog.result();
    });
    Press(QKeySequence(Qt::Key_Space));
    EXPECT_EQ(shownAfterSpace, u"X4：必要運転資金月商倍率"_s);
    EXPECT_TRUE(closedByEsc);
}

// Line names of twenty full-width characters, as a company's statements may name their lines,
// stand whole on each page of the completeness check: in its grid and beside its grids.
TEST_F(CheckAndTaxWindowsUse, TheCompletenessCheckShowsLongLineNamesWhole) {
    const QString longName = u"長い科目名の長い科目名の長い科目名の長い"_s;
    ASSERT_EQ(longName.size(), 20);
    session.applyCase([&](ReviewModel& model, SimulationState&) {
        const std::size_t base = model.data->CurPeriod;
        for (std::size_t period : {base, base + 1})
            for (QString& label : model.data->HojinZaimu[period].BSLabel)
                if (!label.isEmpty())
                    label = longName;
    });
    CompletenessCheckWindow window(BuildCompletenessCheck(session.data()), main.get());
    ASSERT_TRUE(ShowInFront(window));
    QStringList cut;
    for (int page = 0; page < 3; ++page) {
        window.ribbon()->showPage(page);
        QApplication::processEvents();
        for (const QString& cell : test::CutCells(window, test::CellTexts::All))
            cut << u"page %1: "_s.arg(page) + cell;
        int names = 0;
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&window) || label->text() != longName)
                continue;
            ++names;
            const QRect inWindow(label->mapTo(&window, QPoint(0, 0)), label->size());
            if (label->width() < label->fontMetrics().horizontalAdvance(longName) ||
                !window.rect().contains(inWindow))
                cut << u"page %1: a name of %2 pixels in a label of %3 at %4"_s.arg(page)
                           .arg(label->fontMetrics().horizontalAdvance(longName))
                           .arg(label->width())
                           .arg(inWindow.x());
        }
        if (page > 0) {
            EXPECT_GT(names, 0) << "page " << page << " shows the line names";
        }
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// A loss: the retained and the whole taxable income show "0" in the details, not a negative
// amount.
TEST_F(CheckAndTaxWindowsUse, TheDetailsShowALossAsNoIncome) {
    session.applyUnmarked([](ReviewModel& model, SimulationState&) {
        model.ZeigakuSheet.TaxableIncome[0] = Tagged(Decimal(-5'000'000));
        model.ZeigakuSheet.TaxableIncome[1] = Tagged(Decimal(-2'000'000));
    });
    RetainedTaxDialog dialog(session, main.get());
    const int left = dialog.leftGrid()->gridModel()->headingRowCount();
    const int right = dialog.rightGrid()->gridModel()->headingRowCount();
    EXPECT_EQ(dialog.leftGrid()->model()->index(left, 1).data().toString(), u"0"_s);
    EXPECT_EQ(dialog.rightGrid()->model()->index(right, 1).data().toString(), u"0"_s);
    dialog.reject();
}
