#pragma once

// Where a print job's pages go: a printer or a PDF (any paged paint device), or a recording of
// each page.  A page is started only when it is about to be drawn, so a job that stops early
// never leaves a blank page behind.

#include "frame/print/print_canvas.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace nv {

class RecordingPaintDevice;

class PrintDocument {
public:
    virtual ~PrintDocument() = default;
    // Starts the next page (the first call opens the document) and gives the canvas to draw it
    // on; nullptr when the device refuses.
    virtual PrintCanvas* startPage(QPageLayout::Orientation orientation) = 0;
    // Ends the document; false when the device reports a failure.  Safe to call more than once.
    virtual bool finish() = 0;
    // Called before finish() when the job failed or was cancelled: a document that replaces a file
    // leaves the earlier file as it was instead of putting the unfinished one in its place.
    virtual void abandon() {}
    // Called before finish() when the user stopped the job.  A printer ends its document with
    // the pages drawn so far (they are on paper already); a document that replaces a file is
    // abandoned, so that a stopped save leaves the earlier file.
    virtual void cancel() { abandon(); }
    virtual int pagesStarted() const = 0;
    // Why finish() failed, where the document knows it better than "the device failed".
    virtual QString failureText() const { return {}; }
    // What the user is told of a document that finished well, "" for nothing (a printer's job
    // that waits in the queue of a stopped printer).
    virtual QString noticeText() const { return {}; }
};

// The margins the program applies, in 1/100 mm as the settings hold them, as target twips.
TargetPage MarginsFromHundredthsMm(int left, int top, int right, int bottom);

// A printer or a PDF writer.  The device is drawn from its paper corner (a QPrinter is switched to
// full-page mode); `margins` carries the program's margins in target twips.
class PagedDeviceDocument final : public PrintDocument {
public:
    PagedDeviceDocument(QPagedPaintDevice& device, const TargetPage& margins);
    ~PagedDeviceDocument() override;
    PrintCanvas* startPage(QPageLayout::Orientation orientation) override;
    bool finish() override;
    void abandon() override { m_abandoned = true; }
    int pagesStarted() const override { return m_pages; }

private:
    QPagedPaintDevice& m_device;
    TargetPage m_margins;
    QPainter m_painter;
    std::unique_ptr<PrintCanvas> m_canvas;
    int m_pages = 0;
    bool m_finished = false;
    bool m_finishedWell = true;
    bool m_abandoned = false;
};

// The memory a PDF is painted into; a base of PdfFileWriter so that it exists before the writer.
class PdfFileBuffer {
protected:
    PdfFileBuffer();
    QBuffer m_buffer;
};

// A PDF saved as every file of the program is saved: the document is painted into memory, and
// only once it is whole does it replace the file at its path (WriteFileAtomically), so that a job
// that fails, is cancelled or is killed leaves the earlier file as it was, never half a PDF.  A
// PagedDeviceDocument on it refuses to start when the path cannot be written, and writes the file
// when it finishes a job that was not abandoned.
class PdfFileWriter final : private PdfFileBuffer, public QPdfWriter {
public:
    explicit PdfFileWriter(const QString& path);
    PdfFileWriter(const PdfFileWriter&) = delete;
    PdfFileWriter& operator=(const PdfFileWriter&) = delete;
    const QString& path() const { return m_path; }
    // True when the file at the path could be written now.
    bool canWrite() const;
    // Writes the finished document to its path, once; false when its painting has not ended,
    // when nothing was painted, or when the file could not be written (the earlier file stays).
    bool commit();

private:
    QString m_path;
    bool m_committed = false;
    bool m_written = false;
};

// A PDF writer as the program writes PDFs: 1,440 dots per inch, no margins of its own (the
// program applies its own), the paper of `pageSize`.
std::unique_ptr<PdfFileWriter> MakePdfWriter(const QString& path, const QPageSize& pageSize,
                                             const QString& title);

// Each page recorded as a picture in target twips, for the preview and for replaying on a printer.
class PictureDocument final : public PrintDocument {
public:
    // `page` gives the paper (portrait measures; landscape pages swap them) and the margins.
    explicit PictureDocument(const TargetPage& page);
    ~PictureDocument() override;
    PrintCanvas* startPage(QPageLayout::Orientation orientation) override;
    bool finish() override;
    int pagesStarted() const override { return static_cast<int>(m_pages.size()); }

    struct Page {
        QPicture picture;
        TargetPage page; // its paper and margins, in twips
    };
    const std::vector<std::unique_ptr<Page>>& pages() const { return m_pages; }

private:
    void endPage();
    TargetPage m_page;
    std::vector<std::unique_ptr<Page>> m_pages;
    QPainter m_painter;
    std::unique_ptr<PrintCanvas> m_canvas;
};

// Replays a page picture at the painter's current units.  A picture replays scaled by the ratio
// of the target device's resolution to its own; this undoes that, so that a page recorded in
// twips lands in twips.  Whatever pen, brush and font the painter holds, the page starts from
// those of a new painter, as it was recorded.
void ReplayPicture(QPainter& painter, const QPicture& picture);

// Each page on its own recording device, for tests of pages and jobs.
class RecordingDocument final : public PrintDocument {
public:
    explicit RecordingDocument(const TargetPage& page = {});
    ~RecordingDocument() override;
    PrintCanvas* startPage(QPageLayout::Orientation orientation) override;
    bool finish() override;
    int pagesStarted() const override { return static_cast<int>(m_pages.size()); }
    const std::vector<std::unique_ptr<RecordingPaintDevice>>& pages() const { return m_pages; }
    bool finished() const { return m_finished; }

private:
    TargetPage m_page;
    std::vector<std::unique_ptr<RecordingPaintDevice>> m_pages;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PrintCanvas> m_canvas;
    bool m_finished = false;
};

// The page of `page` turned to `orientation`: width and height, and the margins with them.
TargetPage Oriented(const TargetPage& page, QPageLayout::Orientation orientation);

} // namespace nv
