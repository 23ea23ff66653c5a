/*
 * Shows a simulation report page by page and prints it. A page is drawn once into a recording,
 * kept by page number, and the picture widget replays it at the current zoom, so moving back or
 * zooming lays nothing out again. Changes of rows, page setup, options or printer are first stored
 * in the Session, then settingsChanged drops the recordings, gives the source the new settings,
 * counts the pages and draws. That order matters, because the count follows the settings and a
 * recording does not know which settings it was made with.
 */
#include "reports/windows/sim_preview_window.h"

#include "frame/form_helpers.h"
#include "frame/main/child_capabilities.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_dialog.h"
#include "frame/print/print_options_dialog.h"
#include "frame/print/print_service.h"
#include "frame/print/print_status_window.h"
#include "frame/session/session.h"
#include "frame/tool_pictures.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <cmath>

namespace nv {

// The page picture: the recording of the page shown, at the zoom, on white; dragging scrolls.
class SimPreviewPicture final : public QWidget {
public:
    // Without a background erase by Qt, paintEvent has to fill the whole widget itself.
    SimPreviewPicture(QScrollArea* area) : QWidget(area), m_area(area) {
        setCursor(Qt::SizeAllCursor);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Keeps only a pointer: the window's page map owns the recording, so whoever empties the map
    // must call this again before the next paint. The factor turns twips into pixels: at 96 dpi
    // and 100 %, a page 11900 twips wide takes 11900 * 96 / 1440 = 793.3, rounded up to 794
    // pixels. The size never falls below one pixel.
    void show(const PictureDocument* recording, const TargetPage& page, double zoomPercent) {
        m_recording = recording;
        m_factor = logicalDpiX() / TwipsPerInch * zoomPercent / 100.0;
        setFixedSize(std::max(1, static_cast<int>(std::ceil(page.PageWidth * m_factor))),
                     std::max(1, static_cast<int>(std::ceil(page.PageHeight * m_factor))));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Before the first show, or when the recording got no page, the widget stays plain white.
        if (m_recording == nullptr || m_recording->pages().empty()) {
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(m_factor, m_factor);
        // Each recording holds a single page, so the first is the one to replay; the painter's
        // scale brings its twips to pixels.
        ReplayPicture(painter, m_recording->pages().front()->picture);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            m_dragging = true;
            // Positions are taken on the screen, since the widget itself moves under the pointer
            // while it scrolls and local ones would shift with it.
            m_start = event->globalPosition().toPoint();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_dragging) {
            return;
        }
        const QPoint now = event->globalPosition().toPoint();
        // Start minus now makes the paper follow the hand: a drag 10 pixels to the right lowers
        // the scroll value by 10.
        const QPoint delta = m_start - now;
        m_area->horizontalScrollBar()->setValue(m_area->horizontalScrollBar()->value() + delta.x());
        m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->value() + delta.y());
        // The start moves along, so the next event adds only the distance since this one.
        m_start = now;
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }

private:
    QScrollArea* m_area;
    const PictureDocument* m_recording = nullptr;
    double m_factor = 1;
    bool m_dragging = false;
    QPoint m_start;
};

namespace {

// The rows box: digits only; Enter or a chosen entry applies it.
class RowsKeyFilter final : public QObject {
public:
    RowsKeyFilter(QObject* parent, std::function<void()> apply)
        : QObject(parent), m_apply(std::move(apply)) {}

protected:
    // Enter on the main keys or the keypad applies the text and is swallowed here, so the line
    // edit and the combo box do not act on it as well. Other events pass through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_apply();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_apply;
};

} // namespace

// The tools, the rows box, the picture and the status labels must exist before the first
// drawCurrent, which looks the tools up by name and writes to the labels.
SimPreviewWindow::SimPreviewWindow(PrintService& print, std::unique_ptr<SimPreviewSource> source,
                                   QWidget* parent)
    : QMainWindow(parent), m_print(print), m_session(print.session()),
      m_printSession(print.stateWithProgramPaper()), m_source(std::move(source)) {
    Hourglass busy;
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    setProperty(ChildKindProperty, QStringLiteral("SimPrev"));
    // Closing only hides the window; deleting it is left to its owner.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* toolbar = addToolBar(QStringLiteral("tlb"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The key serves three times: as the picture's name, as the object name tool() searches for,
    // and as the command runTool receives. The digit ending a page key is the move showPage takes.
    struct Tool {
        const char16_t* key;
        const char16_t* caption;
        const char16_t* tip;
        bool separatorAfter;
    };
    const Tool tools[] = {
        {u"print", u"印刷", u"表示データを印刷します", false},
        {u"pageset", u"設定", u"ページ設定ダイアログを表示します", true},
        {u"opt", u"オプション", u"設定を変更します", true},
        {u"page0", u"先頭へ", u"先頭ページを表示します", false},
        {u"page1", u"前へ", u"前のページを表示します", false},
        {u"page2", u"次へ", u"次のページを表示します", false},
        {u"page3", u"最後へ", u"最終ページを表示します", true},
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
        // The key is captured by value, as the loop's variable is gone when the tool is clicked.
        connect(action, &QAction::triggered, this, [this, key] { runTool(key); });
        if (t.separatorAfter) {
            toolbar->addSeparator();
        }
    }
    // The rows per page beside the tools.
    auto* rowsPanel = new QWidget(toolbar);
    auto* rowsLayout = new QHBoxLayout(rowsPanel);
    rowsLayout->setContentsMargins(8, 0, 0, 0);
    rowsLayout->addWidget(new QLabel(QStringLiteral("表の行数 : "), rowsPanel));
    m_rows = new QComboBox(rowsPanel);
    m_rows->setObjectName(QStringLiteral("cboRowNum"));
    m_rows->setEditable(true);
    // A typed count is applied but not added to the list.
    m_rows->setInsertPolicy(QComboBox::NoInsert);
    m_rows->addItems({QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("100"),
                      QStringLiteral("50"), QStringLiteral("20"), QStringLiteral("10")});
    // The pattern also accepts an empty text, so applyRows has to cope with one.
    m_rows->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_rows));
    m_rows->lineEdit()->installEventFilter(
        new RowsKeyFilter(m_rows, [this] { applyRows(m_rows->currentText()); }));
    // The signal comes only from a choice by the user, so the setEditText calls of this window do
    // not apply the rows again.
    connect(m_rows, &QComboBox::activated, this, [this](int index) { applyRows(m_rows->itemText(index)); });
    rowsLayout->addWidget(m_rows);
    rowsLayout->addWidget(new QLabel(QStringLiteral("行"), rowsPanel));
    toolbar->addWidget(rowsPanel);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_picture = new SimPreviewPicture(m_scroll);
    m_scroll->setWidget(m_picture);
    setCentralWidget(m_scroll);
    m_pagePanel = new QLabel(this);
    m_zoomPanel = new QLabel(this);
    statusBar()->addWidget(m_pagePanel, 1);
    statusBar()->addPermanentWidget(m_zoomPanel);

    // The source needs its rows per page before countPages asks it for the number of pages.
    m_source->applySettings(settingsFromSession());
    // The printer takes the report's orientation.
    m_printSession.pdlg.settings->Orientation = m_source->landscape() ? 2 : 1;
    countPages();
    m_page = 1;
    m_zoom.reset();
    drawCurrent();
    resize(1000, 700);
}

