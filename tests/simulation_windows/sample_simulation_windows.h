#pragma once

// The composed program on the sample company with its simulation windows at hand: runs without
// the progress dialog, and an empty simulation log at the start, so that a test reads only the
// entries its own applies wrote.

#include "app/composed_program_test.h"
#include "frame/main/command_router.h"
#include "platform/text_codec.h"
#include "simulation/engine/simulation_log.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/simulation_windows.h"

#include <QFile>
#include <QString>

namespace nv::test {

class SampleSimulationWindows : public ComposedProgramTest {
protected:
    SampleSimulationWindows() {
        windows = main->findChild<SimulationWindows*>();
        windows->setShowProgress(false);
        QFile::remove(SimLogPath(SimLogFile::Main));
    }

    // The input window of simulation `kind`, opened by its menu command; null when it did not open.
    SimInputWindow* openInput(std::int32_t kind) {
        main->router().dispatch(QStringLiteral("IDM_SIMULATION%1").arg(kind + 1));
        return windows->inputWindow();
    }
    const SimulationState& sim() const { return session.simulation(); }
    // What the applies of the test wrote to the simulation log.
    static QString logText() {
        QFile log(SimLogPath(SimLogFile::Main));
        return log.open(QIODevice::ReadOnly) ? DecodeCp932(log.readAll()) : QString();
    }

    SimulationWindows* windows = nullptr;
};

} // namespace nv::test
