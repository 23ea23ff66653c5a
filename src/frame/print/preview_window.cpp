#include "frame/print/preview_window.h"

#include "frame/close_keys.h"
#include "frame/dialogs/common_file_dialog.h"
#include "frame/form_helpers.h"
#include "frame/page_move.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/print_options_dialog.h"
#include "frame/print/print_service.h"
#include "frame/print/print_status_window.h"
#include "frame/print/print_system.h"
#include "frame/session/session.h"
#include "frame/tool_pictures.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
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
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace nv {

namespace {

PdfFileChooser& Chooser() {
    static PdfFileChooser chooser;
    return chooser;
}

QPageLayout::Orientation OrientationOf(const TargetPage& page) {
    return page.PageWidth > page.PageHeight ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The document as printed: the recorded pages replayed, so that printing gives exactly what was
// shown, and the pages not yet shown drawn from the source on the same target.
class PrintedPages final : public PageSource {
public:
    PrintedPages(PageSource& source, const std::vector<std::unique_ptr<PictureDocument>>& recorded,
                 QPageLayout::Orientation orientation, int count)
        : m_source(source), m_recorded(recorded), m_orientation(orientation), m_count(count) {}
    int pageCount() const override { return m_count; }
    QPageLayout::Orientation orientation(int page) const override {
        const PictureDocument::Page* recorded = recording(page);
        return recorded != nullptr ? OrientationOf(recorded->page) : m_orientation;
    }
    void drawPage(PrintCanvas& canvas, int page) override {
        if (const PictureDocument::Page* recorded = recording(page))
            ReplayPicture(canvas.painter(), recorded->picture);
        else
            m_source.drawPage(canvas, page);
    }

private:
    const PictureDocument::Page* recording(int page) const {
        const auto index = static_cast<std::size_t>(page - 1);
        if (page < 1 || index >= m_recorded.size() || !m_recorded[index] ||
            m_recorded[index]->pages().empty())
            return nullptr;
        return m_recorded[index]->pages().front().get();
    }
    PageSource& m_source;
    const std::vector<std::unique_ptr<PictureDocument>>& m_recorded;
    QPageLayout::Orientation m_orientation;
    int m_count;
};

// The rows box's open list: Esc closes the list alone.  The list is a window of its own, so the
// preview's 閉じる (Esc) would otherwise take the key first and close the whole preview.
class OpenListEscape final : public QObject {
public:
    explicit OpenListEscape(QComboBox* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && m_box->view()->isVisible() &&
            static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::Key_Escape)) {
            // Claimed: the key goes to the list, which closes.
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* m_box;
};

// The rows box: Enter applies it, and the preview's keys reach the tools.  A line editor claims
// Ctrl+Home, Ctrl+End and Ctrl+U (and more) for itself before any shortcut is looked at; the box
// takes digits, and a key of a tool is the preview's wherever the focus stands.
class RowsKeyFilter final : public QObject {
public:
    RowsKeyFilter(QObject* parent, std::function<void()> apply,
                  std::function<bool(const QKeySequence&)> isToolKey)
        : QObject(parent), m_apply(std::move(apply)), m_isToolKey(std::move(isToolKey)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (m_isToolKey(QKeySequence(key->keyCombination()))) {
                // Not claimed: the shortcut of the tool runs.
                key->ignore();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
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
    std::function<bool(const QKeySequence&)> m_isToolKey;
};

} // namespace

void SetPdfFileChooser(PdfFileChooser chooser) {
    Chooser() = std::move(chooser);
}

QString ChoosePdfFile(QWidget* owner, const QString& suggested) {
    if (Chooser()) {
        return Chooser()(owner, suggested);
    }
    return ChooseFileToSave(owner, PdfDeviceName, suggested, QStringLiteral("PDF ファイル (*.pdf)"), {});
}

// The recorded pages shown at the zoom: every page one below the other, each a white sheet on a
// dark ground; or one page alone, filling the picture, which the mouse drags to scroll.
class PreviewPagesView final : public QWidget {
public:
    PreviewPagesView(QScrollArea* area, bool onePage) : QWidget(area), m_area(area), m_onePage(onePage) {
        if (m_onePage) {
            setCursor(Qt::SizeAllCursor);
            setAttribute(Qt::WA_OpaquePaintEvent);
        }
    }

    void setPages(std::vector<const PictureDocument::Page*> pages, double zoomPercent) {
        m_pages = std::move(pages);
        m_zoom = zoomPercent;
        int width = 0;
        int height = gap();
        for (const PictureDocument::Page* page : m_pages) {
            const QSizeF size = pageSize(*page);
            width = std::max(width, static_cast<int>(std::ceil(size.width())));
            height += static_cast<int>(std::ceil(size.height())) + gap();
        }
        setFixedSize(std::max(1, width + 2 * gap()), std::max(1, height));
        update();
    }

    // The top of the shown page `index` (0-based) in the view.
    int pageTop(std::size_t index) const {
        double top = gap();
        for (std::size_t i = 0; i < index && i < m_pages.size(); ++i)
            top += std::ceil(pageSize(*m_pages[i]).height()) + gap();
        return static_cast<int>(top);
    }

    // The sheet of the shown page `index` (0-based) in the view; empty when there is none.
    QRect pageRect(std::size_t index) const {
        if (index >= m_pages.size())
            return {};
        const QSizeF size = pageSize(*m_pages[index]);
        return {gap(), pageTop(index), static_cast<int>(std::ceil(size.width())),
                static_cast<int>(std::ceil(size.height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), m_onePage ? QColor(Qt::white) : palette().color(QPalette::Dark));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        double top = gap();
        for (const PictureDocument::Page* page : m_pages) {
            const QSizeF size = pageSize(*page);
            const QRectF sheet(gap(), top, size.width(), size.height());
            if (!m_onePage) {
                painter.fillRect(sheet, Qt::white);
                painter.setPen(Qt::black);
                painter.drawRect(sheet);
            }
            painter.save();
            painter.translate(sheet.topLeft());
            painter.scale(factor(), factor());
            ReplayPicture(painter, page->picture);
            painter.restore();
            top += std::ceil(size.height()) + gap();
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (m_onePage && event->button() == Qt::LeftButton) {
            m_dragging = true;
            m_start = event->globalPosition().toPoint();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_dragging)
            return;
        const QPoint now = event->globalPosition().toPoint();
        const QPoint delta = m_start - now;
        m_area->horizontalScrollBar()->setValue(m_area->horizontalScrollBar()->value() + delta.x());
        m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->value() + delta.y());
        m_start = now;
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }

private:
    int gap() const { return m_onePage ? 0 : 12; }
    double factor() const { return logicalDpiX() / TwipsPerInch * m_zoom / 100.0; }
    QSizeF pageSize(const PictureDocument::Page& page) const {
        return {page.page.PageWidth * factor(), page.page.PageHeight * factor()};
    }
    QScrollArea* m_area;
    bool m_onePage;
    std::vector<const PictureDocument::Page*> m_pages;
    double m_zoom = 100;
    bool m_dragging = false;
    QPoint m_start;
};

PreviewWindow::PreviewWindow(PageSource& source, PrintService& print, PreviewOptions options, QWidget* parent)
    : QMainWindow(parent), m_source(source), m_kinds(dynamic_cast<ReportKindSource*>(&source)),
      m_print(print), m_state(print.stateWithProgramPaper()), m_options(std::move(options)),
      m_tools(source.previewTools()) {
    Hourglass busy;
    setWindowTitle(m_options.caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The tools of the report kinds need a document of kinds.
    if (m_kinds == nullptr) {
        m_tools.printOptions = false;
        m_tools.rowsPerPage = false;
    }
    QToolBar* toolbar = buildTools();
    // Ctrl+W and Ctrl+F4 close the preview as they close every window in front: by its 閉じる,
    // as Esc does.
    CloseByTheCloseKeys(this, [this] {
        if (QAction* door = tool(QStringLiteral("door")))
            door->trigger();
    });

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(m_tools.pageMoves ? Qt::AlignCenter : Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PreviewPagesView(m_scroll, m_tools.pageMoves);
    m_scroll->setWidget(m_view);
    setCentralWidget(m_scroll);
    // The preview opens with the keyboard on the pages, whose arrow keys scroll them.
    m_scroll->setFocus();
    if (m_tools.pageMoves) {
        m_pagePanel = new QLabel(this);
        statusBar()->addWidget(m_pagePanel, 1);
    }
    m_zoomPanel = new QLabel(this);
    statusBar()->addPermanentWidget(m_zoomPanel);

    if (!m_state.pdlg.settings) {
        m_state.pdlg.settings = LoadPrinterSettings();
    }
    if (m_kinds != nullptr) {
        m_kinds->takeSettings(m_print.session());
    }
    countPages();
    // The preview starts in the orientation of its first page, whatever the dialog held before.
    if (m_source.pageCount() > 0) {
        m_state.pdlg.settings->Orientation = m_source.orientation(1) == QPageLayout::Landscape ? 2 : 1;
    }
    applyDevice();
    m_zoom.reset();
    showPages();
    toolbar->setEnabled(true);
    // As tall as the screen allows.
    QSize size(900, 1000);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    resize(size);
}

PreviewWindow::~PreviewWindow() = default;

QToolBar* PreviewWindow::buildTools() {
    auto* toolbar = addToolBar(QStringLiteral("tlb"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Tool {
        const char16_t* key;
        const char16_t* caption;
        const char16_t* tip;
        bool offered;
        bool separatorAfter;
        QKeySequence shortcut;
    };
    const bool pages = m_tools.pageMoves;
    // Each tool has its key: the tool bar takes no focus, so the keys are the keyboard's way to
    // the tools.
    const Tool tools[] = {
        {u"print", u"印刷", u"表示データを印刷します", true, false, QKeySequence::Print},
        {u"pdf", u"PDF に保存", u"表示データを PDF ファイルに保存します", m_tools.pdf, false,
         QKeySequence::Save},
        {u"pageset", u"設定", u"ページ設定ダイアログを表示します", true, true,
         QKeySequence(Qt::CTRL | Qt::Key_U)},
        {u"opt", u"オプション", u"設定を変更します", m_tools.printOptions, true,
         QKeySequence(Qt::CTRL | Qt::Key_O)},
        {u"page0", u"先頭へ", u"先頭ページを表示します", pages, false, QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {u"page1", u"前へ", u"前のページを表示します", pages, false, QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        {u"page2", u"次へ", u"次のページを表示します", pages, false,
         QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {u"page3", u"最後へ", u"最終ページを表示します", pages, true, QKeySequence(Qt::CTRL | Qt::Key_End)},
        {u"zoom0", u"拡大", u"表示を拡大します", true, false, QKeySequence::ZoomIn},
        {u"zoom1", u"縮小", u"表示を縮小します", true, true, QKeySequence::ZoomOut},
        {u"door", u"閉じる", u"ウィンドウを閉じます", true, false, QKeySequence(Qt::Key_Escape)},
    };
    for (const Tool& t : tools) {
        if (!t.offered)
            continue;
        const QString key = QString::fromUtf16(t.key);
        QAction* action = toolbar->addAction(ToolPicture(key), QString::fromUtf16(t.caption));
        action->setObjectName(key);
        action->setShortcut(t.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(QString::fromUtf16(t.tip),
                                                         t.shortcut.toString(QKeySequence::NativeText)));
        action->setStatusTip(QString::fromUtf16(t.tip));
        connect(action, &QAction::triggered, this, [this, key] {
            // Pending window events run first.
            QCoreApplication::processEvents();
            runTool(key);
        });
        if (t.separatorAfter) {
            toolbar->addSeparator();
        }
    }
    if (m_tools.rowsPerPage) {
        // The rows per page beside the tools.
        auto* rowsPanel = new QWidget(toolbar);
        auto* rowsLayout = new QHBoxLayout(rowsPanel);
        rowsLayout->setContentsMargins(8, 0, 0, 0);
        rowsLayout->addWidget(new QLabel(QStringLiteral("表の行数 : "), rowsPanel));
        m_rows = new QComboBox(rowsPanel);
        m_rows->setObjectName(QStringLiteral("cboRowNum"));
        m_rows->setEditable(true);
        m_rows->setInsertPolicy(QComboBox::NoInsert);
        m_rows->addItems({QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("100"),
                          QStringLiteral("50"), QStringLiteral("20"), QStringLiteral("10")});
        // Digits only, kept as typed: the box completes nothing ("10" would become "100").
        m_rows->setCompleter(nullptr);
        m_rows->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_rows));
        // Enter or a chosen entry applies the box.  The keys reach the box itself, which hands
        // them to its editor past the editor's event filters, so Enter is taken at the box.
        auto* enter = new RowsKeyFilter(
            m_rows, [this] { applyRows(m_rows->currentText()); },
            [toolbar](const QKeySequence& pressed) {
                const QList<QAction*> actions = toolbar->actions();
                return CloseWindowKeys().contains(pressed) ||
                       std::any_of(actions.begin(), actions.end(), [&pressed](const QAction* action) {
                           return !action->shortcut().isEmpty() && action->shortcut() == pressed;
                       });
            });
        m_rows->installEventFilter(enter);
        m_rows->lineEdit()->installEventFilter(enter);
        // Looked at before the box's own keys (the filter installed last runs first).
        auto* listEscape = new OpenListEscape(m_rows);
        for (QObject* keys : {static_cast<QObject*>(m_rows), static_cast<QObject*>(m_rows->lineEdit()),
                              static_cast<QObject*>(m_rows->view())})
            keys->installEventFilter(listEscape);
        connect(m_rows, &QComboBox::activated, this,
                [this](int index) { applyRows(m_rows->itemText(index)); });
        rowsLayout->addWidget(m_rows);
        rowsLayout->addWidget(new QLabel(QStringLiteral("行"), rowsPanel));
        toolbar->addWidget(rowsPanel);
    }
    toolbar->setEnabled(false);
    return toolbar;
}

QAction* PreviewWindow::tool(const QString& key) const {
    return findChild<QAction*>(key);
}

QString PreviewWindow::zoomText() const {
    return m_zoomPanel->text();
}

QString PreviewWindow::pageText() const {
    return m_pagePanel != nullptr ? m_pagePanel->text() : QString();
}

std::int32_t PreviewWindow::currentPage() const {
    if (m_tools.pageMoves)
        return m_page;
    // The page whose top is in view.
    const int y = m_scroll->verticalScrollBar()->value() + 4;
    int page = 1;
    for (int p = 2; p <= m_maxPage; ++p)
        if (m_view->pageTop(static_cast<std::size_t>(p - 1)) <= y)
            page = p;
    return page;
}

QWidget* PreviewWindow::pagesView() const {
    return m_view;
}

QRect PreviewWindow::shownPageRect(int page) const {
    if (m_tools.pageMoves)
        return page == m_page ? m_view->pageRect(0) : QRect();
    return page >= 1 ? m_view->pageRect(static_cast<std::size_t>(page - 1)) : QRect();
}

int PreviewWindow::recordedPages() const {
    return static_cast<int>(
        std::count_if(m_pages.begin(), m_pages.end(), [](const auto& p) { return p != nullptr; }));
}

const PictureDocument::Page* PreviewWindow::recordedPage(int page) const {
    const auto index = static_cast<std::size_t>(page - 1);
    if (page < 1 || index >= m_pages.size() || !m_pages[index] || m_pages[index]->pages().empty())
        return nullptr;
    return m_pages[index]->pages().front().get();
}

TargetPage PreviewWindow::targetPage() const {
    const PrintMarginsData& m = m_print.margins();
    TargetPage page = MarginsFromHundredthsMm(m.MarginLeft, m.MarginTOP, m.MarginRight, m.MarginBottom);
    const QSizeF paper = PageSizeOfCode(m_device.PaperSize).size(QPageSize::Point);
    page.PageWidth = paper.width() * 20.0;
    page.PageHeight = paper.height() * 20.0;
    return Oriented(page, m_device.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PreviewWindow::applyDevice() {
    if (m_state.pdlg.settings)
        ApplyPrintDlgToPreview(*m_state.pdlg.settings, m_device);
}

void PreviewWindow::countPages() {
    const int count = m_source.pageCount();
    // One page at a time shows at least one page, if only an empty one.
    m_maxPage = m_tools.pageMoves ? std::max(1, count) : std::max(0, count);
    m_page = std::clamp(m_page, 1, std::max(1, m_maxPage));
    m_pages.resize(static_cast<std::size_t>(m_maxPage));
}

void PreviewWindow::record(int page) {
    const TargetPage target = targetPage();
    auto recording = std::make_unique<PictureDocument>(target);
    if (PrintCanvas* canvas = recording->startPage(OrientationOf(target))) {
        m_source.drawPage(*canvas, page);
    }
    recording->finish();
    m_pages[static_cast<std::size_t>(page - 1)] = std::move(recording);
}

void PreviewWindow::showPages() {
    Hourglass busy;
    const int first = m_tools.pageMoves ? m_page : 1;
    const int last = m_tools.pageMoves ? m_page : m_maxPage;
    std::vector<const PictureDocument::Page*> shown;
    for (int p = first; p <= last; ++p) {
        if (!m_pages[static_cast<std::size_t>(p - 1)])
            record(p);
        if (const PictureDocument::Page* page = recordedPage(p))
            shown.push_back(page);
    }
    m_view->setPages(std::move(shown), m_zoom.ZoomPercent);
    setPageTools();
    setZoomTools();
}

void PreviewWindow::relayout(bool resetZoom) {
    m_pages.clear();
    if (m_kinds != nullptr)
        m_kinds->takeSettings(m_print.session());
    countPages();
    if (resetZoom)
        m_zoom.reset();
    showPages();
}

void PreviewWindow::setPageTools() {
    if (m_tools.pageMoves) {
        const bool first = m_page <= 1;
        tool(QStringLiteral("page0"))->setEnabled(!first);
        tool(QStringLiteral("page1"))->setEnabled(!first);
        tool(QStringLiteral("page2"))->setEnabled(m_page < m_maxPage);
        tool(QStringLiteral("page3"))->setEnabled(m_page < m_maxPage);
        m_pagePanel->setText(QStringLiteral("%1/%2ページ").arg(m_page).arg(m_maxPage));
    }
    // The rows box follows the kind of the page shown.
    if (m_rows != nullptr && shownKind() >= 0)
        m_rows->setEditText(QString::number(shownKindRows()));
}

void PreviewWindow::setZoomTools() {
    tool(QStringLiteral("zoom0"))->setEnabled(m_zoom.zoomInEnabled);
    tool(QStringLiteral("zoom1"))->setEnabled(m_zoom.zoomOutEnabled);
    m_zoomPanel->setText(m_zoom.statusText(m_tools.zoomLabel));
}

void PreviewWindow::showPage(int page) {
    m_page = std::clamp(page, 1, std::max(1, m_maxPage));
    if (m_tools.pageMoves)
        showPages();
    else if (isVisible())
        m_scroll->verticalScrollBar()->setValue(m_view->pageTop(static_cast<std::size_t>(m_page - 1)) - 4);
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Once the pages are laid out in the shown window.
    if (!m_tools.pageMoves)
        QMetaObject::invokeMethod(
            this, [this] { showPage(m_page); }, Qt::QueuedConnection);
}

void PreviewWindow::movePage(int move) {
    m_page = MovedPage(m_page, m_maxPage, move).value_or(m_page);
    showPages();
}

void PreviewWindow::changeZoom(bool zoomIn) {
    m_zoom.change(zoomIn);
    showPages();
}

std::int32_t PreviewWindow::shownKind() const {
    if (m_kinds == nullptr)
        return -1;
    const std::int32_t kind = m_kinds->kindOfPage(currentPage());
    return kind >= 0 && kind < SimPrintCount ? kind : -1;
}

std::int32_t PreviewWindow::shownKindRows() const {
    const std::int32_t kind = shownKind();
    return kind < 0 ? 0
                    : m_print.session().settings().AppOptions.SimPrint[static_cast<std::size_t>(kind)].SimRow;
}

void PreviewWindow::takeOrientation() {
    if (m_kinds == nullptr || !m_state.pdlg.settings)
        return;
    const bool landscape = m_state.pdlg.settings->Orientation == 2;
    m_kinds->setLandscape(landscape);
    const std::int32_t kind = shownKind();
    if (kind >= 0) {
        Session& session = m_print.session();
        SimPrintSetting setting = session.settings().AppOptions.SimPrint[static_cast<std::size_t>(kind)];
        setting.SimOrient = landscape ? 1 : 0;
        session.setSimPrint(kind, setting);
    }
}

void PreviewWindow::applyRows(const QString& text) {
    if (m_rows == nullptr)
        return;
    const std::optional<std::int32_t> rows = SimRowsFromText(text, PreviewMinRows);
    if (!rows) {
        m_rows->setEditText(QString::number(shownKindRows()));
        return;
    }
    // The rows are those of the kind of the page shown; the whole full-automatic document counts
    // every code's pages again.
    const std::int32_t kind = shownKind();
    if (kind >= 0) {
        Session& session = m_print.session();
        SimPrintSetting setting = session.settings().AppOptions.SimPrint[static_cast<std::size_t>(kind)];
        setting.SimRow = *rows;
        session.setSimPrint(kind, setting);
    }
    m_rows->setEditText(QString::number(*rows));
    relayout(false);
}

void PreviewWindow::pageSetup() {
    PrintMarginsData margins = m_print.margins();
    PageSetupDialog dialog(m_state.pdlg, margins, this);
    dialog.exec();
    if (!dialog.Edit()) {
        return;
    }
    // The margins and the paper chosen become the program's; a report's orientation becomes the
    // report's and the shown kind's.
    m_print.takePageSetup(margins);
    takeOrientation();
    applyDevice();
    // The whole full-automatic document keeps its zoom.
    relayout(m_kinds == nullptr || !m_kinds->wholeDocument());
}

void PreviewWindow::printOptions() {
    if (m_kinds == nullptr)
        return;
    Session& session = m_print.session();
    AppSettings work = session.settings();
    const std::int32_t shown = shownKind();
    // The whole full-automatic document has one orientation for all its kinds: not offered.
    PrintOptionsDialog dialog(work, std::max(shown, 0), m_kinds->wholeDocument(), this);
    dialog.exec();
    if (!dialog.DlgOK()) {
        return;
    }
    for (int kind = 0; kind < SimPrintCount; ++kind) {
        session.setSimPrint(kind, work.AppOptions.SimPrint[static_cast<std::size_t>(kind)]);
    }
    if (shown >= 0 && !m_kinds->wholeDocument()) {
        const bool landscape = work.AppOptions.SimPrint[static_cast<std::size_t>(shown)].SimOrient == 1;
        m_kinds->setLandscape(landscape);
        if (m_state.pdlg.settings) {
            m_state.pdlg.settings->Orientation = landscape ? 2 : 1;
        }
    }
    applyDevice();
    relayout(true);
}

PrintJobResult PreviewWindow::printTo(PrintDocument& document, const PrintRangeData& range,
                                      const QString& deviceLine) {
    const TargetPage target = targetPage();
    PrintedPages pages(m_source, m_pages, OrientationOf(target), m_maxPage);
    return PrintWithProgress(this, pages, document, range, m_options.documentName, deviceLine);
}

bool PreviewWindow::savePdf(const QString& path) {
    auto writer = MakePdfWriter(path, PageSizeOfCode(m_device.PaperSize), m_options.documentName);
    const PrintRangeData all{1, m_maxPage, 1, 1};
    PagedDeviceDocument document(*writer, targetPage());
    return printTo(document, all, path).outcome != PrintJobOutcome::Failed;
}

bool PreviewWindow::printDocument() {
    const std::int32_t shown = currentPage();
    const std::int32_t result = ShowPrintDialog(m_state, this, PrintDialogFlags, 1, m_maxPage);
    if (result == 0 || !m_state.pdlg.settings) {
        return false;
    }
    // A report takes the dialog's printer settings: its paper is the program's and its orientation
    // the kind's from now on.  The preview shows the pages at 100 % as they will be printed.
    if (m_kinds != nullptr) {
        m_print.takePrinterPaper();
        takeOrientation();
    }
    // The page shown stays in view while the job runs and while its message is up: a print that
    // does not go through (a refusing queue, a failing printer) leaves the user where they were,
    // to look again or choose another printer.
    applyDevice();
    relayout(true);
    if (result != 1) {
        showPage(1);
        return false;
    }
    showPage(shown);
    const PrintJobOutcome outcome = printRange(*m_state.pdlg.settings, m_state.PrintRange);
    // Otherwise the preview shows the first page at 100 %, as the document prints.
    if (outcome != PrintJobOutcome::Failed) {
        showPage(1);
    }
    return outcome == PrintJobOutcome::Printed;
}

PrintJobOutcome PreviewWindow::printRange(const PrinterSettingsData& settings, const PrintRangeData& range) {
    if (settings.DeviceName == PdfDeviceName) {
        // One file holds every copy.
        QString path = settings.OutputFile;
        if (path.isEmpty()) {
            path = ChoosePdfFile(this, m_options.pdfFileName);
        }
        if (path.isEmpty()) {
            return PrintJobOutcome::Cancelled;
        }
        auto writer = MakePdfWriter(path, PageSizeOfCode(m_device.PaperSize), m_options.documentName);
        PagedDeviceDocument document(*writer, targetPage());
        return printTo(document, range, path).outcome;
    }
    const int jobs = m_tools.jobPerCopy ? range.Copies : 1;
    PrintRangeData job = range;
    if (m_tools.jobPerCopy) {
        job.Copies = 1;
    }
    PrintJobOutcome outcome = PrintJobOutcome::Printed;
    QString notice;
    for (int copy = 0; copy < jobs && outcome == PrintJobOutcome::Printed; ++copy) {
        QPrinter printer(QPrinter::HighResolution);
        ApplyPrintDlgToPrinter(settings, printer);
        printer.setDocName(m_options.documentName);
        // The print system is told the job itself, so that a refusal reaches the user.
        PrinterJobDocument document(printer, settings.DeviceName, m_options.documentName, targetPage());
        const PrintJobResult printed = printTo(document, job, settings.DeviceName);
        outcome = printed.outcome;
        if (notice.isEmpty()) {
            notice = printed.notice;
        }
    }
    // Once for all the copies.
    ShowPrintNotice(notice);
    return outcome;
}

void PreviewWindow::runTool(const QString& key) {
    if (key == u"print") {
        printDocument();
    } else if (key == u"pdf") {
        const QString path = ChoosePdfFile(this, m_options.pdfFileName);
        if (!path.isEmpty()) {
            savePdf(path);
        }
    } else if (key == u"pageset") {
        pageSetup();
    } else if (key == u"opt") {
        printOptions();
    } else if (key.size() == 5 && key.startsWith(u"page")) {
        movePage(key.back().digitValue());
    } else if (key == u"zoom0") {
        changeZoom(true);
    } else if (key == u"zoom1") {
        changeZoom(false);
    } else if (key == u"door") {
        close();
    }
}

} // namespace nv