SimPreviewWindow::~SimPreviewWindow() = default;

QAction* SimPreviewWindow::tool(const QString& key) const {
    return findChild<QAction*>(key);
}

QString SimPreviewWindow::pageText() const {
    return m_pagePanel->text();
}

QString SimPreviewWindow::zoomText() const {
    return m_zoomPanel->text();
}

// Read from the Session at each call, so a setSimPrint made just before is already included. The
// rank tables are passed as a pointer into the Session's model, not as a copy.
SimReportSettings SimPreviewWindow::settingsFromSession() const {
    const AppSettings& settings = m_session.settings();
    SimReportSettings report;
    for (int kind = 0; kind < SimPrintCount; ++kind) {
        report.rows[static_cast<std::size_t>(kind)] =
            std::max(1, settings.AppOptions.SimPrint[static_cast<std::size_t>(kind)].SimRow);
    }
    report.rankView = settings.AppOptions.RankView;
    report.useTables2006 = m_session.useTables2006();
    report.rankTables = &m_session.model().ranks;
    return report;
}

// Anything outside the SimPrint table becomes -1, so callers may index the table with a result of
// 0 or more.
std::int32_t SimPreviewWindow::shownKind() const {
    const std::int32_t kind = m_source->kindOfPage(m_page);
    return kind >= 0 && kind < SimPrintCount ? kind : -1;
}

