/*
 * Checks how a print range becomes a sequence of pages and how RunPrintJob draws that sequence
 * into a document. The page source labels each page with its number, so the order can be read back
 * from a recording document or from a real PDF. Scripted progress and a page that throws bring
 * about the cancelled and failed endings, and in those the document must still be finished. The
 * PDF tests add the file on disk: what it holds during and after a job, and the size of its pages.
 */
#include "frame/print/page_source.h"
#include "frame/print/pdf_text.h"
#include "frame/print/print_document.h"
#include "frame/print/print_job.h"
#include "frame/print/recording_device.h"
#include "support/gui_app.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace nv;

namespace {

// Pages that say which page they are; page 3 may be made to fail.
class NumberedPages final : public PageSource {
public:
    explicit NumberedPages(int count) : m_count(count) {}
    int pageCount() const override { return m_count; }
    // Pages after m_portraitUpTo are landscape. The default of 100 keeps the short documents here
    // portrait throughout.
    QPageLayout::Orientation orientation(int page) const override {
        return page > m_portraitUpTo ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    void drawPage(PrintCanvas& canvas, int page) override {
        // The hook runs before the failure check, so it also sees the moment just before a page
        // that throws.
        if (m_onDraw) {
            m_onDraw(page);
        }
        if (page == m_failOn) {
            throw std::runtime_error("drawer failed");
        }
        canvas.PrtText(QStringLiteral("ページ%1").arg(page), 1000, 1000);
    }
    int m_count;
    std::function<void(int)> m_onDraw;
    // Pages are numbered from 1, so 0 makes none of them fail.
    int m_failOn = 0;
    int m_portraitUpTo = 100;
};

// Stops after a given number of page lines, as a user pressing キャンセル during that page.
class ScriptedProgress final : public PrintProgress {
public:
    void setPageLine(const QString& text) override { lines.append(text); }
    // A negative cancelAfter means no cancelling. The comparison is strict: with 2, the request
    // appears once the third line has been set.
    bool cancelRequested() const override { return cancelAfter >= 0 && lines.size() > cancelAfter; }
    QStringList lines;
    qsizetype cancelAfter = -1;
};

// One entry per started page. Two pages drawn without a page break between them would give
// "ページ1|ページ2" in one entry, and a blank page an empty one.
QStringList PageTexts(const RecordingDocument& document) {
    QStringList out;
    for (const auto& page : document.pages()) {
        out.append(page->texts().join(u'|'));
    }
    return out;
}

// The marker keeps a file that is gone or cannot be opened apart from one that is merely empty.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList Labels(std::initializer_list<int> pages) {
    QStringList out;
    for (int p : pages) {
        out.append(QStringLiteral("ページ%1").arg(p));
    }
    return out;
}

} // namespace

TEST(PrintJobPages, CollatedAndPageByPageOrders) {
    struct Case {
        PrintRangeData range;
        int pageCount;
        std::vector<int> pages;
    };
    // For pages 1 to 3 in 2 copies, collate 1 runs through the whole range twice, while the other
    // values repeat each page before going on. A from-page of 0 counts as page 1 and 0 copies as
    // one copy. A range that starts after its end, or a document without pages, gives an empty
    // list.
    const Case cases[] = {
        {{1, 3, 2, 1}, 3, {1, 2, 3, 1, 2, 3}},
        {{1, 3, 2, 0}, 3, {1, 1, 2, 2, 3, 3}},
        {{1, 3, 2, 2}, 3, {1, 1, 2, 2, 3, 3}}, // any value but 1 is page by page
        {{2, 10000, 1, 1}, 3, {2, 3}},         // the to-page is limited to the last page
        {{0, 1, 0, 1}, 1, {1}},                // from-page 0 and copies 0
        {{3, 2, 1, 1}, 3, {}},
        {{1, 1, 1, 1}, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintJobPages(c.range, c.pageCount), c.pages)
            << c.range.FromPage << "-" << c.range.ToPage << " x" << c.range.Copies << " collate "
            << c.range.Collate;
    }
}

