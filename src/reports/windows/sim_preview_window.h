#pragma once

// "印刷プレビュー" of a simulation report (frmPrevSim), and of the whole full-automatic document
// (frmPrevSimAll): one page at a time at 20 to 200 %, the page tools, the rows per page of the
// kind of the page shown, page setup, print options and print.  A page is recorded only when it
// is shown, so a long report opens on page 1 without drawing the others.  Every print setting
// changed here is the program's and reaches the Session's settings.

#include "frame/print/preview_zoom.h"
#include "frame/print/print_document.h"
#include "reports/print/sim_preview_source.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;

namespace nv {

class Session;
class PrintService;
struct PrintSession;
class SimPreviewPicture;

class SimPreviewWindow final : public QMainWindow {
    Q_OBJECT

public:
    // `source`: the report (the window owns it); `print`: the program's print state and settings.
    SimPreviewWindow(PrintService& print, std::unique_ptr<SimPreviewSource> source,
                     QWidget* parent = nullptr);
    ~SimPreviewWindow() override;

    // Tools by key: "print", "pageset", "opt", "page0" to "page3", "zoom0", "zoom1", "door".
    QAction* tool(const QString& key) const;
    QComboBox* rowsBox() const { return m_rows; }
    std::int32_t mintMaxPage() const { return m_maxPage; }
    std::int32_t currentPage() const { return m_page; }
    const PreviewZoom& zoom() const { return m_zoom; }
    QString pageText() const;
    QString zoomText() const;
    SimPreviewSource& source() { return *m_source; }
    // The page of the printer at 100 %, program margins included.
    TargetPage targetPage() const;
    // The pages recorded so far (a page is recorded when first shown).
    int recordedPages() const { return static_cast<int>(m_pages.size()); }
    // The recording of the page shown.
    const PictureDocument* shownRecording() const;

    // Page moves: 0 first, 1 previous, 2 next, 3 last, anything else redraws.
    void showPage(int move);
    void changeZoom(bool zoomIn);
    // The rows box applied: 5 to 200 rows; an empty text changes nothing.
    void applyRows(const QString& text);
    void pageSetup();
    void printOptions();
    // PrintSimResult; false when it failed (reported) or was cancelled.
    bool printReport();

private:
    void runTool(const QString& key);
    void settingsChanged(bool resetZoom);
    void countPages();
    void drawCurrent();
    void setPageTools();
    void setZoomTools();
    SimReportSettings settingsFromSession() const;
    // The SimRow of the kind of the page shown.
    std::int32_t shownKindRows() const;
    // The SimKind of the page shown; -1 when it has none.
    std::int32_t shownKind() const;
    // Stores the orientation of the printer settings as the report's and the shown kind's.
    void takeOrientation();

    PrintService& m_print;
    Session& m_session;
    PrintSession& m_printSession;
    std::unique_ptr<SimPreviewSource> m_source;
    std::map<std::int32_t, std::unique_ptr<PictureDocument>> m_pages;
    std::int32_t m_maxPage = 1;
    std::int32_t m_page = 1;
    PreviewZoom m_zoom;
    SimPreviewPicture* m_picture = nullptr;
    QScrollArea* m_scroll = nullptr;
    QComboBox* m_rows = nullptr;
    QLabel* m_pagePanel = nullptr;
    QLabel* m_zoomPanel = nullptr;
};

} // namespace nv