std::int32_t SimPreviewWindow::shownKindRows() const {
    const std::int32_t kind = shownKind();
    return kind < 0 ? 0 : m_session.settings().AppOptions.SimPrint[static_cast<std::size_t>(kind)].SimRow;
}

// Translates the printer's code, 2 for landscape, into SimOrient, 1 for landscape and 0 for
// portrait. The kind is that of the page still shown, so this has to run before the page number
// changes. Without printer settings nothing is touched.
void SimPreviewWindow::takeOrientation() {
    if (!m_printSession.pdlg.settings) {
        return;
    }
    const bool landscape = m_printSession.pdlg.settings->Orientation == 2;
    m_source->setLandscape(landscape);
    const std::int32_t kind = shownKind();
    if (kind >= 0) {
        // A copy of the whole entry is changed and stored, which keeps the kind's SimRow.
        SimPrintSetting setting = m_session.settings().AppOptions.SimPrint[static_cast<std::size_t>(kind)];
        setting.SimOrient = landscape ? 1 : 0;
        m_session.setSimPrint(kind, setting);
    }
}

TargetPage SimPreviewWindow::targetPage() const {
    const PrintMarginsData& m = m_session.settings().PrintMargins;
    TargetPage page = MarginsFromHundredthsMm(m.MarginLeft, m.MarginTOP, m.MarginRight, m.MarginBottom);
    // Without printer settings the paper is taken as A4.
    const std::int16_t paper =
        m_printSession.pdlg.settings ? m_printSession.pdlg.settings->PaperSize : PaperCode::A4;
    const QSizeF size = PageSizeOfCode(paper).size(QPageSize::Point);
    // A point is 20 twips: A4 at 595 by 842 points gives 11900 by 16840.
    page.PageWidth = size.width() * 20.0;
    page.PageHeight = size.height() * 20.0;
    // The orientation of page 1 stands for the whole report.
    return Oriented(page, m_source->orientation(1));
}

// Only looks the page up: null while it has not been recorded.
const PictureDocument* SimPreviewWindow::shownRecording() const {
    const auto found = m_pages.find(m_page);
    return found == m_pages.end() ? nullptr : found->second.get();
}

// Keeps the page number within the new count: when more rows per page shrink 12 pages to 7, page
// 12 becomes page 7. The count is at least 1, so the clamp's bounds stay in order.
void SimPreviewWindow::countPages() {
    m_maxPage = std::max(1, m_source->pageCount());
    m_page = std::clamp(m_page, 1, m_maxPage);
}

void SimPreviewWindow::drawCurrent() {
    Hourglass busy;
    auto found = m_pages.find(m_page);
    // Only a page not yet in the map is laid out; after a zoom change the stored recording is
    // found and merely shown at another size.
    if (found == m_pages.end()) {
        const TargetPage page = targetPage();
        auto recording = std::make_unique<PictureDocument>(page);
        // Without a canvas nothing is drawn, and the recording is stored all the same.
        if (PrintCanvas* canvas = recording->startPage(m_source->orientation(m_page))) {
            m_source->drawPage(*canvas, m_page);
        }
        recording->finish();
        found = m_pages.emplace(m_page, std::move(recording)).first;
    }
    m_picture->show(found->second.get(), targetPage(), m_zoom.ZoomPercent);
    setPageTools();
    setZoomTools();
}

