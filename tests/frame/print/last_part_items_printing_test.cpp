/*
 * Runs a five-page print job and the page setup dialog and ends both early, to check that closing
 * a window counts as cancelling. A hook called with the progress window presses Esc or closes it
 * when page 3 is announced; the recording document then shows how far the job got. The page setup
 * test changes the boxes, closes the dialog and compares the caller's data with what it held
 * before.
 */
#include "frame/print/page_setup_dialog.h"
#include "frame/print/page_source.h"
#include "frame/print/print_canvas.h"
#include "frame/print/print_document.h"
#include "frame/print/print_status_window.h"
#include "support/gui_app.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace nv;

namespace {

class FivePrintedPages final : public PageSource {
public:
    int pageCount() const override { return 5; }
    void drawPage(PrintCanvas& canvas, int page) override { canvas.PrtText(QString::number(page), 0, 0); }
};

} // namespace

// The progress window has no close box; Esc presses its キャンセル, and so does a close asked of
// the window all the same: the page being drawn is finished and nothing after it.
TEST(LastPartItems, EscOrACloseInTheProgressWindowStopsThePrintAsCancelDoes) {
    nv::test::guiApp();
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "close");
        FivePrintedPages source;
        RecordingDocument document;
        bool frameless = false;
        SetPrintStatusHook([&](PrintStatusWindow& status) {
            frameless = status.windowFlags().testFlag(Qt::FramelessWindowHint);
            // The window announces page 3 before the document starts it, so a stop asked for here
            // leaves pagesStarted() at 2.
            if (status.pageLine().startsWith(QStringLiteral("3ページ目"))) {
                if (escape) {
                    QTest::keyClick(&status, Qt::Key_Escape);
                } else {
                    status.close();
                }
            }
        });
        const PrintJobResult result = PrintWithProgress(nullptr, source, document, {1, 5, 1, 1},
                                                        QStringLiteral("Taliso2004 - シミュレーション結果"),
                                                        QStringLiteral("PDF に保存"));
        // The hook captures locals of this loop turn by reference, so it is taken out before they
        // go.
        SetPrintStatusHook({});
        EXPECT_TRUE(frameless) << "no close box";
        EXPECT_EQ(result.outcome, PrintJobOutcome::Cancelled);
        EXPECT_EQ(document.pagesStarted(), 2);
        EXPECT_TRUE(document.finished());
    }
}

// The page setup's close box is キャンセル: nothing is stored and Edit stays False.
TEST(LastPartItems, ThePageSetupsCloseBoxIsCancel) {
    nv::test::guiApp();
    PrintDialogState pdlg;
    pdlg.settings = LoadPrinterSettings(PdfDeviceName);
    PrintMarginsData margins;
    margins.MarginLeft = 1270;
    const PrintDialogState before = pdlg;
    PageSetupDialog dialog(pdlg, margins);
    dialog.show();
    EXPECT_FALSE(dialog.Edit());
    dialog.paperList()->setCurrentIndex(dialog.paperList()->findData(static_cast<int>(PaperCode::A3)));
    // Box 2 is the left margin: OK would store 30 mm as 3000, so the 1270 found below shows that
    // the close stored nothing.
    dialog.marginBox(2)->setText(QStringLiteral("30"));
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Edit());
    EXPECT_EQ(pdlg.settings, before.settings);
    EXPECT_EQ(margins.MarginLeft, 1270);
}
