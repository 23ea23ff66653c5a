/*
 * Opens the preview of a simulation report in place of the main window and answers the main
 * window's page setup command. open and openOmakase each turn a request and the Session's print
 * settings into a page source, and both end in show, which deletes the preview before it and puts
 * up the new one. The page setup here stores its result in the Session, where the next report
 * opened finds it.
 */
#include "reports/windows/sim_report_windows.h"

#include "frame/main/child_capabilities.h"
#include "frame/main/command_router.h"
#include "frame/main/frame_services.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_dialog.h"
#include "frame/print/print_service.h"
#include "frame/session/session.h"
#include "frame/stand_in_window.h"
#include "reports/print/omakase_preview_sources.h"
#include "reports/print/sim_report_source.h"

#include <QWidget>

namespace nv {

PreviewOptions SimPreviewOptions() {
    return {QStringLiteral("印刷プレビュー"), SimResultDocumentName,
            QStringLiteral("シミュレーション結果.pdf")};
}

SimReportWindows::SimReportWindows(FrameServices& main, Session& session, PrintService& print)
    : QObject(main.frameWidget()), m_main(main), m_session(session), m_print(print) {
    InstallSimReportService(this);
    main.router().registerService(Service::PageSetup, [this](int) { pageSetup(); });
}

SimReportWindows::~SimReportWindows() {
    // Removed only if this object is still the installed service, so one installed later stays in
    // place.
    if (CurrentSimReportService() == this) {
        InstallSimReportService(nullptr);
    }
    if (m_preview) {
        // The main window is going: a preview still open must not show it again.
        disconnect(m_preview, nullptr, this, nullptr);
        // The disconnect has also dropped the request's closed callback, which was connected with
        // this object as its context, so it does not run on this delete.
        delete m_preview;
    }
}

void SimReportWindows::open(QObject* /*owner*/, const SimReportRequest& request) {
    Session& session = m_session;
    const AppSettings& settings = session.settings();
    SimReportContext context;
    // A kind outside the table must not index it; it gets a default setting instead, with its rows
    // raised to at least 1.
    const bool known = request.kind >= 0 && request.kind < SimPrintCount;
    const SimPrintSetting print =
        known ? settings.AppOptions.SimPrint[static_cast<std::size_t>(request.kind)] : SimPrintSetting{};
    context.rows = std::max(1, print.SimRow);
    context.rankView = settings.AppOptions.RankView;
    context.useTables2006 = session.useTables2006();
    context.rankTables = &session.model().ranks;
    show(std::make_unique<SimReportSource>(request.kind, MakeSimReportLayout(request), context,
                                           print.SimOrient == 1),
         {});
}

void SimReportWindows::openOmakase(QObject* /*owner*/, const OmakaseReportRequest& request) {
    const AppOptionsData& options = m_session.settings().AppOptions;
    // The request is const, so the rows per page of the kinds are filled into a copy.
    OmakaseReportRequest withRows = request;
    for (int kind = 0; kind < SimPrintCount; ++kind) {
        withRows.context.rows[static_cast<std::size_t>(kind)] =
            std::max(1, options.SimPrint[static_cast<std::size_t>(kind)].SimRow);
    }
    show(request.printAllSims ? MakeOmakaseWholeSource(withRows)
                              : MakeOmakaseSelectedSource(withRows, options),
         request.closed);
}

void SimReportWindows::show(std::unique_ptr<SimPreviewSource> source, std::function<void()> closed) {
    // Deleting the old preview runs its closed callback, if it had one, before the new preview
    // exists.
    delete m_preview;
    m_preview = m_print.preview(std::shared_ptr<PageSource>(std::move(source)), SimPreviewOptions(), nullptr);
    m_preview->setProperty(ChildKindProperty, QStringLiteral("SimPrev"));
    if (closed) {
        // Tied to the preview's destruction, not to its close event.
        connect(m_preview, &QObject::destroyed, this, std::move(closed));
    }
    // While the preview is up the main window waits behind it.
    ShowInPlaceOfMainWindow(m_preview, m_main.frameWidget());
}

PreviewWindow* SimReportWindows::preview() const {
    return m_preview;
}

void SimReportWindows::pageSetup() {
    Session& session = m_session;
    PrintSession& print = m_print.stateWithProgramPaper();
    PrintMarginsData margins = m_print.margins();
    PageSetupDialog dialog(print.pdlg, margins, m_main.frameWidget());
    dialog.exec();
    if (!dialog.Edit()) {
        return;
    }
    // The margins and the paper chosen are the program's; the orientation becomes every kind's.
    m_print.takePageSetup(margins);
    if (print.pdlg.settings) {
        // The printer's 2 is landscape and becomes SimOrient 1; any other value becomes 0.
        const std::int32_t orient = print.pdlg.settings->Orientation == 2 ? 1 : 0;
        for (int kind = 0; kind < SimPrintCount; ++kind) {
            // Changing a copy of the entry leaves the kind's SimRow as it is.
            SimPrintSetting setting = session.settings().AppOptions.SimPrint[static_cast<std::size_t>(kind)];
            setting.SimOrient = orient;
            session.setSimPrint(kind, setting);
        }
    }
}

} // namespace nv