// On a report of one page all four moves are disabled, as it is both first and last.
void SimPreviewWindow::setPageTools() {
    const bool first = m_page <= 1;
    tool(QStringLiteral("page0"))->setEnabled(!first);
    tool(QStringLiteral("page1"))->setEnabled(!first);
    tool(QStringLiteral("page2"))->setEnabled(m_page < m_maxPage);
    tool(QStringLiteral("page3"))->setEnabled(m_page < m_maxPage);
    m_pagePanel->setText(QStringLiteral("%1/%2ページ").arg(m_page).arg(m_maxPage));
    // The rows box follows the kind of the page shown.
    if (shownKind() >= 0) {
        m_rows->setEditText(QString::number(shownKindRows()));
    }
}

void SimPreviewWindow::setZoomTools() {
    tool(QStringLiteral("zoom0"))->setEnabled(m_zoom.ZoomPercent < PreviewZoom::Maximum);
    tool(QStringLiteral("zoom1"))->setEnabled(m_zoom.ZoomPercent > PreviewZoom::Minimum);
    m_zoomPanel->setText(QStringLiteral("ズーム%1%").arg(static_cast<int>(m_zoom.ZoomPercent)));
}

// Previous and next stop at the ends of the report, so the page number stays between 1 and the
// last page.
void SimPreviewWindow::showPage(int move) {
    switch (move) {
    case 0:
        m_page = 1;
        break;
    case 1:
        m_page = std::max(1, m_page - 1);
        break;
    case 2:
        m_page = std::min(m_maxPage, m_page + 1);
        break;
    case 3:
        m_page = m_maxPage;
        break;
    default:
        break;
    }
    drawCurrent();
}

void SimPreviewWindow::changeZoom(bool zoomIn) {
    m_zoom.change(zoomIn);
    drawCurrent();
}

// Recordings are keyed by page number alone, so all must go before drawCurrent, or it would find a
// page made with the old settings.
void SimPreviewWindow::settingsChanged(bool resetZoom) {
    m_pages.clear();
    m_source->applySettings(settingsFromSession());
    countPages();
    if (resetZoom) {
        m_zoom.reset();
    }
    drawCurrent();
}

void SimPreviewWindow::applyRows(const QString& text) {
    const std::optional<std::int32_t> rows = SimRowsFromText(text, PreviewMinRows);
    const std::int32_t kind = shownKind();
    // A text that gives no row count is replaced by the stored one, and the pages stay as they
    // are.
    if (!rows) {
        m_rows->setEditText(QString::number(shownKindRows()));
        return;
    }
    // The rows are those of the kind of the page shown; the whole full-automatic document counts
    // every code's pages again.
    if (kind >= 0) {
        SimPrintSetting setting = m_session.settings().AppOptions.SimPrint[static_cast<std::size_t>(kind)];
        setting.SimRow = *rows;
        m_session.setSimPrint(kind, setting);
    }
    m_rows->setEditText(QString::number(*rows));
    // New rows change the page count but not the zoom. The page shown is kept unless the report
    // became shorter than that.
    settingsChanged(false);
}

// The dialog edits a copy of the margins, and a dialog left without an edit stores nothing.
void SimPreviewWindow::pageSetup() {
    PrintMarginsData margins = m_session.settings().PrintMargins;
    PageSetupDialog dialog(m_printSession.pdlg, margins, this);
    dialog.exec();
    if (!dialog.Edit()) {
        return;
    }
    // The margins and the paper chosen become the program's, the orientation the report's and the
    // kind's.
    m_print.takePageSetup(margins);
    // The source must have its new orientation before settingsChanged draws, because targetPage
    // asks it which way the paper lies.
    takeOrientation();
    // The whole full-automatic document keeps its zoom.
    settingsChanged(!m_source->wholeDocument());
}

