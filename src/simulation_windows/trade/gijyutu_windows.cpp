#include "simulation_windows/trade/gijyutu_windows.h"

#include "frame/main/command_router.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_table.h"
#include "frame/session/session.h"
#include "simulation/core/simulation_records.h"
#include "simulation_windows/trade/gijyutu_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace nv {

namespace {

QMdiSubWindow* frameOf(QWidget* child) {
    return child == nullptr ? nullptr : qobject_cast<QMdiSubWindow*>(child->parentWidget());
}

void bringForward(MainWindow& main, QWidget* child) {
    if (QMdiSubWindow* frame = frameOf(child)) {
        frame->showMaximized();
        main.workspace()->setActiveSubWindow(frame);
    }
}

} // namespace

GijyutuWindows::GijyutuWindows(MainWindow& main) : QObject(&main), m_main(main) {
    main.router().registerService(Service::Simulation(SimKinds::Gijyutu), [this](int) { openInput(); });
    connect(&main.session(), &Session::dataClosing, this, [this] { closeAll(); });
    // The input window's page text comes back whenever it is the active child.
    connect(main.workspace(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        if (active != nullptr && m_input != nullptr && active->widget() == m_input)
            inputWindow()->activated();
    });
}

GijyutuSimWindow* GijyutuWindows::inputWindow() const {
    return static_cast<GijyutuSimWindow*>(m_input.data());
}

GijyutuResultWindow* GijyutuWindows::resultWindow() const {
    return static_cast<GijyutuResultWindow*>(m_result.data());
}

GijyutuSimWindow* GijyutuWindows::openInput() {
    if (!m_main.session().isOpen())
        return nullptr;
    if (m_input == nullptr) {
        auto* window = new GijyutuSimWindow(m_main.session(), *this);
        m_input = window;
        m_main.addChild(window, QString(), ToolState::SimInput);
        connect(window, &GijyutuSimWindow::closeRequested, this, [this] {
            if (m_input != nullptr)
                m_main.closeChild(m_input);
        });
    }
    bringForward(m_main, m_input);
    return inputWindow();
}

GijyutuResultWindow* GijyutuWindows::showResult(GijyutuSimWindow& input) {
    if (m_result != nullptr)
        m_main.closeChild(m_result);
    Session& session = m_main.session();
    // Before the window takes its snapshot: a run was made, whether or not the result is applied.
    session.simulationState().SimRunDone = true;
    auto* window = new GijyutuResultWindow(session, *this, input.search());
    m_result = window;
    QMdiSubWindow* frame = m_main.addChild(window, ChildKind::SimResult, ToolState::SimResult);
    if (QMdiSubWindow* inputFrame = frameOf(&input))
        inputFrame->hide();
    frame->showMaximized();
    m_main.workspace()->setActiveSubWindow(frame);
    window->fill();
    return window;
}

void GijyutuWindows::resultClosing(bool backToInput) {
    m_result = nullptr;
    if (backToInput) {
        bringForward(m_main, m_input);
        return;
    }
    // The input window goes at the next turn of the event loop: the main window may be closing
    // every child from a list that holds it.
    const QPointer<QWidget> input = m_input.data();
    m_input = nullptr;
    QTimer::singleShot(0, this, [this, input] {
        if (input != nullptr)
            m_main.closeChild(input);
    });
}

void GijyutuWindows::closeAll() {
    if (m_result != nullptr)
        m_main.closeChild(m_result);
    if (m_input != nullptr) {
        QWidget* input = m_input;
        m_input = nullptr;
        m_main.closeChild(input);
    }
}

} // namespace nv
