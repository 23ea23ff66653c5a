/*
 * Clears the debt-forgiveness booking choice itself, because InitSimSets leaves it alone, and
 * delegates the other resets.
 */
#include "simulation/core/init_sim_data.h"

#include "model/summary.h"
#include "model/tax_calc.h"

namespace nv {

void InitSimData(ReviewModel& model, SimulationState& simulation) {
    simulation.SaimuBookNonOperating = 0;
    InitZeigakuSheet(model.ZeigakuSheet);
    InitSimSets(simulation);
    InitWorkData(model.work);
}

} // namespace nv