void SimPreviewWindow::printOptions() {
    // The dialog works on a copy, so the Session is unchanged until it is accepted.
    AppSettings work = m_session.settings();
    const std::int32_t shown = shownKind();
    // The whole full-automatic document has one orientation for all its kinds: not offered.
    PrintOptionsDialog dialog(work, std::max(shown, 0), m_source->wholeDocument(), this);
    dialog.exec();
    if (!dialog.DlgOK()) {
        return;
    }
    // Every kind is written back, not only the one shown, since the copy holds the entries of all.
    for (int kind = 0; kind < SimPrintCount; ++kind) {
        m_session.setSimPrint(kind, work.AppOptions.SimPrint[static_cast<std::size_t>(kind)]);
    }
    if (shown >= 0 && !m_source->wholeDocument()) {
        const bool landscape = work.AppOptions.SimPrint[static_cast<std::size_t>(shown)].SimOrient == 1;
        m_source->setLandscape(landscape);
        if (m_printSession.pdlg.settings) {
            // The printer settings have to agree with the report, because takeOrientation later
            // reads the orientation back from them.
            m_printSession.pdlg.settings->Orientation = landscape ? 2 : 1;
        }
    }
    settingsChanged(true);
}

bool SimPreviewWindow::printReport() {
    // A result of 0 leaves everything as it was. Any other result keeps the chosen settings, but
    // only 1 goes on to print.
    const std::int32_t result = ShowPrintDialog(m_printSession, this, PrintDialogFlags, 1, m_maxPage);
    if (result == 0 || !m_printSession.pdlg.settings) {
        return false;
    }
    // The dialog's printer settings become the report's: its paper is the program's and its
    // orientation the kind's from now on, and the preview shows page 1 at 100 % as it will be
    // printed.
    m_print.takePrinterPaper();
    // Done while m_page is still the page the user was looking at, whose kind receives the
    // orientation.
    takeOrientation();
    m_page = 1;
    settingsChanged(true);
    if (result != 1) {
        return false;
    }
    const PrinterSettingsData& settings = *m_printSession.pdlg.settings;
    const PrintRangeData range = m_printSession.PrintRange;
    PrintJobResult outcome;
    if (settings.DeviceName == PdfDeviceName) {
        QString path = settings.OutputFile;
        // The user is asked for a file only if the printer settings name none. Giving none ends
        // the job, though the settings taken above remain.
        if (path.isEmpty()) {
            path = ChoosePdfFile(this, QStringLiteral("シミュレーション結果.pdf"));
        }
        if (path.isEmpty()) {
            return false;
        }
        auto writer = MakePdfWriter(path, PageSizeOfCode(settings.PaperSize), SimResultDocumentName);
        // The document draws on the writer, which is declared first and so is destroyed last; the
        // printer below is arranged the same way.
        PagedDeviceDocument document(*writer, targetPage());
        outcome = PrintWithProgress(this, *m_source, document, range, SimResultDocumentName, path);
    } else {
        QPrinter printer(QPrinter::HighResolution);
        ApplyPrintDlgToPrinter(settings, printer);
        printer.setDocName(SimResultDocumentName);
        PagedDeviceDocument document(printer, targetPage());
        outcome =
            PrintWithProgress(this, *m_source, document, range, SimResultDocumentName, printer.printerName());
    }
    return outcome.outcome == PrintJobOutcome::Printed;
}

void SimPreviewWindow::runTool(const QString& key) {
    if (key == u"print") {
        printReport();
    } else if (key == u"pageset") {
        pageSetup();
    } else if (key == u"opt") {
        // "pageset" has to be compared before this prefix test, which it would also pass. For
        // "page2" the last character gives 2, the move to the next page.
        printOptions();
    } else if (key.startsWith(u"page")) {
        showPage(key.back().digitValue());
    } else if (key == u"zoom0") {
        changeZoom(true);
    } else if (key == u"zoom1") {
        changeZoom(false);
    } else if (key == u"door") {
        close();
    }
}

} // namespace nv
