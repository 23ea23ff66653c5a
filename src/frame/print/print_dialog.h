#pragma once

// The one print dialog of the program: printer, page range, copies and collation.  The dialog
// itself sits behind a seam so that tests answer it; ShowPrintDialog keeps the program's rules
// around it (the offered range, one copy left in the printer settings, the stored choice).

#include "frame/print/print_job.h"
#include "frame/print/printer_settings.h"

#include <QAbstractPrintDialog>

class QWidget;

namespace nv {

// The flags every caller passes: no selection range, copies and collation kept in the printer
// settings, no print-to-file box.
inline constexpr std::int32_t PrintDialogFlags = 1310724;
// Added by a caller that prints its whole document whatever range is chosen: the dialog offers no
// page range.
inline constexpr std::int32_t PrintDialogNoPageNumbers = 0x8;
// The options of Qt's print dialog for `flags`: copies, collation and print to file (its PDF
// output), and the page range unless the flags ask for no page numbers.
QAbstractPrintDialog::PrintDialogOptions PrintDialogOptionsOf(std::int32_t flags);

// Shows a print dialog on `state` and returns 0 when the user cancelled, 1 to print; any other
// value takes over the settings without printing.  An implementation reads and writes the page
// range and the printer settings of `state`.
class PrintDialogRunner {
public:
    virtual ~PrintDialogRunner() = default;
    virtual std::int32_t show(QWidget* owner, std::int32_t flags, PrintDialogState& state) = 0;
};

// The runner in use: Qt's print dialog unless a test installed another.
PrintDialogRunner& CurrentPrintDialogRunner();
// Installs a runner (not owned) for the lifetime of the object.
class ScopedPrintDialogRunner {
public:
    explicit ScopedPrintDialogRunner(PrintDialogRunner* runner);
    ~ScopedPrintDialogRunner();
    ScopedPrintDialogRunner(const ScopedPrintDialogRunner&) = delete;
    ScopedPrintDialogRunner& operator=(const ScopedPrintDialogRunner&) = delete;

private:
    PrintDialogRunner* m_previous;
};

// What the print commands share for the session: the dialog's state and the last confirmed range.
struct PrintSession {
    PrintDialogState pdlg;
    PrintRangeData PrintRange;
};

// Offers pages `fromPage` to `toPage` (of 1 to 10000), shows the dialog and, unless it was
// cancelled, stores the range, the copies (at least 1) and the collation in `PrintRange`,
// leaving one copy in the printer settings.  A cancel leaves `PrintRange` as it was.  Missing
// printer settings are loaded from the default printer first.
std::int32_t ShowPrintDialog(PrintSession& session, QWidget* owner, std::int32_t flags, std::int32_t fromPage,
                             std::int32_t toPage);

} // namespace nv
