#pragma once

// The one print preview of every printed document: the pages at a zoom of 20 to 200 % in a scroll
// area, print, page setup and the optional tools the page source declares (PreviewTools): "PDF に
// 保存", one page at a time with page moves, the print options and the rows per page of a report
// of kinds.  Each page is recorded when it is first shown; printing and the PDF replay the
// recordings, so the paper gets what the screen showed.  Every print setting changed here is the
// program's and reaches the Session's settings through the print service.

#include "frame/print/page_source.h"
#include "frame/print/preview_zoom.h"
#include "frame/print/print_dialog.h"
#include "frame/print/print_document.h"
#include "frame/print/print_job.h"
#include "settings/app_settings.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;

namespace nv {

class PreviewPagesView;
class PrintService;

// Asks for the file of a PDF (the suggested name given); empty when the user cancelled.  Tests
// install their own.
using PdfFileChooser = std::function<QString(QWidget* owner, const QString& suggested)>;
void SetPdfFileChooser(PdfFileChooser chooser);
// The file of a PDF output, through the installed chooser or the save dialog.
QString ChoosePdfFile(QWidget* owner, const QString& suggested);

struct PreviewOptions {
    QString caption;      // the window's caption, e.g. "結果印刷プレビュー"
    QString documentName; // the print job's title, e.g. "Taliso2004 - 審査結果"
    QString pdfFileName;  // the suggested file of a PDF
};

class PreviewWindow final : public QMainWindow {
    Q_OBJECT
public:
    // `print` holds the print dialog's settings and range and takes the margins and paper of a
    // page setup; the pages are laid out with the program's margins.  The source must outlive the
    // window (PrintService::preview keeps it as long as the window).
    PreviewWindow(PageSource& source, PrintService& print, PreviewOptions options, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The tool-bar commands by key: "print", "pdf", "pageset", "opt", "page0" to "page3", "zoom0",
    // "zoom1", "door"; nullptr for a tool the source does not offer.
    QAction* tool(const QString& key) const;
    // The rows box "cboRowNum"; nullptr when not offered.
    QComboBox* rowsBox() const { return m_rows; }
    const PreviewTools& tools() const { return m_tools; }
    PageSource& source() { return m_source; }
    const PreviewZoom& zoom() const { return m_zoom; }
    // The zoom text of the status bar, e.g. "ズーム 100%".
    QString zoomText() const;
    // The page text of the status bar with page moves, e.g. "2/5ページ"; else empty.
    QString pageText() const;
    const PreviewDeviceSettings& device() const { return m_device; }
    // The number of pages, and the page shown (with page moves) or whose top is in view.
    std::int32_t mintMaxPage() const { return m_maxPage; }
    std::int32_t currentPage() const;
    // The widget the pages are drawn on, and where page `page` (1-based) stands on it; an empty
    // rectangle when that page is not shown.
    QWidget* pagesView() const;
    QRect shownPageRect(int page) const;
    // The pages recorded so far, and the recording of page `page` (nullptr when not yet recorded).
    int recordedPages() const;
    const PictureDocument::Page* recordedPage(int page) const;
    // The page the recordings are drawn for, in twips (paper of the device, program margins).
    TargetPage targetPage() const;

    // Shows page `page` (1-based): with page moves it becomes the page shown, else it is scrolled
    // to the top (the preview opens on the page its opener shows).
    void showPage(int page);
    // The page moves: 0 first, 1 previous, 2 next, 3 last, anything else redraws.
    void movePage(int move);
    void changeZoom(bool zoomIn);
    // The page-setup dialog; an accepted setup lays the pages out again.
    void pageSetup();
    // The print options of a report of kinds.
    void printOptions();
    // The rows box applied: 5 to 200 rows for the kind shown; an empty text changes nothing.
    void applyRows(const QString& text);
    // The print dialog and the print; true when every job printed.
    bool printDocument();
    // Writes every page to a PDF file; false (after a message) when it could not.
    bool savePdf(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The tool bar, disabled while the window is built.
    QToolBar* buildTools();
    void runTool(const QString& key);
    // Records the pages again (with a report's settings taken again) and shows them.
    void relayout(bool resetZoom);
    void countPages();
    // Shows the current page (or every page), recording what is not yet recorded.
    void showPages();
    void record(int page);
    void setPageTools();
    void setZoomTools();
    void applyDevice();
    std::int32_t shownKind() const;
    std::int32_t shownKindRows() const;
    // Stores the orientation of the printer settings as the report's and the shown kind's.
    void takeOrientation();
    // Prints the range on `document`, made for targetPage().
    PrintJobResult printTo(PrintDocument& document, const PrintRangeData& range, const QString& deviceLine);
    // Prints the range on the printer of `settings`, one job per copy where the source asks for it;
    // a job that did not print stops the copies after it.
    PrintJobOutcome printRange(const PrinterSettingsData& settings, const PrintRangeData& range);

    PageSource& m_source;
    ReportKindSource* m_kinds = nullptr;
    PrintService& m_print;
    PrintSession& m_state;
    PreviewOptions m_options;
    PreviewTools m_tools;
    PreviewDeviceSettings m_device;
    PreviewZoom m_zoom;
    std::vector<std::unique_ptr<PictureDocument>> m_pages; // one recording per page
    std::int32_t m_maxPage = 1;
    std::int32_t m_page = 1;
    PreviewPagesView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QComboBox* m_rows = nullptr;
    QLabel* m_pagePanel = nullptr;
    QLabel* m_zoomPanel = nullptr;
};

} // namespace nv
