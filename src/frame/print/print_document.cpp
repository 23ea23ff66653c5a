#include "frame/print/print_document.h"

#include "frame/print/recording_device.h"
#include "platform/file_utils.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPrinter>

#include <utility>

namespace nv {

TargetPage MarginsFromHundredthsMm(int left, int top, int right, int bottom) {
    TargetPage page;
    page.MarginLeft = left / 100.0 * TwipsPerMm;
    page.MarginTop = top / 100.0 * TwipsPerMm;
    page.MarginRight = right / 100.0 * TwipsPerMm;
    page.MarginBottom = bottom / 100.0 * TwipsPerMm;
    return page;
}

TargetPage Oriented(const TargetPage& page, QPageLayout::Orientation orientation) {
    TargetPage out = page;
    const bool landscape = orientation == QPageLayout::Landscape;
    if ((page.PageWidth > page.PageHeight) != landscape) {
        std::swap(out.PageWidth, out.PageHeight);
    }
    return out;
}

PagedDeviceDocument::PagedDeviceDocument(QPagedPaintDevice& device, const TargetPage& margins)
    : m_device(device), m_margins(margins) {
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        printer->setFullPage(true);
    }
}

PagedDeviceDocument::~PagedDeviceDocument() {
    finish();
}

PrintCanvas* PagedDeviceDocument::startPage(QPageLayout::Orientation orientation) {
    if (m_finished) {
        return nullptr;
    }
    m_canvas.reset();
    m_device.setPageOrientation(orientation);
    if (m_pages == 0) {
        // A PDF whose path cannot be written is refused before anything is painted.
        if (auto* pdf = dynamic_cast<PdfFileWriter*>(&m_device); pdf != nullptr && !pdf->canWrite()) {
            return nullptr;
        }
        if (!m_painter.begin(&m_device)) {
            return nullptr;
        }
    } else if (!m_device.newPage()) {
        return nullptr;
    }
    ++m_pages;
    const QRectF paper = m_device.pageLayout().fullRect(QPageLayout::Point);
    TargetPage page = m_margins;
    page.PageWidth = paper.width() * 20.0;
    page.PageHeight = paper.height() * 20.0;
    m_canvas = std::make_unique<PrintCanvas>(m_painter, page);
    return m_canvas.get();
}

bool PagedDeviceDocument::finish() {
    if (m_finished) {
        return m_finishedWell;
    }
    m_finished = true;
    m_canvas.reset();
    m_finishedWell = !m_painter.isActive() || m_painter.end();
    // A PDF replaces its file only now, whole, and only after a job that went through.
    if (auto* pdf = dynamic_cast<PdfFileWriter*>(&m_device);
        pdf != nullptr && m_finishedWell && !m_abandoned && m_pages > 0) {
        m_finishedWell = pdf->commit();
    }
    return m_finishedWell;
}

PdfFileBuffer::PdfFileBuffer() {
    m_buffer.open(QIODevice::WriteOnly);
}

PdfFileWriter::PdfFileWriter(const QString& path) : QPdfWriter(&m_buffer), m_path(path) {}

bool PdfFileWriter::canWrite() const {
    return CanWriteFileAtomically(m_path);
}

bool PdfFileWriter::commit() {
    if (m_committed) {
        return m_written;
    }
    // The document is whole only once its painting has ended (the cross-reference table and the
    // trailer are written last).
    if (paintEngine() != nullptr && paintEngine()->isActive()) {
        return false;
    }
    m_committed = true;
    m_written = m_buffer.size() > 0 && WriteFileAtomically(m_path, m_buffer.data());
    return m_written;
}

std::unique_ptr<PdfFileWriter> MakePdfWriter(const QString& path, const QPageSize& pageSize,
                                             const QString& title) {
    auto writer = std::make_unique<PdfFileWriter>(path);
    writer->setResolution(static_cast<int>(TwipsPerInch));
    writer->setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Norvesta"));
    return writer;
}

PictureDocument::PictureDocument(const TargetPage& page) : m_page(page) {}

PictureDocument::~PictureDocument() {
    finish();
}

void PictureDocument::endPage() {
    m_canvas.reset();
    if (m_painter.isActive()) {
        m_painter.end();
    }
}

PrintCanvas* PictureDocument::startPage(QPageLayout::Orientation orientation) {
    endPage();
    auto page = std::make_unique<Page>();
    page->page = Oriented(m_page, orientation);
    page->picture.setBoundingRect(
        QRect(0, 0, static_cast<int>(page->page.PageWidth), static_cast<int>(page->page.PageHeight)));
    m_pages.push_back(std::move(page));
    Page& current = *m_pages.back();
    if (!m_painter.begin(&current.picture)) {
        return nullptr;
    }
    // The recording is kept in target twips; replaying scales it to the screen or the printer.
    m_canvas = std::make_unique<PrintCanvas>(m_painter, current.page, 1.0, 1.0);
    return m_canvas.get();
}

bool PictureDocument::finish() {
    endPage();
    return true;
}

void ReplayPicture(QPainter& painter, const QPicture& picture) {
    const QPaintDevice* device = painter.device();
    painter.save();
    // A picture keeps only the changes of its painter's state, so it is replayed from the state a
    // new painter starts in: a widget's painter starts with the pen and font of its palette, and a
    // text drawn before the page's first change of pen would take the widget's colour instead of
    // black.
    painter.setPen(QPen());
    painter.setBrush(Qt::NoBrush);
    painter.setFont(QFont());
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setOpacity(1.0);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (device != nullptr && device->logicalDpiX() > 0 && device->logicalDpiY() > 0) {
        painter.scale(static_cast<double>(picture.logicalDpiX()) / device->logicalDpiX(),
                      static_cast<double>(picture.logicalDpiY()) / device->logicalDpiY());
    }
    painter.drawPicture(QPointF(0, 0), picture);
    painter.restore();
}

RecordingDocument::RecordingDocument(const TargetPage& page) : m_page(page) {}

RecordingDocument::~RecordingDocument() {
    finish();
}

PrintCanvas* RecordingDocument::startPage(QPageLayout::Orientation orientation) {
    if (m_finished) {
        return nullptr;
    }
    m_canvas.reset();
    m_painter.reset();
    const TargetPage page = Oriented(m_page, orientation);
    m_pages.push_back(std::make_unique<RecordingPaintDevice>(QSizeF(page.PageWidth, page.PageHeight)));
    m_painter = std::make_unique<QPainter>(m_pages.back().get());
    m_canvas = std::make_unique<PrintCanvas>(*m_painter, page);
    return m_canvas.get();
}

bool RecordingDocument::finish() {
    m_canvas.reset();
    m_painter.reset();
    m_finished = true;
    return true;
}

} // namespace nv
