#include "simulation_windows/what_if_result_window.h"

#include "frame/session/session.h"

#include <QCloseEvent>

namespace nv {

WhatIfResultWindow::WhatIfResultWindow(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_before(session.takeSnapshot()) {}

WhatIfResultWindow::~WhatIfResultWindow() {
    if (m_closing)
        return;
    // Deleted without closing: the derived window is gone already, so nothing of it may hear
    // the Session's signals of the restore.
    QObject::disconnect(&m_session, nullptr, this, nullptr);
    restoreUnapplied();
}

void WhatIfResultWindow::backToSettings() {
    m_back = true;
    closeWindow();
}

void WhatIfResultWindow::closeWindow() {
    if (QWidget* frame = parentWidget())
        frame->close();
    else
        close();
}

void WhatIfResultWindow::restoreUnapplied() {
    if (!m_applied && m_before != nullptr)
        // The cases of the run stay for a return to the settings; the data goes back exactly.
        m_session.restoreSnapshot(*m_before);
    else
        m_session.endPreview();
    m_session.setResultOpen(false);
}

void WhatIfResultWindow::closeEvent(QCloseEvent* event) {
    if (!m_closing) {
        m_closing = true;
        restoreUnapplied();
        resultClosed(m_back);
    }
    QWidget::closeEvent(event);
}

} // namespace nv
