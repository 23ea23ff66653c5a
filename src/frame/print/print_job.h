#pragma once

// A print job: the chosen pages of a page source, in collated or page-by-page order, repeated for
// each copy, behind a progress report that lets the user stop between pages.

#include "platform/error_reporter.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace nv {

class PageSource;
class PrintDocument;

// The user's last confirmed choice in the print dialog.
struct PrintRangeData {
    // Page numbers and counts are 32-bit: a report of the full-automatic results runs to hundreds
    // of pages and a 16-bit page would wrap.
    std::int32_t FromPage = 1;
    std::int32_t ToPage = 1;
    std::int32_t Copies = 1;
    std::int32_t Collate = 1; // 1 collated (each copy complete before the next); else page by page
    friend bool operator==(const PrintRangeData&, const PrintRangeData&) = default;
};

// The pages a job draws, in order.  The to-page is limited to the document's last page (a larger
// one would otherwise draw blank pages); a from-page below 1 starts at 1; fewer than one copy is
// one copy.
std::vector<int> PrintJobPages(const PrintRangeData& range, int pageCount);

// What the job tells the user while it runs, and how the user stops it.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    virtual void setPageLine(const QString& text) = 0;
    // Lets pending window events run (a click on キャンセル is seen here).
    virtual void yield() {}
    virtual bool cancelRequested() const = 0;
};

// The error number of a printer or PDF writer that refuses a page or its document's end.
inline constexpr int PrinterErrorNumber = 482;

enum class PrintJobOutcome { Printed, Cancelled, Failed };

struct PrintJobResult {
    PrintJobOutcome outcome = PrintJobOutcome::Printed;
    int pagesDrawn = 0;
    AppError error; // for Failed: what went wrong, for the error reporter
    QString notice; // else: what the user is told of the job all the same, "" for nothing
};

// Draws the pages of the job on `document` and ends the document in every case.  Before each page
// the progress shows "<n>ページ目を印刷しています...", events run and a cancel stops the job; the
// page being drawn is always finished, and the document is ended with the pages drawn (a printer
// prints them; a file is left as it was).  A device that refuses a page or a drawer that throws
// ends the job as Failed.
PrintJobResult RunPrintJob(PageSource& source, PrintDocument& document, const PrintRangeData& range,
                           PrintProgress& progress);

} // namespace nv
