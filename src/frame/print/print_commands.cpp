/*
 * Prints a whole document straight after the print dialog, and asks which results are to be
 * printed. PrintDocumentDirect puts the first page's orientation into the session's settings,
 * shows the dialog, and then writes one PDF with every copy or runs one printer job per copy. The
 * choice of method is a modal dialog whose outcome AskPrintMethod returns as an optional, empty on
 * a cancel.
 */
#include "frame/print/print_commands.h"

#include "frame/form_helpers.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_document.h"
#include "frame/print/print_status_window.h"
#include "frame/print/print_system.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace nv {

int PrintDocumentDirect(QWidget* owner, PageSource& source, PrintSession& session,
                        const PrintMarginsData& margins, const QString& documentName,
                        const QString& pdfFileName) {
    // An empty source has no page 1 to take an orientation from. Settings loaded here are kept by
    // ShowPrintDialog, which loads them only when there are none.
    if (source.pageCount() > 0) {
        if (!session.pdlg.settings) {
            session.pdlg.settings = LoadPrinterSettings();
        }
        // Each page is set up in its own orientation, whatever the dialog held before.
        session.pdlg.settings->Orientation = source.orientation(1) == QPageLayout::Landscape ? 2 : 1;
    }
    // The whole document is printed: the dialog offers no page range to choose.
    const std::int32_t result =
        ShowPrintDialog(session, owner, PrintDialogFlags | PrintDialogNoPageNumbers, 1, 1);
    if (result != 1 || !session.pdlg.settings) {
        return 0;
    }
    const PrinterSettingsData& settings = *session.pdlg.settings;
    const TargetPage page = MarginsFromHundredthsMm(margins.MarginLeft, margins.MarginTOP,
                                                    margins.MarginRight, margins.MarginBottom);
    const std::int32_t all = source.pageCount();
    // ShowPrintDialog moves the chosen count to PrintRange and sets the settings' own Copies back
    // to 1, so the count has to be read here.
    const int copies = std::max<int>(1, session.PrintRange.Copies);
    if (settings.DeviceName == PdfDeviceName) {
        QString path = settings.OutputFile;
        // The user is asked for a file only when the dialog gave none; leaving that question
        // without a path prints nothing.
        if (path.isEmpty()) {
            path = ChoosePdfFile(owner, pdfFileName);
        }
        if (path.isEmpty()) {
            return 0;
        }
        auto writer = MakePdfWriter(path, PageSizeOfCode(settings.PaperSize), documentName);
        PagedDeviceDocument document(*writer, page);
        // The copies go into the range, so they all land in the one file, and the result is 1
        // however many there are.
        const PrintRangeData range{1, all, copies, 1};
        return PrintWithProgress(owner, source, document, range, documentName, path).outcome ==
                       PrintJobOutcome::Printed
                   ? 1
                   : 0;
    }
    int printed = 0;
    QString notice;
    for (int copy = 0; copy < copies; ++copy) {
        // A new printer for each copy makes each one a job of its own. The range below therefore
        // asks for a single copy, and this loop does the counting.
        QPrinter printer(QPrinter::HighResolution);
        ApplyPrintDlgToPrinter(settings, printer);
        printer.setDocName(documentName);
        // The print system is told the job itself, so that a refusal reaches the user.
        PrinterJobDocument document(printer, settings.DeviceName, documentName, page);
        const PrintJobResult job =
            PrintWithProgress(owner, source, document, {1, all, 1, 1}, documentName, settings.DeviceName);
        // Keeps the first notice that is not empty from a job that did not fail.
        if (job.outcome != PrintJobOutcome::Failed && notice.isEmpty()) {
            notice = job.notice;
        }
        // A cancelled or failed job also ends the copies after it: if the second of three is
        // cancelled, the result is 1.
        if (job.outcome != PrintJobOutcome::Printed) {
            break;
        }
        ++printed;
    }
    // Once for all the copies.
    ShowPrintNotice(notice);
    return printed;
}

SelectPrintMethodDialog::SelectPrintMethodDialog(bool printAll, QWidget* parent) : QDialog(parent) {
    Hourglass busy;
    setWindowTitle(QStringLiteral("印刷方法の選択"));
    setObjectName(QStringLiteral("frmSelOmaPrt"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("印刷する方法を選択してください"), this);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    m_allOption = new QRadioButton(QStringLiteral("一括印刷(&A)"), this);
    m_selectedOption = new QRadioButton(QStringLiteral("選択しているシミュレーションのみ印刷(&S)"), this);
    // The two options share a parent, so Qt makes them exclusive and ticking one is enough.
    QRadioButton* ticked = printAll ? m_allOption : m_selectedOption;
    ticked->setChecked(true);
    // The keys start on the option ticked, not on the first of the two.
    ticked->setFocus(Qt::OtherFocusReason);
    layout->addWidget(m_allOption);
    layout->addWidget(m_selectedOption);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &SelectPrintMethodDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SelectPrintMethodDialog::reject);
    layout->addWidget(buttons);
    CenterForm(this);
}

bool SelectPrintMethodDialog::pbSelPrtAll() const {
    return m_allOption->isChecked();
}

// The flag is set before the base call closes the dialog, so DlgOK is right as soon as exec
// returns.
void SelectPrintMethodDialog::accept() {
    m_ok = true;
    QDialog::accept();
}

// Escape ends here as well as the cancel button.
void SelectPrintMethodDialog::reject() {
    m_ok = false;
    QDialog::reject();
}

std::optional<bool> AskPrintMethod(QWidget* parent, bool printAll) {
    SelectPrintMethodDialog dialog(printAll, parent);
    // A cancel is the empty optional. A contained false is a real answer, so callers must test for
    // a value before they read it.
    if (dialog.exec() != QDialog::Accepted || !dialog.DlgOK())
        return std::nullopt;
    return dialog.pbSelPrtAll();
}

} // namespace nv
