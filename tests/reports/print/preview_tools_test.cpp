// The tools of every print preview clicked as the user clicks them in the composed program: the
// page moves and their enabled states and page text, the zoom from 20 to 200 % in steps of 20, the
// page dragged by the mouse to scroll it, the rows box (typed numbers held to 5 to 200, an entry
// chosen from its list, the page lowered to the new last page), the page setup, the print dialog
// (a cancel changes nothing; a print of two pages, two copies, gives each copy the whole range and
// brings the zoom back to 100 %) and 閉じる, which brings the main window back; and the same tools
// by the keys the manual gives them.  One table over every preview the program opens: the result
// notice, the table of data changes, each simulation report and the full-automatic report.

#include "app/composed_program_test.h"
#include "automatic/core/omakase_result_file.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/pdf_text.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_dialog.h"
#include "frame/print/print_options_dialog.h"
#include "frame/print/printer_settings.h"
#include "reports/samples/preview_openers.h"
#include "reports/samples/report_samples.h"
#include "reports/windows/sim_report_windows.h"
#include "support/pdf_print_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace preview_tools_test {

constexpr int WaitMs = 3000;

// The print dialog answered as a user answers it: a cancel, or pages `from` to `to` in `copies`
// collated copies to a PDF file.
class PreviewToolsTest : public test::ComposedProgramTest {
protected:
    PreviewWindow* open(const test::PreviewOpener& opener) {
        opener.open();
        PreviewWindow* preview = test::PreviewOnScreen();
        if (preview == nullptr || !QTest::qWaitForWindowActive(preview, WaitMs) ||
            !QTest::qWaitFor(
                [&] {
                    return QApplication::activeWindow() == preview && !main->isVisible() &&
                           QApplication::focusWidget() != nullptr &&
                           QApplication::focusWidget()->window() == preview;
                },
                WaitMs))
            return nullptr;
        return preview;
    }
    // Clicks the tool-bar button of the tool `key`; false when the preview has no such button.
    static bool click(PreviewWindow* preview, const QString& key) {
        QAction* action = preview->tool(key);
        if (action == nullptr)
            return false;
        for (QToolBar* bar : preview->findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(action)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        return false;
    }
    static bool enabled(PreviewWindow* preview, const QString& key) {
        return preview->tool(key)->isEnabled();
    }
    // Types `text` into the rows box over what it shows and presses Enter.
    static void typeRows(QComboBox* box, const QString& text) {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }
};

// The page buttons as the page shown allows them: back only past page 1, on only before the last.
void ExpectPageTools(PreviewWindow* preview, int page) {
    const int last = preview->mintMaxPage();
    EXPECT_EQ(preview->currentPage(), page);
    EXPECT_EQ(preview->pageText(), u"%1/%2ページ"_s.arg(page).arg(last));
    EXPECT_EQ(preview->tool(u"page0"_s)->isEnabled(), page > 1);
    EXPECT_EQ(preview->tool(u"page1"_s)->isEnabled(), page > 1);
    EXPECT_EQ(preview->tool(u"page2"_s)->isEnabled(), page < last);
    EXPECT_EQ(preview->tool(u"page3"_s)->isEnabled(), page < last);
}

TEST_F(PreviewToolsTest, EveryPreviewsToolsByClicks) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), WaitMs));
    const bool readPdf = test::HavePdfToText();
    QTemporaryDir folder;
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    std::vector<test::PreviewOpener> openers = test::EveryPreviewOpener(*main, session, kept);
    // The whole full-automatic document of every code the sample's run gives, many pages over
    // codes of several kinds.
    QTemporaryDir omakaseFolder;
    test::ReportSamples samples;
    QString why;
    ASSERT_TRUE(test::BuildReportSamples(samples, omakaseFolder.path(), &why)) << why.toStdString();
    auto* reports = main->findChild<SimReportWindows*>();
    ASSERT_NE(reports, nullptr);
    openers.push_back({u"full-automatic document of every code"_s,
                       [&] {
                           OmakaseReportRequest request;
                           request.codes = samples.omakaseCodes;
                           request.context.trade = samples.trade;
                           request.context.zeigaku = samples.zeigaku;
                           request.context.kojidakaRatioMode = samples.kojidakaRatioMode;
                           const QString from = omakaseFolder.path();
                           request.loader = [from](const QString& code) {
                               return LoadOmakaseResultFile(code, from).grid;
                           };
                           reports->openOmakase(nullptr, request);
                       },
                       {}});
    int paged = 0, withRows = 0, printedTwice = 0, n = 0;
    for (const test::PreviewOpener& opener : openers) {
        SCOPED_TRACE(opener.name.toStdString());
        PreviewWindow* preview = open(opener);
        ASSERT_NE(preview, nullptr);
        const bool pageMoves = preview->tools().pageMoves;

        // The page moves.
        if (pageMoves) {
            ExpectPageTools(preview, 1);
            const int last = preview->mintMaxPage();
            if (last >= 2) {
                ++paged;
                ASSERT_TRUE(click(preview, u"page3"_s)); // 最後へ
                ExpectPageTools(preview, last);
                click(preview, u"page2"_s); // 次へ, disabled on the last page
                ExpectPageTools(preview, last);
                click(preview, u"page1"_s); // 前へ
                ExpectPageTools(preview, last - 1);
                click(preview, u"page2"_s);
                ExpectPageTools(preview, last);
                click(preview, u"page0"_s); // 先頭へ
                ExpectPageTools(preview, 1);
                click(preview, u"page1"_s);
                ExpectPageTools(preview, 1);
            }
        }

        // The zoom: ten clicks on 拡大 stop at 200 %, ten on 縮小 at 20 %.
        const QString label = preview->zoomText().section(u"100"_s, 0, 0);
        EXPECT_EQ(preview->zoomText(), label + u"100%"_s);
        for (int i = 0; i < 10; ++i)
            click(preview, u"zoom0"_s);
        EXPECT_EQ(preview->zoomText(), label + u"200%"_s);
        EXPECT_FALSE(enabled(preview, u"zoom0"_s));
        EXPECT_TRUE(enabled(preview, u"zoom1"_s));
        // The page alone is dragged by the mouse to scroll it: 60 pixels left and 40 up show
        // what stood 60 pixels to the right and 40 below.
        if (pageMoves) {
            auto* area = preview->findChild<QScrollArea*>();
            ASSERT_NE(area, nullptr);
            QScrollBar* across = area->horizontalScrollBar();
            QScrollBar* down = area->verticalScrollBar();
            ASSERT_GT(down->maximum(), 40) << "the page at 200 % is taller than the window";
            const int x = across->value(), y = down->value();
            QWidget* view = preview->pagesView();
            // The mouse moves on the screen, under a page that moves with the drag.
            const QPoint from = area->viewport()->mapToGlobal(area->viewport()->rect().center());
            QTest::mousePress(view, Qt::LeftButton, {}, view->mapFromGlobal(from));
            QTest::mouseMove(view, view->mapFromGlobal(from - QPoint(30, 20)));
            QTest::mouseMove(view, view->mapFromGlobal(from - QPoint(60, 40)));
            QTest::mouseRelease(view, Qt::LeftButton, {}, view->mapFromGlobal(from - QPoint(60, 40)));
            EXPECT_EQ(across->value(), std::min(x + 60, across->maximum()));
            EXPECT_EQ(down->value(), y + 40);
        }
        for (int i = 0; i < 10; ++i)
            click(preview, u"zoom1"_s);
        EXPECT_EQ(preview->zoomText(), label + u"20%"_s);
        EXPECT_TRUE(enabled(preview, u"zoom0"_s));
        EXPECT_FALSE(enabled(preview, u"zoom1"_s));
        click(preview, u"zoom0"_s);
        EXPECT_EQ(preview->zoomText(), label + u"40%"_s);
        EXPECT_TRUE(enabled(preview, u"zoom0"_s));
        EXPECT_TRUE(enabled(preview, u"zoom1"_s));

        // The rows box: numbers held to 5 to 200, letters not typed, an entry chosen from its list;
        // more rows to a page lower the page shown to the new last page.
        if (QComboBox* box = preview->rowsBox()) {
            ++withRows;
            typeRows(box, u"3"_s);
            EXPECT_EQ(box->currentText(), u"5"_s);
            const int most = preview->mintMaxPage();
            click(preview, u"page3"_s);
            EXPECT_EQ(preview->currentPage(), most);
            typeRows(box, u"2a50"_s);
            EXPECT_EQ(box->currentText(), u"200"_s) << "250, the letter not typed, held to 200";
            EXPECT_LE(preview->mintMaxPage(), most);
            ExpectPageTools(preview, preview->mintMaxPage());
            // Alt+Down opens the list; the last entry is "10".
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
            QAbstractItemView* list = box->view();
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, WaitMs));
            QTest::keyClick(list, Qt::Key_End);
            QTest::keyClick(list, Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, WaitMs));
            EXPECT_EQ(box->currentText(), u"10"_s);
            EXPECT_GE(preview->mintMaxPage(), preview->currentPage());
            ExpectPageTools(preview, preview->currentPage());
        }

        // The page setup accepted at 200 %: the preview lays its pages out again at 100 %, but the
        // whole full-automatic document keeps its zoom.
        while (enabled(preview, u"zoom0"_s))
            click(preview, u"zoom0"_s);
        int setups = 0;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget())) {
                ++setups;
                dialog->accept();
            }
        });
        answer.start();
        ASSERT_TRUE(click(preview, u"pageset"_s));
        answer.stop();
        EXPECT_EQ(setups, 1);
        const bool keepsZoom = opener.name.startsWith(u"full-automatic"_s);
        EXPECT_EQ(preview->zoomText(), label + (keepsZoom ? u"200%"_s : u"100%"_s));
        EXPECT_EQ(enabled(preview, u"zoom0"_s), !keepsZoom);
        EXPECT_TRUE(enabled(preview, u"zoom1"_s));

        // Print: a cancelled dialog leaves the page and the zoom; a print of the first two pages
        // (or the one page) in two copies gives each copy the whole range, and the zoom is 100 %.
        if (pageMoves)
            click(preview, u"page3"_s);
        const int page = preview->currentPage();
        const QString zoom = preview->zoomText();
        {
            test::OnePagePdfPrintDialog dialog;
            ScopedPrintDialogRunner scoped(&dialog);
            dialog.result = 0;
            click(preview, u"print"_s);
            EXPECT_EQ(dialog.shown, 1);
            EXPECT_EQ(dialog.offeredTo, preview->mintMaxPage()) << "every page offered";
            EXPECT_EQ(preview->currentPage(), page);
            EXPECT_EQ(preview->zoomText(), zoom);
        }
        {
            test::OnePagePdfPrintDialog dialog;
            ScopedPrintDialogRunner scoped(&dialog);
            dialog.to = std::min(2, preview->mintMaxPage());
            dialog.copies = 2;
            dialog.outputFile = folder.filePath(u"preview%1.pdf"_s.arg(++n));
            click(preview, u"print"_s);
            EXPECT_EQ(dialog.shown, 1);
            EXPECT_EQ(preview->zoomText(), label + u"100%"_s);
            EXPECT_TRUE(enabled(preview, u"zoom0"_s));
            EXPECT_TRUE(enabled(preview, u"zoom1"_s));
            if (readPdf) {
                ASSERT_EQ(test::PdfPageCount(dialog.outputFile), 2 * dialog.to);
                if (dialog.to == 2) {
                    ++printedTwice;
                    const QString first = test::PdfPageText(dialog.outputFile, 1);
                    const QString second = test::PdfPageText(dialog.outputFile, 2);
                    EXPECT_NE(first, second);
                    EXPECT_EQ(test::PdfPageText(dialog.outputFile, 3), first) << "1, 2, 1, 2";
                    EXPECT_EQ(test::PdfPageText(dialog.outputFile, 4), second) << "1, 2, 1, 2";
                }
            }
        }

        // 閉じる closes the preview and the main window is back, active.
        ASSERT_TRUE(click(preview, u"door"_s));
        EXPECT_TRUE(QTest::qWaitFor([&] { return test::PreviewOnScreen() == nullptr; }, WaitMs));
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), WaitMs));
        if (testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_GT(paged, 2);
    EXPECT_GT(withRows, 2);
    if (readPdf) {
        EXPECT_GT(printedTwice, 2);
    }
}

