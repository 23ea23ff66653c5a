#pragma once

#include <QString>

namespace nv {

// The simulation log of the applied simulation cases ("simset.dat") and the log of the reverse
// calculation ("simset_g.dat"), both in the work folder.
QString SimulationLogPath();
QString ReverseSimulationLogPath();

// The result grid file of one sub-simulation of the full-automatic simulation: the work folder,
// the sub-simulation's key of five characters and ".omd".
QString OmakaseResultFilePath(const QString& key);

// Deletes every result grid file ("*.omd") of an earlier full-automatic run.  Only files directly
// in the work folder are touched; returns how many were deleted.
int DeleteOmakaseFiles();

} // namespace nv
