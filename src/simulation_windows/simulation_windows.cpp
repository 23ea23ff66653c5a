/*
 * Maps simulation kinds to registered families and drives their windows from command to result.
 * Registration stores the family and hands the router a service that calls openInput; a finished
 * run arrives at showResult. The window pair tracks the input window in use and the one result,
 * while m_inputs keeps an input window per kind, so switching families does not lose one. A family
 * must be registered before its kind can open.
 */
#include "simulation_windows/simulation_windows.h"

#include "frame/help/help_topics.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/child_frame.h"
#include "frame/main/command_router.h"
#include "frame/main/frame_services.h"
#include "frame/session/session.h"
#include "platform/message_service.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"

namespace nv {

// The pair gets this object as the context of its deferred closes, so none of them runs once this
// object is destroyed.
SimulationWindows::SimulationWindows(FrameServices& main, Session& session)
    : QObject(main.frameWidget()), m_main(main), m_session(session), m_pair(main, session, *this) {
    // The windows go with the data they show.
    connect(&session, &Session::dataClosing, this, [this] { closeAll(); });
}

SimulationWindows::~SimulationWindows() = default;

bool SimulationWindows::addFamily(SimFamily family, SimInputPanelFactory panel) {
    QStringList missing = MissingFamilyParts(family);
    if (!family.report.make)
        missing << QStringLiteral("report.make");
    if (!missing.isEmpty()) {
        ShowMessage(IncompleteFamilyMessage(family, missing), MessageIcon::Critical);
        return false;
    }
    // Read before the move below; the map key and the registered command both need it afterwards.
    const std::int32_t kind = family.kind;
    auto entry = std::make_unique<Entry>();
    entry->family = std::move(family);
    entry->panel = std::move(panel);
    m_families[kind] = std::move(entry);
    m_main.router().registerService(Service::Simulation(kind), [this, kind](int) { openInput(kind); });
    return true;
}

const SimFamily* SimulationWindows::family(std::int32_t kind) const {
    const auto it = m_families.find(kind);
    return it == m_families.end() ? nullptr : &it->second->family;
}

SimInputWindow* SimulationWindows::inputWindow() const {
    return qobject_cast<SimInputWindow*>(m_pair.input());
}

SimResultWindow* SimulationWindows::resultWindow() const {
    return qobject_cast<SimResultWindow*>(m_pair.result());
}

SimInputWindow* SimulationWindows::openInput(std::int32_t kind) {
    Session& session = m_session;
    const auto it = m_families.find(kind);
    if (!session.isOpen() || it == m_families.end())
        return nullptr;
    // The first opening of a kind creates an empty slot here. A destroyed window turns its slot
    // null, so the next opening builds a new one.
    QPointer<SimInputWindow>& kept = m_inputs[kind];
    // A window opened on other data (a case applied since, a tax entry) starts afresh: its current
    // values and the limits around them are no longer the data's.
    if (kept != nullptr && !kept->basedOnOpenData()) {
        if (m_pair.input() == kept)
            m_pair.dropInput();
        else
            m_main.closeChild(kept);
        // Cleared by hand so that a new window is built below even if the old one is not destroyed
        // yet.
        kept = nullptr;
    }
    if (kept != nullptr) {
        m_pair.useInput(kept);
    } else {
        QWidget* panel = it->second->panel ? it->second->panel(session, nullptr) : nullptr;
        auto* window = new SimInputWindow(session, *this, it->second->family, panel);
        window->setProperty(ChildHelpContextProperty, HelpContext::SimulationBase + kind);
        DeclareChildFrame(window, it->second->family.input.controlBox ? ChildFrame{} : NoControlBox);
        kept = window;
        m_pair.addInput(window);
        // The window asking to close may belong to a family other than the one in use, which the
        // pair no longer knows; that one is closed directly.
        connect(window, &SimInputWindow::closeRequested, this, [this, window] {
            if (m_pair.input() == window)
                m_pair.closeInput();
            else
                m_main.closeChild(window);
        });
    }
    m_pair.showInput();
    return inputWindow();
}

void SimulationWindows::openHanded(std::int32_t kind, const QString& key) {
    m_handedKey = key;
    m_main.router().runService(Service::Simulation(kind), kind);
    m_handedKey.reset();
}

SimResultWindow* SimulationWindows::showResult(SimInputWindow& input) {
    m_pair.prepareResult();
    auto* window =
        new SimResultWindow(m_session, *this, input.family(), input.choice(), input.sheet().flaggedItems());
    window->setProperty(ChildHelpContextProperty, HelpContext::SimulationBase + input.family().kind);
    m_pair.addResult(window, &input);
    // Filled only after it has become the active child.
    window->fill();
    return window;
}

void SimulationWindows::resultClosing(bool backToInput) {
    m_pair.resultClosing(backToInput);
}

void SimulationWindows::closeAll() {
    m_pair.closeAll();
    // The pair knows just the input window in use; those of families opened earlier are held only
    // here.
    for (auto& [kind, window] : m_inputs)
        if (window != nullptr)
            m_main.closeChild(window);
    m_inputs.clear();
}

} // namespace nv
