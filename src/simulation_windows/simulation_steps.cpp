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
    // The sub-simulation handed over by "より詳しく" serves the one start it came with (the
    // balance-sheet and profit-and-loss input windows take it when they load); whatever became of
    // that start, the next one opens the default.
    for (int kind = 0; kind < SimKinds::Count; ++kind)
        router.setFinalStep(Service::Simulation(kind),
                            [&session](int) { session.simulationState().OpenSimFromOmakase = false; });
}

} // namespace nv
