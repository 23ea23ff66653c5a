/*
 * Moves paper and margins between the session's settings and the one print state, m_state. A
 * preview or print first puts the session's paper into that state; a page setup sends the state's
 * paper, with the margins it was given, back to the session.
 */
#include "frame/print/print_service.h"

#include "frame/print/preview_window.h"
#include "frame/print/print_commands.h"
#include "frame/print/printer_settings.h"
#include "frame/session/session.h"

namespace nv {

PrintService::PrintService(Session& session, QObject* parent) : QObject(parent), m_session(session) {}

PrintSession& PrintService::stateWithProgramPaper() {
    TakeProgramPaper(m_state.pdlg, m_session.settings().PaperSize);
    return m_state;
}

const PrintMarginsData& PrintService::margins() const {
    return m_session.settings().PrintMargins;
}

void PrintService::takePageSetup(const PrintMarginsData& margins) {
    m_session.setPrintMargins(margins);
    takePrinterPaper();
}

// Until the state holds printer settings there is no paper to take, and the session keeps its own.
void PrintService::takePrinterPaper() {
    if (m_state.pdlg.settings)
        m_session.setPaperSize(m_state.pdlg.settings->PaperSize);
}

PreviewWindow* PrintService::preview(std::shared_ptr<PageSource> source, const PreviewOptions& options,
                                     QWidget* parent) {
    stateWithProgramPaper();
    auto* window = new PreviewWindow(*source, *this, options, parent);
    // Closing must delete the window: its destroyed signal is what releases the lambda's share of
    // the source.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The source goes with the window.
    connect(window, &QObject::destroyed, [source]() mutable { source.reset(); });
    return window;
}

int PrintService::print(QWidget* owner, PageSource& source, const QString& documentName,
                        const QString& pdfFileName) {
    return PrintDocumentDirect(owner, source, stateWithProgramPaper(), margins(), documentName, pdfFileName);
}

} // namespace nv