TEST(RunPrintJob, TwoCopiesOfThreePagesInBothOrders) {
    nv::test::guiApp();
    for (const auto& [collate, expected] :
         {std::pair{1, Labels({1, 2, 3, 1, 2, 3})}, std::pair{0, Labels({1, 1, 2, 2, 3, 3})}}) {
        NumberedPages source(3);
        RecordingDocument document;
        ScriptedProgress progress;
        const PrintJobResult result = RunPrintJob(source, document, {1, 3, 2, collate}, progress);
        EXPECT_EQ(result.outcome, PrintJobOutcome::Printed);
        EXPECT_EQ(PageTexts(document), expected); // one started page per drawn page, none after the last
        EXPECT_TRUE(document.finished());
        EXPECT_EQ(progress.lines.first(), QStringLiteral("1ページ目を印刷しています..."));
    }
}

TEST(RunPrintJob, CancelAfterThePageBeingDrawnLeavesNoBlankPage) {
    nv::test::guiApp();
    for (int collate : {1, 0}) {
        NumberedPages source(3);
        RecordingDocument document;
        ScriptedProgress progress;
        progress.cancelAfter = 2; // pressed while the second page is drawn
        // The range asks for 15 pages (3 pages, 5 copies), so stopping at 2 shows that a cancel
        // ends the whole job and not just the current copy.
        const PrintJobResult result = RunPrintJob(source, document, {1, 3, 5, collate}, progress);
        EXPECT_EQ(result.outcome, PrintJobOutcome::Cancelled);
        EXPECT_EQ(result.pagesDrawn, 2);
        // The third progress line has been set by the time the job stops, yet only two pages were
        // started. The request is therefore heeded before a page is begun, since a started page
        // would come out blank.
        EXPECT_EQ(document.pagesStarted(), 2);
        EXPECT_EQ(PageTexts(document), collate == 1 ? Labels({1, 2}) : Labels({1, 1}));
        EXPECT_TRUE(document.finished());
        EXPECT_EQ(progress.lines.size(), 3);
    }
}

TEST(RunPrintJob, ADrawerThatFailsEndsTheDocument) {
    nv::test::guiApp();
    NumberedPages source(4);
    source.m_failOn = 3;
    RecordingDocument document;
    ScriptedProgress progress;
    const PrintJobResult result = RunPrintJob(source, document, {1, 4, 1, 1}, progress);
    EXPECT_EQ(result.outcome, PrintJobOutcome::Failed);
    // Page 3 throws while it is being drawn and does not count, so 2 of the 4 pages are reported.
    EXPECT_EQ(result.pagesDrawn, 2);
    // The exception stays inside RunPrintJob, which still finishes the document and puts the
    // exception's text into the error description.
    EXPECT_TRUE(document.finished());
    EXPECT_TRUE(result.error.description.contains(QStringLiteral("drawer failed")));
}

TEST(RunPrintJob, APdfThatCannotBeWrittenFailsWithAMessage) {
    nv::test::guiApp();
    NumberedPages source(1);
    // The folder does not exist. A writer is returned all the same, and the failure only shows in
    // the outcome of the job.
    auto writer = MakePdfWriter(QStringLiteral("/nonexistent-folder/x.pdf"), QPageSize(QPageSize::A4), {});
    PagedDeviceDocument document(*writer, TargetPage{});
    ScriptedProgress progress;
    const PrintJobResult result = RunPrintJob(source, document, {1, 1, 1, 1}, progress);
    EXPECT_EQ(result.outcome, PrintJobOutcome::Failed);
    EXPECT_EQ(result.error.number, PrinterErrorNumber);
    EXPECT_FALSE(result.error.description.isEmpty());
}

