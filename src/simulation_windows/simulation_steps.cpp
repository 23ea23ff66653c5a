#include "simulation_windows/simulation_steps.h"

#include "frame/main/command_router.h"
#include "frame/session/session.h"
#include "platform/message_service.h"
#include "simulation/core/simulation_records.h"
#include "simulation/financial/depreciation/depreciation_guard.h"

namespace nv {

void InstallSimulationSteps(CommandRouter& router, Session& session) {
    // Depreciation above the costs it is booked against cannot be simulated.
    router.setPreStep(Service::Simulation(SimKinds::Syokyaku), [&session](int) {
        if (DepreciationWithinCosts(session.work().WorkSummary))
            return true;
        ShowMessage(DepreciationOverCostsMessage(), MessageIcon::Warning);
        return false;
    });
}

} // namespace nv
