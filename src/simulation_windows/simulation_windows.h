#pragma once

// The simulation windows of the program: for each registered family, the simulation command
// (Service::Simulation(kind)) that opens its input window, the run through the progress window
// and the result window.  Each family's input window, once opened, stays with what the user
// typed until it is closed (or the data it was opened on changes); one result window at a time,
// as the main window refuses a second simulation while a result is open.

#include "simulation/models/sim_family.h"
#include "simulation_windows/sim_window_pair.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace nv {

class FrameServices;
class Session;
class SimInputWindow;
class SimResultWindow;

// A panel of the input window beyond the limit grid (the asset table of the fixed-asset
// families), placed above the grid; it writes what the user enters into the simulation state,
// which the family's start reads.  Built once per input window.
using SimInputPanelFactory = std::function<QWidget*(Session& session, QWidget* parent)>;

class SimulationWindows : public QObject {
    Q_OBJECT

public:
    // Lives as long as the main window; the windows show the data of `session`.
    SimulationWindows(FrameServices& main, Session& session);
    ~SimulationWindows() override;

    // Registers a family under Service::Simulation(family.kind).  A family that lacks a required
    // part or its report is refused: the message names what it lacks, no command is registered,
    // and the result is false.
    bool addFamily(SimFamily family, SimInputPanelFactory panel = {});
    const SimFamily* family(std::int32_t kind) const;

    // The command: the family's input window, created or brought forward as it was left.
    SimInputWindow* openInput(std::int32_t kind);
    // The command of `kind` handed the key of one sub-simulation ("s0003", "t0001"): the
    // full-automatic result's "より詳しく".  The input window that opens takes it when its family
    // opens on handed keys; whatever became of that start, the key serves no later one.
    void openHanded(std::int32_t kind, const QString& key);
    // The key handed to the start under way, once: the input window that loads takes it.
    std::optional<QString> takeHandedKey() { return std::exchange(m_handedKey, std::nullopt); }
    bool hasHandedKey() const { return m_handedKey.has_value(); }

    // The input window last brought forward.
    SimInputWindow* inputWindow() const;
    SimResultWindow* resultWindow() const;

    // The result window after a run that left cases (the input window hides).
    SimResultWindow* showResult(SimInputWindow& input);
    // The result window is closing: with "再設定" the input window shows again as it was, else
    // (closed, applied) the input window goes too.
    void resultClosing(bool backToInput);
    // Closes the result and the input window (the data goes).
    void closeAll();

    // Tests answer the question and the messages through the message service; the progress
    // window can be left out (the run then serves no events).
    void setShowProgress(bool on) { m_showProgress = on; }
    bool showProgress() const { return m_showProgress; }

    FrameServices& main() { return m_main; }

private:
    struct Entry {
        SimFamily family;
        SimInputPanelFactory panel;
    };
    FrameServices& m_main;
    Session& m_session;
    std::map<std::int32_t, std::unique_ptr<Entry>> m_families;
    std::map<std::int32_t, QPointer<SimInputWindow>> m_inputs;
    SimWindowPair m_pair;
    bool m_showProgress = true;
    std::optional<QString> m_handedKey;
};

} // namespace nv