// A PDF replaces the file at its path only once the job went through: while its pages are drawn,
// and after a job that failed or was cancelled, the earlier file stays as it was.
TEST(RunPrintJobPdf, TheEarlierFileStaysUntilTheNewPdfIsWhole) {
    nv::test::guiApp();
    struct Case {
        const char* what;
        int failOn;
        qsizetype cancelAfter;
        PrintJobOutcome outcome;
    };
    const Case cases[] = {
        {"drawer fails on page 3", 3, -1, PrintJobOutcome::Failed},
        {"cancelled during page 2", 0, 2, PrintJobOutcome::Cancelled},
        {"printed", 0, -1, PrintJobOutcome::Printed},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notice.pdf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner scope closes the file, so its bytes are on disk before the job starts and
            // no open handle stands in the way of replacing it.
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
            earlier.write("earlier");
        }
        NumberedPages source(4);
        source.m_failOn = c.failOn;
        QList<QByteArray> seen;
        // Takes a snapshot of the file at the path each time a page is about to be drawn.
        source.m_onDraw = [&](int) { seen.append(FileBytes(path)); };
        ScriptedProgress progress;
        progress.cancelAfter = c.cancelAfter;
        {
            // The document refers to the writer, so it is declared second and destroyed first.
            // Both are gone before the file is read again below, so the check sees its final
            // state.
            auto writer =
                MakePdfWriter(path, QPageSize(QPageSize::A4), QStringLiteral("Taliso2004 - 審査結果"));
            PagedDeviceDocument document(*writer, TargetPage{});
            EXPECT_EQ(RunPrintJob(source, document, {1, 4, 1, 1}, progress).outcome, c.outcome);
        }
        // Without this the loop below would pass on an empty list, having compared nothing.
        ASSERT_FALSE(seen.isEmpty());
        for (const QByteArray& bytes : seen) {
            EXPECT_EQ(bytes, "earlier");
        }
        const QByteArray after = FileBytes(path);
        if (c.outcome == PrintJobOutcome::Printed) {
            EXPECT_TRUE(after.startsWith("%PDF-"));
            // A complete PDF ends with the %%EOF marker; trimming drops a line break that may
            // follow it.
            EXPECT_TRUE(after.trimmed().endsWith("%%EOF"));
            // Only the page count needs pdftotext, so the other checks run without it.
            if (nv::test::HavePdfToText()) {
                EXPECT_EQ(nv::test::PdfPageCount(path), 4);
            }
        } else {
            EXPECT_EQ(after, "earlier");
        }
        // Nothing is left beside it: the document went to memory, not to a temporary file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("notice.pdf")});
    }
}

TEST(RunPrintJobPdf, PagesInJobOrderWithTheirOrientation) {
    nv::test::guiApp();
    if (!nv::test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir dir;
    for (const auto& [collate, expected] : {std::pair{1, std::vector<int>{1, 2, 3, 1, 2, 3}},
                                            std::pair{0, std::vector<int>{1, 1, 2, 2, 3, 3}}}) {
        const QString path = dir.filePath(QStringLiteral("job%1.pdf").arg(collate));
        {
            NumberedPages source(3);
            // Pages 1 and 2 are portrait and page 3 landscape. The collated job must therefore
            // turn the paper in mid-document and back again: page 3 is followed by page 1 of the
            // second copy.
            source.m_portraitUpTo = 2;
            auto writer =
                MakePdfWriter(path, QPageSize(QPageSize::A4), QStringLiteral("Taliso2004 - 審査結果"));
            PagedDeviceDocument document(*writer, TargetPage{});
            ScriptedProgress progress;
            ASSERT_EQ(RunPrintJob(source, document, {1, 3, 2, collate}, progress).outcome,
                      PrintJobOutcome::Printed);
        }
        ASSERT_EQ(nv::test::PdfPageCount(path), 6);
        for (int i = 0; i < 6; ++i) {
            // The list counts from 0 and PDF pages from 1. With collate 0, i = 4 is the fifth PDF
            // page and must show page 3 in landscape.
            const int page = expected[static_cast<std::size_t>(i)];
            EXPECT_EQ(nv::test::PdfPageText(path, i + 1), QStringLiteral("ページ%1").arg(page));
            const QSizeF paper = nv::test::PdfPageSizeMm(path, i + 1);
            // A4 is 210 x 297 mm, with the sides swapped for landscape. PDF sizes are in points,
            // and 210 mm rounded to 595 points reads back as about 209.9 mm, hence the tolerance.
            EXPECT_NEAR(paper.width(), page > 2 ? 297 : 210, 0.5) << i;
            EXPECT_NEAR(paper.height(), page > 2 ? 210 : 297, 0.5) << i;
        }
    }
}
