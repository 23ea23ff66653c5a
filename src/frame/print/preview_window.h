#pragma once

// A print preview over any page source: each page is recorded once and shown at a zoom of 20 to
// 200 % in a scroll area; printing and "PDF に保存" replay the same recordings, so the paper gets
// exactly what the screen showed.

#include "frame/print/page_source.h"
#include "frame/print/preview_zoom.h"
#include "frame/print/print_dialog.h"
#include "frame/print/print_document.h"
#include "settings/app_settings.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QScrollArea;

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
    QString pdfFileName;  // the suggested file of "PDF に保存"
};

class PreviewWindow final : public QMainWindow {
    Q_OBJECT
public:
    // `print` holds the print dialog's settings and range and takes the margins and paper of a
    // page setup; the pages are laid out with the program's margins.  The source must outlive the
    // window.
    PreviewWindow(PageSource& source, PrintService& print, PreviewOptions options, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The tool-bar commands by key: "print", "pdf", "pageset", "zoom0", "zoom1", "door".
    QAction* tool(const QString& key) const;
    const PreviewZoom& zoom() const { return m_zoom; }
    QString statusText() const;
    const PreviewDeviceSettings& device() const { return m_device; }
    // The recorded pages as shown.
    const PictureDocument& recording() const { return *m_recording; }
    // The page the recording is drawn for, in twips (paper of the device, program margins).
    TargetPage targetPage() const;

    // Scrolls to page `page` (1-based): the preview opens on the page its opener shows.
    void showPage(int page);
    // The page whose top is in view.
    int pageAtTop() const;

    void PrintNotice();
    void ShowPageSetup();
    void ChangeZoom(bool zoomIn);
    // Writes every recorded page to a PDF file; false (after a message) when it could not.
    bool SavePdf(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void runTool(const QString& key);
    void redraw();
    void showZoom();
    bool printRecording(QPagedPaintDevice& device, const PrintRangeData& range, const QString& deviceLine);

    PageSource& m_source;
    PrintService& m_print;
    PrintSession& m_session;
    PrintMarginsData m_margins;
    PreviewOptions m_options;
    PreviewDeviceSettings m_device;
    PreviewZoom m_zoom;
    std::unique_ptr<PictureDocument> m_recording;
    PreviewPagesView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_zoomPanel = nullptr;
    int m_firstPage = 1;
};

} // namespace nv
