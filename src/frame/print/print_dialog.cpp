/*
 * Shows the print dialog and carries the user's choices into the print session. ShowPrintDialog
 * prepares the session's dialog state, passes it to the current runner and, when the result is not
 * 0, copies pages, copies and collation into PrintRange. The runner is a pointer shared by the
 * whole program that ScopedPrintDialogRunner replaces for a time; while it is null, Qt's own
 * dialog is used. That runner translates the settings to a QPrinter, shows the dialog and
 * translates the printer's state back.
 */
#include "frame/print/print_dialog.h"

#include <QEvent>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <limits>

namespace nv {

namespace {

// Qt's dialog offers, beside what the options ask for, choices that its own printing would hand
// to the print system: a page range in CUPS's own form ("1-3,5", and "先頭のページ" even where the
// options ask for none), odd or even pages, and the last page first.  The program prints its
// jobs itself and would drop them without a word, so they are hidden once the dialog has set up
// its widgets for showing.
class OnlyWhatIsPrinted final : public QObject {
public:
    // The dialog is the parent and deletes the filter with itself.
    OnlyWhatIsPrinted(QPrintDialog& dialog, bool pageRange) : QObject(&dialog), m_pageRange(pageRange) {
        dialog.installEventFilter(this);
    }
    // Finds the widgets by the object names Qt gives them and skips a name that is not there.
    // Returns false so that the dialog still handles the event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = static_cast<QWidget*>(watched);
            for (const char* name :
                 {"pagesRadioButton", "pagesLineEdit", "pageSetLabel", "pageSetCombo", "reverse"}) {
                if (auto* widget = dialog->findChild<QWidget*>(QString::fromLatin1(name))) {
                    widget->hide();
                }
            }
            if (!m_pageRange) {
                if (auto* group = dialog->findChild<QWidget*>(QStringLiteral("gbPrintRange"))) {
                    group->hide();
                }
            }
        }
        return false;
    }

private:
    // True when the options offer a page range; the range group then stays visible.
    bool m_pageRange;
};

// Qt's print dialog.  Its printer list holds the installed printers and Qt's own PDF output,
// which stands for "PDF に保存".
class QtPrintDialogRunner final : public PrintDialogRunner {
public:
    // `state.settings` must be set, as ShowPrintDialog ensures. Returns 1 when accepted and 0 on a
    // cancel, which leaves `state` as it was.
    std::int32_t show(QWidget* owner, std::int32_t flags, PrintDialogState& state) override {
        PrinterSettingsData& settings = *state.settings;
        QPrinter printer(QPrinter::HighResolution);
        if (settings.DeviceName == PdfDeviceName) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(settings.OutputFile);
        } else {
            printer.setPrinterName(settings.DeviceName);
        }
        ApplyPrintDlgToPrinter(settings, printer);
        // Set after ApplyPrintDlgToPrinter, so the dialog opens with these values whatever that
        // call has set.
        printer.setCopyCount(std::max<int>(1, settings.Copies));
        printer.setCollateCopies(settings.Collate);
        printer.setFromTo(state.FromPage, state.ToPage);
        QPrintDialog dialog(&printer, owner);
        dialog.setMinMax(state.MinPage, state.MaxPage);
        const QAbstractPrintDialog::PrintDialogOptions options = PrintDialogOptionsOf(flags);
        dialog.setOptions(options);
        // Not a leak: the dialog owns the filter. It must be installed before exec, as it acts on
        // the Show event.
        new OnlyWhatIsPrinted(dialog, options.testFlag(QAbstractPrintDialog::PrintPageRange));
        printer.setPrintRange(options.testFlag(QAbstractPrintDialog::PrintPageRange) ? QPrinter::PageRange
                                                                                     : QPrinter::AllPages);
        if (dialog.exec() != QDialog::Accepted) {
            return 0;
        }
        if (printer.printRange() == QPrinter::PageRange) {
            state.FromPage = printer.fromPage();
            state.ToPage = printer.toPage();
        } else {
            state.FromPage = state.MinPage;
            state.ToPage = state.MaxPage; // the job limits it to the document's last page
        }
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            settings.DeviceName = PdfDeviceName;
            settings.OutputFile = printer.outputFileName();
            // Paper and bin lists belong to a device, so they are replaced when the device
            // changes. From a newly chosen printer only the name and the lists are taken; the
            // choices below come from the dialog's printer.
            settings.Papers = PdfPapers();
        } else if (printer.printerName() != settings.DeviceName) {
            const PrinterSettingsData loaded = LoadPrinterSettings(printer.printerName());
            settings.DeviceName = loaded.DeviceName;
            settings.Papers = loaded.Papers;
            settings.Bins = loaded.Bins;
        }
        settings.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
        // A page size without a code leaves the earlier PaperSize in place.
        if (const std::int16_t code = CodeOfPageSize(printer.pageLayout().pageSize()); code > 0) {
            settings.PaperSize = code;
        }
        // Limited to what a 16-bit integer holds before the cast.
        settings.Copies = static_cast<std::int16_t>(std::clamp(printer.copyCount(), 0, 32767));
        settings.Collate = printer.collateCopies();
        // 1 is single-sided and 3 is the short side; the long side and Qt's automatic mode both
        // become 2.
        settings.Duplex = static_cast<std::int16_t>(printer.duplex() == QPrinter::DuplexNone        ? 1
                                                    : printer.duplex() == QPrinter::DuplexShortSide ? 3
                                                                                                    : 2);
        settings.ColorMode = static_cast<std::int16_t>(printer.colorMode() == QPrinter::Color ? 2 : 1);
        return 1;
    }
};

