#pragma once

#include <QString>

namespace nv {

// The simulation log of the applied simulation cases ("simset.dat") and the log of the reverse
// calculation ("simset_g.dat"), both in the work folder.
QString SimulationLogPath();
QString ReverseSimulationLogPath();

} // namespace nv