// The keys the manual gives each tool, pressed on the pages and, where the preview has one, in the
// rows box: Ctrl+PageDown and Ctrl+PageUp turn the pages, Ctrl++ and Ctrl+- zoom, Ctrl+O opens the
// print options, Ctrl+P the print dialog, and Esc closes the preview.
TEST_F(PreviewToolsTest, EveryPreviewsToolsByTheirKeys) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), WaitMs));
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    int turned = 0, options = 0;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        SCOPED_TRACE(opener.name.toStdString());
        PreviewWindow* preview = open(opener);
        ASSERT_NE(preview, nullptr);
        QComboBox* box = preview->rowsBox();
        std::vector<QWidget*> places{QApplication::focusWidget()};
        if (box != nullptr)
            places.push_back(box->lineEdit());
        const QString label = preview->zoomText().section(u"100"_s, 0, 0);
        for (QWidget* place : places) {
            ASSERT_NE(place, nullptr);
            place->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return place->hasFocus(); }, WaitMs));
            if (preview->tools().pageMoves && preview->mintMaxPage() >= 2) {
                ++turned;
                QTest::keyClick(place, Qt::Key_PageDown, Qt::ControlModifier);
                EXPECT_EQ(preview->currentPage(), 2);
                QTest::keyClick(place, Qt::Key_PageUp, Qt::ControlModifier);
                EXPECT_EQ(preview->currentPage(), 1);
            }
            QTest::keyClick(place, Qt::Key_Plus, Qt::ControlModifier);
            EXPECT_EQ(preview->zoomText(), label + u"120%"_s);
            QTest::keyClick(place, Qt::Key_Minus, Qt::ControlModifier);
            EXPECT_EQ(preview->zoomText(), label + u"100%"_s);

            if (preview->tool(u"opt"_s) != nullptr) {
                int shown = 0, firstKind = -1;
                bool orientable = false;
                QTimer answer;
                answer.setInterval(10);
                QObject::connect(&answer, &QTimer::timeout, [&] {
                    if (auto* dialog = qobject_cast<PrintOptionsDialog*>(QApplication::activeModalWidget())) {
                        ++shown;
                        firstKind = dialog->kindList()->currentIndex();
                        orientable =
                            dialog->portraitOption()->isEnabled() && dialog->landscapeOption()->isEnabled();
                        dialog->reject();
                    }
                });
                answer.start();
                QTest::keyClick(place, Qt::Key_O, Qt::ControlModifier);
                answer.stop();
                EXPECT_EQ(shown, 1) << "Ctrl+O opens the print options";
                // The options open on the kind shown; the whole full-automatic document keeps one
                // orientation for every kind.
                if (opener.name.startsWith(u"report of kind "_s)) {
                    EXPECT_EQ(firstKind, opener.name.section(u' ', -1).toInt());
                }
                EXPECT_EQ(orientable, !opener.name.startsWith(u"full-automatic"_s));
                ++options;
                // The offscreen platform gives no window its activation back when a dialog goes
                // (a window manager does, which the desktop tests check): the user's click on it.
                preview->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(preview, WaitMs));
                place->setFocus();
                ASSERT_TRUE(QTest::qWaitFor([&] { return place->hasFocus(); }, WaitMs));
            }
            test::OnePagePdfPrintDialog dialog;
            ScopedPrintDialogRunner scoped(&dialog);
            dialog.result = 0;
            QTest::keyClick(place, Qt::Key_P, Qt::ControlModifier);
            EXPECT_EQ(dialog.shown, 1) << "Ctrl+P opens the print dialog";
        }
        // Esc from the last place (the rows box where there is one).
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return test::PreviewOnScreen() == nullptr; }, WaitMs));
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), WaitMs));
        if (testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_GT(turned, 2);
    EXPECT_GT(options, 2);
}

} // namespace preview_tools_test
