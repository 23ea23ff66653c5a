/*
 * Checks how the answer given in a print dialog travels into the print session, the preview's
 * device settings and a QPrinter. A scripted runner stands in for the dialog: it notes the state
 * it is opened with, then writes its own answer into that state, so both directions of
 * ShowPrintDialog can be compared. The remaining tests call the copying functions and the paper
 * code mapping directly, with no dialog involved.
 */
#include "frame/print/print_dialog.h"
#include "support/gui_app.h"

#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace nv;

namespace {

// Answers the print dialog as a user would: sets what it is told and returns `result`.
class ScriptedPrintDialog final : public PrintDialogRunner {
public:
    std::int32_t show(QWidget*, std::int32_t flags, PrintDialogState& state) override {
        seenFlags = flags;
        seenFrom = state.FromPage;
        seenTo = state.ToPage;
        seenMin = state.MinPage;
        seenMax = state.MaxPage;
        seenCopies = state.settings->Copies;
        // A result of 0 means Cancel, so the state goes back untouched. Any other result, 2
        // included, fills in the answer first.
        if (result != 0) {
            state.FromPage = from;
            state.ToPage = to;
            state.settings->Copies = copies;
            state.settings->Collate = collate;
        }
        return result;
    }
    std::int32_t result = 1;
    std::int32_t from = 1, to = 1;
    std::int16_t copies = 1;
    bool collate = true;
    std::int32_t seenFlags = 0, seenFrom = 0, seenTo = 0, seenMin = 0, seenMax = 0;
    // Starts at -1 so that a dialog that was never shown cannot pass for one that was offered 1
    // copy.
    std::int16_t seenCopies = -1;
};

PrintSession SessionWithPdf() {
    PrintSession session;
    session.pdlg.settings = LoadPrinterSettings(PdfDeviceName);
    return session;
}

} // namespace

TEST(ShowPrintDialog, StoresTheChoiceAndLeavesOneCopyInTheSettings) {
    nv::test::guiApp();
    ScriptedPrintDialog dialog;
    // The runner is declared before the scope object that points to it, so it is destroyed after
    // it.
    ScopedPrintDialogRunner scoped(&dialog);
    PrintSession session = SessionWithPdf();
    session.pdlg.settings->Copies = 4; // left over: never offered as the starting count
    dialog.from = 2;
    dialog.to = 9999;
    dialog.copies = 3;
    dialog.collate = false;
    EXPECT_EQ(ShowPrintDialog(session, nullptr, PrintDialogFlags, 1, 5), 1);
    // Compared with the number itself rather than with PrintDialogFlags, so a change of the
    // constant shows up here.
    EXPECT_EQ(dialog.seenFlags, 1310724);
    EXPECT_EQ(dialog.seenFrom, 1);
    EXPECT_EQ(dialog.seenTo, 5);
    EXPECT_EQ(dialog.seenMin, 1);
    // The upper limit is 10000 and not the document's last page 5, which is what lets a user enter
    // 9999 below.
    EXPECT_EQ(dialog.seenMax, 10000);
    EXPECT_EQ(dialog.seenCopies, 1);
    // The to-page is stored as entered, not cut to 5; PrintJobPages limits it when the job is laid
    // out. The 3 copies move into the range and collate false becomes 0, while the settings return
    // to 1 copy so the count is not applied twice.
    EXPECT_EQ(session.PrintRange, (PrintRangeData{2, 9999, 3, 0}));
    EXPECT_EQ(session.pdlg.settings->Copies, 1);
}

