#pragma once

// The program's one print state and the one way every window previews and prints a page source:
// the printer, paper, orientation, copies and page range chosen in any print dialog or page setup
// stay for every later print; the margins and the paper are the Session's settings, which every
// page source is laid out with and which a page setup in any preview changes, once.

#include "frame/print/print_dialog.h"
#include "settings/app_settings.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace nv {

class PageSource;
class PreviewWindow;
class Session;
struct PreviewOptions;

class PrintService final : public QObject {
    Q_OBJECT
public:
    explicit PrintService(Session& session, QObject* parent = nullptr);

    Session& session() const { return m_session; }
    // The print dialog's state as the last dialog left it.
    PrintSession& state() { return m_state; }
    // The state with the program's paper put in, as every preview and print starts from it.
    PrintSession& stateWithProgramPaper();
    // The margins of every printed page (1/100 mm).
    const PrintMarginsData& margins() const;

    // A page setup closed with OK: its margins and the paper of the print state become the
    // program's settings and are saved.
    void takePageSetup(const PrintMarginsData& margins);
    // The paper of the print state (as a print dialog left it) becomes the program's.
    void takePrinterPaper();

    // The preview of `source` (held as long as the window), not yet shown; the window deletes
    // itself when closed.
    PreviewWindow* preview(std::shared_ptr<PageSource> source, const PreviewOptions& options,
                           QWidget* parent);
    // Prints every page of `source` without a preview; the number of jobs that printed.
    int print(QWidget* owner, PageSource& source, const QString& documentName,
              const QString& pdfFileName = {});

private:
    Session& m_session;
    PrintSession m_state;
};

} // namespace nv
