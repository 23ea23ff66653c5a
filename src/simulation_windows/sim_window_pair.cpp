#include "simulation_windows/sim_window_pair.h"

#include "frame/main/child_capabilities.h"
#include "frame/main/frame_services.h"
#include "frame/main/tool_table.h"
#include "frame/session/session.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace nv {

namespace {

QMdiSubWindow* frameOf(QWidget* child) {
    return child == nullptr ? nullptr : qobject_cast<QMdiSubWindow*>(child->parentWidget());
}

} // namespace

void SimWindowPair::addInput(QWidget* window) {
    m_input = window;
    m_main.addChild(window, QString(), ToolState::SimInput);
}

void SimWindowPair::showInput() {
    if (QMdiSubWindow* frame = frameOf(m_input)) {
        frame->showMaximized();
        m_main.activateChild(frame);
    }
}

void SimWindowPair::closeInput() {
    if (m_input != nullptr)
        m_main.closeChild(m_input);
}

void SimWindowPair::dropInput() {
    QWidget* input = m_input;
    m_input = nullptr;
    if (input != nullptr)
        m_main.closeChild(input);
}

void SimWindowPair::prepareResult() {
    if (m_result != nullptr)
        m_main.closeChild(m_result);
    // Before the window takes its snapshot: a run was made, whether or not a case is applied.
    m_session.markSimRunDone();
}

void SimWindowPair::addResult(QWidget* window, QWidget* input) {
    m_result = window;
    QMdiSubWindow* frame = m_main.addChild(window, ChildKind::SimResult, ToolState::SimResult);
    if (QMdiSubWindow* inputFrame = frameOf(input))
        inputFrame->hide();
    frame->showMaximized();
    m_main.activateChild(frame);
}

void SimWindowPair::resultClosing(bool backToInput) {
    m_result = nullptr;
    // The result notice showed the previewed cases: it goes with the result window, whichever way
    // that closes (at the next turn, as the input window below).
    QTimer::singleShot(0, &m_context, [this] {
        if (QObject* notice = m_main.childOfKind(ChildKind::ResultNotice))
            m_main.closeChild(notice);
    });
    if (backToInput) {
        showInput();
        return;
    }
    // The input window goes at the next turn of the event loop: the main window may be closing
    // every child from a list that holds it.
    const QPointer<QWidget> input = m_input.data();
    m_input = nullptr;
    QTimer::singleShot(0, &m_context, [this, input] {
        if (input != nullptr)
            m_main.closeChild(input);
    });
}

void SimWindowPair::closeAll() {
    if (m_result != nullptr)
        m_main.closeChild(m_result); // its closing takes the input window along
    dropInput();
}

} // namespace nv
