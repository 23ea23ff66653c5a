#include "simulation_windows/simulation_windows.h"

#include "frame/main/child_capabilities.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_table.h"
#include "frame/session/session.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace nv {

namespace {

QMdiSubWindow* frameOf(QWidget* child) {
    return child == nullptr ? nullptr : qobject_cast<QMdiSubWindow*>(child->parentWidget());
}

} // namespace

SimulationWindows::SimulationWindows(MainWindow& main) : QObject(&main), m_main(main) {
    // The windows go with the data they show.
    connect(&main.session(), &Session::dataClosing, this, [this] { closeAll(); });
}

SimulationWindows::~SimulationWindows() = default;

void SimulationWindows::addFamily(SimFamily family, SimInputPanelFactory panel) {
    const std::int32_t kind = family.kind;
    auto entry = std::make_unique<Entry>();
    entry->family = std::move(family);
    entry->panel = std::move(panel);
    m_families[kind] = std::move(entry);
    m_main.router().registerService(Service::Simulation(kind), [this, kind](int) { openInput(kind); });
}

const SimFamily* SimulationWindows::family(std::int32_t kind) const {
    const auto it = m_families.find(kind);
    return it == m_families.end() ? nullptr : &it->second->family;
}

SimInputWindow* SimulationWindows::inputWindow() const {
    return m_input;
}

SimResultWindow* SimulationWindows::resultWindow() const {
    return m_result;
}

SimInputWindow* SimulationWindows::openInput(std::int32_t kind) {
    Session& session = m_main.session();
    const auto it = m_families.find(kind);
    if (!session.isOpen() || it == m_families.end())
        return nullptr;
    if (SimInputWindow* open = m_input; open != nullptr && open->family().kind != kind) {
        m_input = nullptr;
        m_main.closeChild(open);
    }
    if (m_input == nullptr) {
        QWidget* panel = it->second->panel ? it->second->panel(session, nullptr) : nullptr;
        auto* window = new SimInputWindow(session, *this, it->second->family, panel);
        m_input = window;
        m_main.addChild(window, QString(), ToolState::SimInput);
        connect(window, &SimInputWindow::closeRequested, this, [this] {
            if (m_input != nullptr)
                m_main.closeChild(m_input);
        });
    }
    if (QMdiSubWindow* frame = frameOf(m_input)) {
        frame->showMaximized();
        m_main.workspace()->setActiveSubWindow(frame);
    }
    return m_input;
}

SimResultWindow* SimulationWindows::showResult(SimInputWindow& input) {
    Session& session = m_main.session();
    if (m_result != nullptr)
        m_main.closeChild(m_result);
    // Before the window takes its snapshot: a run was made, whether or not a case is applied.
    session.simulationState().SimRunDone = true;
    auto* window =
        new SimResultWindow(session, *this, input.family(), input.choice(), input.sheet().flaggedItems());
    m_result = window;
    QMdiSubWindow* frame = m_main.addChild(window, ChildKind::SimResult, ToolState::SimResult);
    if (QMdiSubWindow* inputFrame = frameOf(&input))
        inputFrame->hide();
    frame->showMaximized();
    m_main.workspace()->setActiveSubWindow(frame);
    window->fill();
    return window;
}

void SimulationWindows::resultClosing(bool backToInput) {
    m_result = nullptr;
    if (backToInput) {
        if (QMdiSubWindow* frame = frameOf(m_input)) {
            frame->showMaximized();
            m_main.workspace()->setActiveSubWindow(frame);
        }
        return;
    }
    // The input window goes at the next turn of the event loop: the main window may be closing
    // every child from a list that holds it.
    const QPointer<SimInputWindow> input = m_input.data();
    m_input = nullptr;
    QTimer::singleShot(0, this, [this, input] {
        if (input != nullptr)
            m_main.closeChild(input);
    });
}

void SimulationWindows::closeAll() {
    if (m_result != nullptr)
        m_main.closeChild(m_result); // its closing takes the input window along
    if (m_input != nullptr) {
        SimInputWindow* input = m_input;
        m_input = nullptr;
        m_main.closeChild(input);
    }
}

} // namespace nv
