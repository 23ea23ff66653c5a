#pragma once

// The commands of the data review subsystem: "データ確認・訂正" opens the one data review window
// (or brings it forward), "税額設定" the tax calculation dialog.  Registered by the composition
// root through InstallReviewServices.

#include "frame/print/print_dialog.h"
#include "settings/app_settings.h"

#include <QObject>
#include <QPointer>

class QMdiSubWindow;

namespace nv {

class DataReviewWindow;
class FrameServices;
class PreviewWindow;
class Session;

class DataReviewService : public QObject {
    Q_OBJECT

public:
    DataReviewService(FrameServices& main, Session& session);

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
    QPointer<DataReviewWindow> m_window;
    QPointer<QMdiSubWindow> m_frame;
    QPointer<PreviewWindow> m_preview;
    PrintSession m_printSession;
    PrintMarginsData m_printMargins;
};

// The service of `main`'s router for the composition root, on the data of `session`.
void InstallReviewServices(FrameServices& main, Session& session);
// The service installed on `main`, or nullptr.
DataReviewService* ReviewServiceOf(FrameServices& main);

} // namespace nv
