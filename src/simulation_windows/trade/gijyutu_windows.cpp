/*
 * Answers the simulation command with the input window, made on the first call and reused while
 * m_pair holds it. The input window calls showResult() here, and the result window is built from
 * that window's search. Both are looked up in m_pair, so this class keeps no pointers of its own
 * to them. When the session announces that its data is closing, both are closed.
 */
#include "simulation_windows/trade/gijyutu_windows.h"

#include "frame/help/help_topics.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/child_frame.h"
#include "frame/main/command_router.h"
#include "frame/main/frame_services.h"
#include "frame/session/session.h"
#include "simulation/core/simulation_records.h"
#include "simulation_windows/trade/gijyutu_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"

namespace nv {

GijyutuWindows::GijyutuWindows(FrameServices& main, Session& session)
    : QObject(main.frameWidget()), m_main(main), m_session(session), m_pair(main, session, *this) {
    main.router().registerService(Service::Simulation(SimKinds::Gijyutu), [this](int) { openInput(); });
    connect(&session, &Session::dataClosing, this, [this] { closeAll(); });
}

// Null while the pair holds no input window, so callers have to test the result.
GijyutuSimWindow* GijyutuWindows::inputWindow() const {
    return qobject_cast<GijyutuSimWindow*>(m_pair.input());
}

GijyutuResultWindow* GijyutuWindows::resultWindow() const {
    return qobject_cast<GijyutuResultWindow*>(m_pair.result());
}

GijyutuSimWindow* GijyutuWindows::openInput() {
    if (!m_session.isOpen())
        return nullptr;
    if (m_pair.input() == nullptr) {
        auto* window = new GijyutuSimWindow(m_session, *this);
        window->setProperty(ChildHelpContextProperty, HelpContext::SimulationBase + SimKinds::Gijyutu);
        DeclareChildFrame(window, NoControlBox);
        m_pair.addInput(window);
        connect(window, &GijyutuSimWindow::closeRequested, this, [this] { m_pair.closeInput(); });
    }
    m_pair.showInput();
    return inputWindow();
}

GijyutuResultWindow* GijyutuWindows::showResult(GijyutuSimWindow& input) {
    // The order counts: the pair is prepared before the new window is made, and fill() runs only
    // once the window has joined the pair.
    m_pair.prepareResult();
    auto* window = new GijyutuResultWindow(m_session, *this, input.search());
    window->setProperty(ChildHelpContextProperty, HelpContext::SimulationBase + SimKinds::Gijyutu);
    m_pair.addResult(window, &input);
    window->fill();
    return window;
}

void GijyutuWindows::resultClosing(bool backToInput) {
    m_pair.resultClosing(backToInput);
}

void GijyutuWindows::closeAll() {
    m_pair.closeAll();
}

} // namespace nv
