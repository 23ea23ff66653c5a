#pragma once

// The report service of the simulation result windows: builds the kind's layout from a result
// window's request and opens the report's preview or prints it; also the main window's page-setup
// command.  The print settings it uses (margins, paper, orientation, rows per page) are the
// program's: they come from and go back to the Session's settings.

#include "frame/print/preview_window.h"
#include "reports/pages/sim_report_request.h"
#include "reports/print/sim_preview_source.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace nv {

class FrameServices;
class PrintService;
class Session;

// The captions and names of a simulation report's preview: "印刷プレビュー", the print job's title
// and the PDF file suggested.
PreviewOptions SimPreviewOptions();

class SimReportWindows final : public QObject, public SimReportService {
    Q_OBJECT

public:
    // Installs itself as the report service and registers the page-setup command; the reports
    // and the print settings are those of `session`; they preview and print through `print`.
    SimReportWindows(FrameServices& main, Session& session, PrintService& print);
    ~SimReportWindows() override;

    void open(QObject* owner, const SimReportRequest& request) override;
    // The full-automatic report: the whole document (frmPrevSimAll) or the selected code's report.
    void openOmakase(QObject* owner, const OmakaseReportRequest& request) override;
    // The preview that is open, or nullptr.
    PreviewWindow* preview() const;
    // IDM_PAGESETTING: the page-setup dialog on the program's print settings.
    void pageSetup();

private:
    // Shows the report's preview; `closed` runs once the preview has gone.
    void show(std::unique_ptr<SimPreviewSource> source, std::function<void()> closed);

    FrameServices& m_main;
    Session& m_session;
    PrintService& m_print;
    QPointer<PreviewWindow> m_preview;
};

} // namespace nv