// Returned by reference, so that ScopedPrintDialogRunner can assign through it.
PrintDialogRunner*& InstalledRunner() {
    static PrintDialogRunner* runner = nullptr;
    return runner;
}

} // namespace

// Collation and printing to a file are offered whatever the flags say; only the page range depends
// on them.
QAbstractPrintDialog::PrintDialogOptions PrintDialogOptionsOf(std::int32_t flags) {
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintToFile;
    if ((flags & PrintDialogNoPageNumbers) == 0)
        options |= QAbstractPrintDialog::PrintPageRange;
    return options;
}

PrintDialogRunner& CurrentPrintDialogRunner() {
    static QtPrintDialogRunner qtRunner;
    PrintDialogRunner* runner = InstalledRunner();
    return runner != nullptr ? *runner : qtRunner;
}

// The previous runner is stored before the new one replaces it, so scopes can be nested but must
// end in reverse order. A null `runner` brings Qt's dialog back for the scope.
ScopedPrintDialogRunner::ScopedPrintDialogRunner(PrintDialogRunner* runner) : m_previous(InstalledRunner()) {
    InstalledRunner() = runner;
}

ScopedPrintDialogRunner::~ScopedPrintDialogRunner() {
    InstalledRunner() = m_previous;
}

std::int32_t ShowPrintDialog(PrintSession& session, QWidget* owner, std::int32_t flags, std::int32_t fromPage,
                             std::int32_t toPage) {
    PrintDialogState& pdlg = session.pdlg;
    if (!pdlg.settings) {
        pdlg.settings = LoadPrinterSettings();
    }
    pdlg.FromPage = fromPage;
    pdlg.ToPage = toPage;
    pdlg.MinPage = 1;
    // The upper limit is at least 10000, whatever the document's length: a `toPage` of 1 gives
    // 10000, and 12000 gives 12000.
    pdlg.MaxPage = std::max<std::int32_t>(10000, toPage);
    // Each dialog starts at one copy, whatever an earlier one left.
    pdlg.settings->Copies = 1;
    std::int32_t result = 0;
    try {
        result = CurrentPrintDialogRunner().show(owner, flags, pdlg);
    } catch (...) {
        result = 0; // a dialog that fails to show counts as a cancel
    }
    // On a cancel PrintRange keeps the values of the last accepted dialog.
    if (result != 0 && pdlg.settings) {
        PrintRangeData& range = session.PrintRange;
        range.FromPage = pdlg.FromPage;
        range.ToPage = pdlg.ToPage;
        // The count moves from the settings to the range, so that it is not applied twice:
        // choosing 3 leaves 3 in the range and 1 in the settings.
        range.Copies = std::max<std::int32_t>(1, pdlg.settings->Copies);
        pdlg.settings->Copies = 1;
        range.Collate = pdlg.settings->Collate ? 1 : 0;
    }
    return result;
}

} // namespace nv
