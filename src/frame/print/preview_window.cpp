#include "frame/print/preview_window.h"

#include "frame/form_helpers.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/print_service.h"
#include "frame/print/print_status_window.h"
#include "frame/tool_pictures.h"
#include "platform/message_service.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace nv {

namespace {

PdfFileChooser& Chooser() {
    static PdfFileChooser chooser;
    return chooser;
}

// The recorded pages as a page source, so that printing replays exactly what was shown.
class RecordedPages final : public PageSource {
public:
    explicit RecordedPages(const PictureDocument& recording) : m_recording(recording) {}
    int pageCount() const override { return static_cast<int>(m_recording.pages().size()); }
    QPageLayout::Orientation orientation(int page) const override {
        const TargetPage& p = m_recording.pages()[static_cast<std::size_t>(page - 1)]->page;
        return p.PageWidth > p.PageHeight ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    void drawPage(PrintCanvas& canvas, int page) override {
        ReplayPicture(canvas.painter(), m_recording.pages()[static_cast<std::size_t>(page - 1)]->picture);
    }

private:
    const PictureDocument& m_recording;
};

} // namespace

void SetPdfFileChooser(PdfFileChooser chooser) {
    Chooser() = std::move(chooser);
}

QString ChoosePdfFile(QWidget* owner, const QString& suggested) {
    if (Chooser()) {
        return Chooser()(owner, suggested);
    }
    return QFileDialog::getSaveFileName(owner, PdfDeviceName, suggested,
                                        QStringLiteral("PDF ファイル (*.pdf)"));
}

// The recorded pages one below the other at the current zoom, each on a white sheet.
class PreviewPagesView final : public QWidget {
public:
    explicit PreviewPagesView(QWidget* parent) : QWidget(parent) {}