TEST(ShowPrintDialog, CancelKeepsTheLastRangeAndZeroCopiesAreOne) {
    nv::test::guiApp();
    ScriptedPrintDialog dialog;
    ScopedPrintDialogRunner scoped(&dialog);
    PrintSession session = SessionWithPdf();
    session.PrintRange = {1, 3, 2, 1};
    dialog.result = 0;
    EXPECT_EQ(ShowPrintDialog(session, nullptr, PrintDialogFlags, 1, 1), 0);
    EXPECT_EQ(session.PrintRange, (PrintRangeData{1, 3, 2, 1}));

    dialog.result = 2; // settings taken over, nothing printed: the range is stored all the same
    dialog.copies = 0;
    EXPECT_EQ(ShowPrintDialog(session, nullptr, PrintDialogFlags, 1, 1), 2);
    EXPECT_EQ(session.PrintRange.Copies, 1);
}

TEST(ShowPrintDialog, LoadsPrinterSettingsWhenNoneAreHeld) {
    nv::test::guiApp();
    ScriptedPrintDialog dialog;
    ScopedPrintDialogRunner scoped(&dialog);
    PrintSession session;
    ASSERT_FALSE(session.pdlg.settings);
    ShowPrintDialog(session, nullptr, PrintDialogFlags, 1, 1);
    ASSERT_TRUE(session.pdlg.settings);
    EXPECT_FALSE(session.pdlg.settings->DeviceName.isEmpty());
    EXPECT_FALSE(session.pdlg.settings->Papers.isEmpty());
}

TEST(ApplyPrintDlgToPreview, CopiesTheSettingsWithOneCopy) {
    PrinterSettingsData settings;
    settings.DeviceName = QStringLiteral("OfficeLaser");
    settings.Orientation = 2;
    settings.PaperSize = PaperCode::A3;
    settings.Copies = 5;
    settings.PrintQuality = 600;
    settings.PaperBin = 4;
    PreviewDeviceSettings target;
    target.Duplex = 3;
    target.ColorMode = 2;
    ApplyPrintDlgToPreview(settings, target); // duplex and colour 0: the preview's own stay
    // The orientation 2 and the 5 copies of the settings are not carried over. The 3 and the 2 are
    // the duplex and colour the target held before the call.
    EXPECT_EQ(target,
              (PreviewDeviceSettings{QStringLiteral("OfficeLaser"), 1, PaperCode::A3, 1, 3, 600, 2, 4}));
    settings.Duplex = 1;
    settings.ColorMode = 1;
    ApplyPrintDlgToPreview(settings, target);
    EXPECT_EQ(target.Duplex, 1);
    EXPECT_EQ(target.ColorMode, 1);
}

TEST(ApplyPrintDlgToPrinter, AMissingPrinterStaysAndTheOtherSettingsAreCopied) {
    nv::test::guiApp();
    QPrinter printer;
    // PDF output lets the test run on a machine without any printer installed.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString before = printer.printerName();
    // Set to 3 first, so the 1 expected below proves a reset: it is neither the old count nor the
    // 7 in the settings.
    printer.setCopyCount(3);
    PrinterSettingsData settings;
    settings.DeviceName = QStringLiteral("NoSuchPrinter");
    settings.Orientation = 2;
    settings.PaperSize = PaperCode::B5;
    settings.Copies = 7;
    settings.ColorMode = 1;
    ApplyPrintDlgToPrinter(settings, printer);
    EXPECT_EQ(printer.printerName(), before);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::JisB5); // code 13 is JIS B5
    EXPECT_EQ(printer.copyCount(), 1);
    EXPECT_EQ(printer.colorMode(), QPrinter::GrayScale);
}

TEST(PaperCodes, RoundTripTheCommonPapers) {
    for (std::int16_t code :
         {PaperCode::A4, PaperCode::A3, PaperCode::A5, PaperCode::B4, PaperCode::B5, PaperCode::Letter}) {
        EXPECT_EQ(CodeOfPageSize(PageSizeOfCode(code)), code);
    }
    // A code with no known paper gives A4, so callers get a usable page size for 0 as well as for
    // 9999.
    EXPECT_EQ(PageSizeOfCode(0).id(), QPageSize::A4);
    EXPECT_EQ(PageSizeOfCode(9999).id(), QPageSize::A4);
}
