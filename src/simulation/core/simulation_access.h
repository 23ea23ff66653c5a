#pragma once

// How the headless sheets and case lists reach a simulation state they do not own: they read it
// as it stands and hand every change to its owner, which applies it and tells its listeners.  A
// run, a test or a report that owns its state passes the state itself.

#include "simulation/core/simulation_state.h"

#include <functional>

namespace nv {

using SimulationChange = std::function<void(SimulationState&)>;

class SimulationAccess {
public:
    using Writer = std::function<void(const SimulationChange&)>;

    // A state the caller owns: changed in place.
    SimulationAccess(SimulationState& owned) // NOLINT(google-explicit-constructor): a state is its own access
        : m_state(&owned), m_writer([state = &owned](const SimulationChange& change) { change(*state); }) {}
    // A state someone else owns: read here, changed through `writer`.
    SimulationAccess(const SimulationState& state, Writer writer)
        : m_state(&state), m_writer(std::move(writer)) {}

    const SimulationState& state() const { return *m_state; }
    void edit(const SimulationChange& change) const { m_writer(change); }

private:
    const SimulationState* m_state;
    Writer m_writer;
};

} // namespace nv
