#include "simulation/models/sim_family.h"

#include "simulation/engine/odometer.h"

namespace nv {

StartResult StartOdometerFamily(const SimFamily& family, SimulationState& state) {
    const SimLimits limits = family.limits(state);
    const std::size_t items = limits.current.size();
    for (std::size_t i = 0; i < items; ++i) {
        if (RecordAmount(limits.lower[i]) > RecordAmount(limits.upper[i])) {
            StartResult refused;
            refused.message = LowerAboveUpperMessage(family.cases.itemLabel(static_cast<int>(i)));
            return refused;
        }
    }
    if (!(RecordAmount(*limits.step) > Decimal())) {
        for (std::size_t i = 0; i < items; ++i) {
            limits.lower[i] = limits.current[i];
            limits.upper[i] = limits.current[i];
        }
    }
    return CountForStart(MakeOdometerGrid(limits.lower, limits.upper, limits.current, *limits.step));
}

} // namespace nv
