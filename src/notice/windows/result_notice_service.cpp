/*
 * Puts the input checks in front of the result window and keeps one instance of that window. The
 * routed command runs open(), which goes on to show() only once the checks pass; show() itself
 * asks just for an open session. Both window pointers are QPointers, so they turn null when Qt
 * destroys the window, and the next show() builds a new one.
 */
#include "notice/windows/result_notice_service.h"

#include "frame/main/frame_services.h"
#include "frame/main/tool_table.h"
#include "frame/session/session.h"
#include "notice/dialogs/input_check_dialogs.h"
#include "notice/windows/result_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace nv {

bool CheckInputData(const Session& session, InputCheckDialogs& dialogs) {
    if (!session.isOpen())
        return false;
    const InputFindings findings = FindInputProblems(
        session.data(), session.work(), session.settings().AppOptions, session.simulation().SimRunDone);
    return ConfirmInputFindings(findings, dialogs);
}

ResultNoticeService::ResultNoticeService(FrameServices& main, Session& session, PrintService& print)
    : QObject(main.frameWidget()), m_main(main), m_session(session), m_print(print) {
    main.router().registerService(Service::ResultNotice, [this](int) { open(); });
}

ResultWindow* ResultNoticeService::open() {
    Session& session = m_session;
    if (!session.isOpen())
        return nullptr;
    // Dialogs set from outside answer in place of the built-in ones, which live only for this one
    // check.
    if (m_dialogs != nullptr) {
        if (!CheckInputData(session, *m_dialogs))
            return nullptr;
    } else {
        WidgetInputCheckDialogs dialogs(m_main.frameWidget(), session.data(), session.work(),
                                        session.simulation().SimRunDone);
        if (!CheckInputData(session, dialogs))
            return nullptr;
    }
    return show();
}

ResultWindow* ResultNoticeService::window() const {
    return m_window;
}

ResultWindow* ResultNoticeService::show() {
    if (!m_session.isOpen())
        return nullptr;
    QMdiArea* workspace = m_main.workspace();
    if (m_window == nullptr) {
        auto* created = new ResultWindow(m_session, &m_main, m_print);
        m_window = created;
        QMdiSubWindow* frame = m_main.addChild(created, ChildKind::ResultNotice, ToolState::ResultNotice);
        m_frame = frame;
        // Every activation recalculates and refills the pages.
        connect(workspace, &QMdiArea::subWindowActivated, created, [created, frame](QMdiSubWindow* active) {
            // The signal comes for every subwindow, and with null when none is active. With
            // `created` as context, the connection ends with the window.
            if (active != nullptr && active == frame)
                created->Form_Activate();
        });
    }
    ResultWindow* window = m_window;
    QMdiSubWindow* frame = m_frame;
    if (window == nullptr)
        return nullptr;
    // Read before activating: a frame that is already active, perhaps since addChild, emits no new
    // signal, so the refresh below must be called directly.
    const bool wasActive = frame != nullptr && workspace->activeSubWindow() == frame;
    if (frame != nullptr) {
        frame->showMaximized();
        m_main.activateChild(frame);
    }
    // An activation that happened has refreshed the window already.
    if (frame == nullptr || wasActive || workspace->activeSubWindow() != frame)
        window->Form_Activate();
    return window;
}

} // namespace nv
