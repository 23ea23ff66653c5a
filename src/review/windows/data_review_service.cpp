/*
 * Opens the data review window, the tax dialog and the preview of the table of changes for the
 * main window's commands. The constructor registers the first two with the router, while the
 * preview is asked for by a signal of the review window. Nothing opens without open data, and the
 * preview also needs the review window. The pointers to windows clear themselves when a window is
 * destroyed, so they are tested before use.
 */
#include "review/windows/data_review_service.h"

#include "frame/main/frame_services.h"
#include "frame/main/tool_table.h"
#include "frame/options/dialog_runner.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_service.h"
#include "frame/session/session.h"
#include "frame/stand_in_window.h"
#include "review/windows/change_table_source.h"
#include "review/windows/data_review_window.h"
#include "review/windows/tax_dialog.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace nv {

DataReviewService::DataReviewService(FrameServices& main, Session& session, PrintService& print)
    : QObject(main.frameWidget()), m_main(main), m_session(session), m_print(print) {
    // ReviewServiceOf finds the service by this name, so the two strings must stay equal.
    setObjectName(QStringLiteral("DataReviewService"));
    main.router().registerService(Service::DataReview, [this](int) { open(); });
    main.router().registerService(Service::Tax, [this](int) { openTaxDialog(); });
    // The preview draws the open data as it is at every repaint: it closes with that data, or
    // it would go on showing the next company's figures under the old table.
    connect(&session, &Session::dataClosing, this, [this] {
        if (m_preview != nullptr)
            m_preview->close();
    });
}

DataReviewWindow* DataReviewService::open() {
    if (!m_session.isOpen())
        return nullptr;
    QMdiArea* workspace = m_main.workspace();
    // Built only when none exists; later calls reuse the window with its page and state.
    if (m_window == nullptr) {
        auto* created = new DataReviewWindow(m_session, m_main);
        m_window = created;
        m_frame = m_main.addChild(created, ChildKind::DataReview, ToolState::DataReview);
        // The window is the connection's context, so the connection ends with it. The signal also
        // comes with a null pointer when no child window is active.
        connect(workspace, &QMdiArea::subWindowActivated, created, [created, this](QMdiSubWindow* active) {
            if (active != nullptr && active == m_frame)
                created->Form_Activate();
        });
        connect(created, &DataReviewWindow::previewRequested, this, &DataReviewService::openChangePreview);
    }
    if (m_frame != nullptr) {
        m_frame->showMaximized();
        m_main.activateChild(m_frame);
    }
    // Called directly as well, because a window that is already active sends no new activation
    // signal.
    m_window->Form_Activate();
    return m_window;
}

DataReviewWindow* DataReviewService::window() const {
    return m_window;
}

void DataReviewService::openTaxDialog() {
    if (!m_session.isOpen())
        return;
    TaxDialog dialog(m_session, m_main.frameWidget());
    RunDialog(dialog);
}

void DataReviewService::openChangePreview() {
    if (m_window == nullptr)
        return;
    // Only mode 2 prints yen; modes 0 and 1 print thousands. The choice is copied now, so a later
    // change of unit does not reach a preview already open.
    auto source = std::make_shared<ChangeTableSource>(m_session.model(), m_window->yenMode() == 2);
    PreviewOptions options{QStringLiteral("印刷プレビュー"), QStringLiteral("Taliso2004 - 財務内容変更表"),
                           QStringLiteral("財務内容変更表.pdf")};
    PreviewWindow* preview = m_print.preview(std::move(source), options, m_main.frameWidget());
    preview->setProperty(ChildKindProperty, QStringLiteral("KakuninPrev"));
    m_preview = preview;
    // The table opens on the page the review window shows.
    preview->showPage(m_window->mintCurpage());
    // The table stands alone while it is up: the main window hides and comes back when the
    // preview closes.
    ShowInPlaceOfMainWindow(preview, m_main.frameWidget());
}

PreviewWindow* DataReviewService::preview() const {
    return m_preview;
}

void InstallReviewServices(FrameServices& main, Session& session, PrintService& print) {
    // A second call finds the first service and adds none. The main window's widget is its parent
    // and deletes it.
    if (ReviewServiceOf(main) == nullptr)
        new DataReviewService(main, session, print);
}

DataReviewService* ReviewServiceOf(FrameServices& main) {
    return main.frameWidget()->findChild<DataReviewService*>(QStringLiteral("DataReviewService"),
                                                             Qt::FindDirectChildrenOnly);
}

} // namespace nv
