/*
 * Expands a confirmed page range into a flat list of page numbers, then walks that list, starting
 * each page on the document and letting the source draw it. Progress is reported and a cancel is
 * checked between pages. Failure and cancellation both fall through to one closing sequence, where
 * the document is told of the outcome before it is finished.
 */
#include "frame/print/print_job.h"

#include "frame/print/page_source.h"
#include "frame/print/print_document.h"

#include <algorithm>
#include <exception>

namespace nv {

std::vector<int> PrintJobPages(const PrintRangeData& range, int pageCount) {
    const int from = std::max<int>(1, range.FromPage);
    const int to = std::min<int>(range.ToPage, pageCount);
    const int copies = std::max<int>(1, range.Copies);
    std::vector<int> pages;
    // Also covers an empty source: with 0 pages, `to` is at most 0 while `from` is at least 1.
    if (from > to) {
        return pages;
    }
    // Pages 2 to 9 of a 3-page source with 2 copies give 2, 3, 2, 3 here and 2, 2, 3, 3 in the
    // other branch.
    if (range.Collate == 1) {
        for (int c = 0; c < copies; ++c) {
            for (int j = from; j <= to; ++j) {
                pages.push_back(j);
            }
        }
    } else {
        for (int j = from; j <= to; ++j) {
            for (int c = 0; c < copies; ++c) {
                pages.push_back(j);
            }
        }
    }
    return pages;
}

PrintJobResult RunPrintJob(PageSource& source, PrintDocument& document, const PrintRangeData& range,
                           PrintProgress& progress) {
    PrintJobResult result;
    try {
        for (const int page : PrintJobPages(range, source.pageCount())) {
            progress.setPageLine(QString::number(page) + QStringLiteral("ページ目を印刷しています..."));
            // Must come before the cancel check, since a click is noticed only once pending events
            // have run.
            progress.yield();
            if (progress.cancelRequested()) {
                result.outcome = PrintJobOutcome::Cancelled;
                break;
            }
            PrintCanvas* canvas = document.startPage(source.orientation(page));
            if (canvas == nullptr) {
                result.outcome = PrintJobOutcome::Failed;
                result.error = AppError(
                    PrinterErrorNumber,
                    QStringLiteral("印刷を開始できませんでした。プリンターまたは保存先を確認してください。"));
                break;
            }
            source.drawPage(*canvas, page);
            // Counted after drawing, so a page whose drawing throws is left out.
            ++result.pagesDrawn;
        }
    } catch (const std::exception& e) {
        result.outcome = PrintJobOutcome::Failed;
        result.error = ToAppError(e);
    }
    // The document has to know the outcome before finish(), which may put a file in place.
    if (result.outcome == PrintJobOutcome::Failed) {
        document.abandon();
    } else if (result.outcome == PrintJobOutcome::Cancelled) {
        document.cancel();
    }
    // A stopped job ends its document as a finished one does: what it hands on can still fail.
    if (!document.finish() && result.outcome != PrintJobOutcome::Failed) {
        result.outcome = PrintJobOutcome::Failed;
        const QString why = document.failureText();
        result.error = AppError(
            PrinterErrorNumber,
            why.isEmpty()
                ? QStringLiteral("印刷を完了できませんでした。プリンターまたは保存先を確認してください。")
                : why);
    }
    if (result.outcome != PrintJobOutcome::Failed) {
        result.notice = document.noticeText();
    }
    return result;
}

} // namespace nv
