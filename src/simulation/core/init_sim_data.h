#pragma once

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"

namespace nv {

// Resets the calculation and simulation state: the debt-forgiveness book value, the tax sheet,
// every simulation record and the working data.  Run when the program starts, when data is
// closed or restored, and after a company data file was read.
void InitSimData(ReviewModel& model, SimulationState& simulation);

} // namespace nv