    void setPages(const PictureDocument* recording, double zoomPercent) {
        m_recording = recording;
        m_zoom = zoomPercent;
        int width = 0;
        int height = Gap;
        for (const auto& page : m_recording->pages()) {
            const QSizeF size = pageSize(*page);
            width = std::max(width, static_cast<int>(std::ceil(size.width())));
            height += static_cast<int>(std::ceil(size.height())) + Gap;
        }
        setFixedSize(width + 2 * Gap, height);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (m_recording == nullptr) {
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        double top = Gap;
        for (const auto& page : m_recording->pages()) {
            const QSizeF size = pageSize(*page);
            const QRectF sheet(Gap, top, size.width(), size.height());
            painter.fillRect(sheet, Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(sheet);
            painter.save();
            painter.translate(sheet.topLeft());
            painter.scale(factor(), factor());
            ReplayPicture(painter, page->picture);
            painter.restore();
            top += std::ceil(size.height()) + Gap;
        }
    }

public:
    // The top of page `page` (1-based) in the view.
    int pageTop(int page) const {
        double top = Gap;
        if (m_recording == nullptr)
            return 0;
        int p = 1;
        for (const auto& shown : m_recording->pages()) {
            if (p++ >= page)
                break;
            top += std::ceil(pageSize(*shown).height()) + Gap;
        }
        return static_cast<int>(top);
    }

private:
    static constexpr int Gap = 12;
    double factor() const { return logicalDpiX() / TwipsPerInch * m_zoom / 100.0; }
    QSizeF pageSize(const PictureDocument::Page& page) const {
        return {page.page.PageWidth * factor(), page.page.PageHeight * factor()};
    }
    const PictureDocument* m_recording = nullptr;
    double m_zoom = 100;
};

PreviewWindow::PreviewWindow(PageSource& source, PrintService& print, PreviewOptions options, QWidget* parent)
    : QMainWindow(parent), m_source(source), m_print(print), m_session(print.stateWithProgramPaper()),
      m_margins(print.margins()), m_options(std::move(options)) {
    Hourglass busy;
    setWindowTitle(m_options.caption);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* toolbar = addToolBar(QStringLiteral("tlb"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Tool {
        const char16_t* key;
        const char16_t* caption;
        const char16_t* tip;
        bool separatorAfter;
    };
    const Tool tools[] = {
        {u"print", u"印刷", u"表示データを印刷します", false},
        {u"pdf", u"PDF に保存", u"表示データを PDF ファイルに保存します", false},
        {u"pageset", u"設定", u"ページ設定ダイアログを表示します", true},
        {u"zoom0", u"拡大", u"表示を拡大します", false},
        {u"zoom1", u"縮小", u"表示を縮小します", true},
        {u"door", u"閉じる", u"ウィンドウを閉じます", false},
    };
    for (const Tool& t : tools) {
        const QString key = QString::fromUtf16(t.key);
        QAction* action = toolbar->addAction(ToolPicture(key), QString::fromUtf16(t.caption));
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf16(t.tip));
        action->setStatusTip(QString::fromUtf16(t.tip));
        connect(action, &QAction::triggered, this, [this, key] {
            QCoreApplication::processEvents();
            runTool(key);
        });
        if (t.separatorAfter) {
            toolbar->addSeparator();
        }
    }
    toolbar->setEnabled(false);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PreviewPagesView(m_scroll);
    m_scroll->setWidget(m_view);
    setCentralWidget(m_scroll);
    m_zoomPanel = new QLabel(this);
    statusBar()->addPermanentWidget(m_zoomPanel);

    // The preview starts in the orientation of its first page, whatever the dialog held before.
    if (!m_session.pdlg.settings) {
        m_session.pdlg.settings = LoadPrinterSettings();
    }
    if (m_source.pageCount() > 0) {
        m_session.pdlg.settings->Orientation = m_source.orientation(1) == QPageLayout::Landscape ? 2 : 1;
    }
    ApplyPrintDlgToPreview(*m_session.pdlg.settings, m_device);
    m_zoom.reset();
    redraw();
    toolbar->setEnabled(true);
    // As tall as the screen allows.
    QSize size(900, 1000);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    resize(size);
}

void PreviewWindow::showPage(int page) {
    m_firstPage = page;
    if (isVisible())
        m_scroll->verticalScrollBar()->setValue(m_view->pageTop(m_firstPage) - 4);
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Once the pages are laid out in the shown window.
    QMetaObject::invokeMethod(
        this, [this] { showPage(m_firstPage); }, Qt::QueuedConnection);
}

int PreviewWindow::pageAtTop() const {
    const int y = m_scroll->verticalScrollBar()->value() + 4;
    int page = 1;
    for (int p = 2; p <= static_cast<int>(m_recording->pages().size()); ++p)
        if (m_view->pageTop(p) <= y)
            page = p;
    return page;
}

PreviewWindow::~PreviewWindow() = default;

QAction* PreviewWindow::tool(const QString& key) const {
    return findChild<QAction*>(key);
}

QString PreviewWindow::statusText() const {
    return m_zoomPanel->text();
}

TargetPage PreviewWindow::targetPage() const {
    TargetPage page = MarginsFromHundredthsMm(m_margins.MarginLeft, m_margins.MarginTOP,
                                              m_margins.MarginRight, m_margins.MarginBottom);
    const QSizeF paper = PageSizeOfCode(m_device.PaperSize).size(QPageSize::Point);
    page.PageWidth = paper.width() * 20.0;
    page.PageHeight = paper.height() * 20.0;
    return Oriented(page, m_device.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PreviewWindow::redraw() {
    const TargetPage page = targetPage();
    const QPageLayout::Orientation orientation =
        page.PageWidth > page.PageHeight ? QPageLayout::Landscape : QPageLayout::Portrait;
    auto recording = std::make_unique<PictureDocument>(page);
    for (int p = 1; p <= m_source.pageCount(); ++p) {
        if (PrintCanvas* canvas = recording->startPage(orientation)) {
            m_source.drawPage(*canvas, p);
        }
    }
    recording->finish();
    m_recording = std::move(recording);
    m_zoom.reset();
    showZoom();
}

void PreviewWindow::showZoom() {
    m_view->setPages(m_recording.get(), m_zoom.ZoomPercent);
    tool(QStringLiteral("zoom0"))->setEnabled(m_zoom.zoomInEnabled);
    tool(QStringLiteral("zoom1"))->setEnabled(m_zoom.zoomOutEnabled);
    m_zoomPanel->setText(m_zoom.statusText());
}

void PreviewWindow::runTool(const QString& key) {
    if (key == u"print") {
        PrintNotice();
    } else if (key == u"pdf") {
        const QString path = ChoosePdfFile(this, m_options.pdfFileName);
        if (!path.isEmpty()) {
            SavePdf(path);
        }
    } else if (key == u"pageset") {
        ShowPageSetup();
    } else if (key == u"zoom0") {
        ChangeZoom(true);
    } else if (key == u"zoom1") {
        ChangeZoom(false);
    } else if (key == u"door") {
        close();
    }
}

void PreviewWindow::ChangeZoom(bool zoomIn) {
    m_zoom.change(zoomIn);
    showZoom();
}

void PreviewWindow::ShowPageSetup() {
    PageSetupDialog dialog(m_session.pdlg, m_margins, this);
    dialog.exec();
    if (dialog.Edit()) {
        m_print.takePageSetup(m_margins);
    }
    if (dialog.Edit() && m_session.pdlg.settings) {
        ApplyPrintDlgToPreview(*m_session.pdlg.settings, m_device);
        redraw();
    }
}

bool PreviewWindow::printRecording(QPagedPaintDevice& device, const PrintRangeData& range,
                                   const QString& deviceLine) {
    RecordedPages pages(*m_recording);
    PagedDeviceDocument document(device, targetPage());
    const PrintJobResult result =
        PrintWithProgress(this, pages, document, range, m_options.documentName, deviceLine);
    return result.outcome != PrintJobOutcome::Failed;
}

bool PreviewWindow::SavePdf(const QString& path) {
    auto writer = MakePdfWriter(path, PageSizeOfCode(m_device.PaperSize), m_options.documentName);
    const PrintRangeData all{1, m_source.pageCount(), 1, 1};
    return printRecording(*writer, all, path);
}

void PreviewWindow::PrintNotice() {
    const std::int32_t result = ShowPrintDialog(m_session, this, PrintDialogFlags, 1, m_source.pageCount());
    if (result == 0) {
        return;
    }
    if (m_session.pdlg.settings) {
        ApplyPrintDlgToPreview(*m_session.pdlg.settings, m_device);
    }
    redraw();
    if (result == 1 && m_session.pdlg.settings) {
        const PrinterSettingsData& settings = *m_session.pdlg.settings;
        const PrintRangeData range = m_session.PrintRange;
        if (settings.DeviceName == PdfDeviceName) {
            // One file holds every copy.
            QString path = settings.OutputFile;
            if (path.isEmpty()) {
                path = ChoosePdfFile(this, m_options.pdfFileName);
            }
            if (!path.isEmpty()) {
                auto writer = MakePdfWriter(path, PageSizeOfCode(m_device.PaperSize), m_options.documentName);
                printRecording(*writer, range, path);
            }
        } else {
            // One job per copy, as the printer counts jobs.
            PrintRangeData once = range;
            once.Copies = 1;
            for (int copy = 0; copy < range.Copies; ++copy) {
                QPrinter printer(QPrinter::HighResolution);
                ApplyPrintDlgToPrinter(settings, printer);
                printer.setDocName(m_options.documentName);
                if (!printRecording(printer, once, printer.printerName())) {
                    break;
                }
            }
        }
    }
    m_zoom.reset();
    showZoom();
}

} // namespace nv
