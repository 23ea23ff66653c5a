#include "frame/results/what_if_result_window.h"
#include "frame/window_tools.h"

#include "frame/results/result_chrome.h"
#include "frame/session/session.h"

#include <QAction>
#include <QCloseEvent>
#include <QToolBar>

namespace nv {

WhatIfResultWindow::WhatIfResultWindow(Session& session, QWidget* parent)
    : WhatIfResultWindow(session, session.takeSnapshot(), parent) {}

WhatIfResultWindow::WhatIfResultWindow(Session& session, std::unique_ptr<SessionSnapshot> before,
                                       QWidget* parent)
    : QWidget(parent), m_session(session), m_before(std::move(before)) {}

WhatIfResultWindow::~WhatIfResultWindow() {
    if (m_closing)
        return;
    // Deleted without closing: the derived window is gone already, so nothing of it may hear
    // the Session's signals of the restore.
    QObject::disconnect(&m_session, nullptr, this, nullptr);
    restoreNow();
}

bool WhatIfResultWindow::restoreNow() {
    if (m_closing)
        return false;
    m_closing = true;
    restoreUnapplied();
    return true;
}

QToolBar* WhatIfResultWindow::buildWhatIfToolBar(const QString& objectName, const QString& backTip,
                                                 const QString& applyTip, std::function<void()> apply) {
    QToolBar* bar = NewResultToolBar(objectName, this);
    connect(AddWindowTool(bar, WindowTool::Close, QStringLiteral("door"), QStringLiteral("door"),
                          QStringLiteral("ウィンドウを閉じます")),
            &QAction::triggered, this, &WhatIfResultWindow::closeWindow);
    bar->addSeparator();
    connect(AddWindowTool(bar, WindowTool::Reset, QStringLiteral("back"), QStringLiteral("smdef"), backTip),
            &QAction::triggered, this, &WhatIfResultWindow::backToSettings);
    connect(AddWindowTool(bar, WindowTool::Apply, QStringLiteral("sel"), QStringLiteral("sel"), applyTip),
            &QAction::triggered, this, [apply = std::move(apply)] { apply(); });
    bar->setEnabled(false);
    return bar;
}

void WhatIfResultWindow::focusCaseGrid(QWidget* grid) {
    // Given now, the focus goes to the grid at once when the window is active, and is where the
    // window's frame puts the keys back when it is activated later.
    grid->setFocus(Qt::OtherFocusReason);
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
    if (restoreNow())
        resultClosed(m_back);
    QWidget::closeEvent(event);
}

} // namespace nv
