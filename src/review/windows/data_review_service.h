#pragma once

// The commands of the data review subsystem: "データ確認・訂正" opens the one data review window
// (or brings it forward), "税額設定" the tax calculation dialog.  Registered by the composition
// root through InstallReviewServices.

#include <QObject>
#include <QPointer>

class QMdiSubWindow;

namespace nv {

class DataReviewWindow;
class FrameServices;
class PreviewWindow;
class PrintService;
class Session;

class DataReviewService : public QObject {
    Q_OBJECT

public:
    // The table of changes previews through `print`.
    DataReviewService(FrameServices& main, Session& session, PrintService& print);

    // Opens the window, or brings the open one to the front; nullptr when no data is open.
    DataReviewWindow* open();
    DataReviewWindow* window() const;
    // The tax calculation dialog, modal.
    void openTaxDialog();
    // The preview of the table of data changes, starting on the window's current page.
    void openChangePreview();
    PreviewWindow* preview() const;

private:
    FrameServices& m_main;
    Session& m_session;
    PrintService& m_print;
    QPointer<DataReviewWindow> m_window;
    QPointer<QMdiSubWindow> m_frame;
    QPointer<PreviewWindow> m_preview;
};

// The service of `main`'s router for the composition root, on the data of `session`, previewing
// through `print`.
void InstallReviewServices(FrameServices& main, Session& session, PrintService& print);
// The service installed on `main`, or nullptr.
DataReviewService* ReviewServiceOf(FrameServices& main);

} // namespace nv
