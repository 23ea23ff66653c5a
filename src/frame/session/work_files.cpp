#include "frame/session/work_files.h"

#include "files/simulation_file.h"
#include "platform/app_info.h"
#include "simulation/engine/simulation_log.h"

namespace nv {

QString SimulationLogPath() {
    return GetWorkPath() + SimulationLogFileName();
}

QString ReverseSimulationLogPath() {
    return SimLogPath(SimLogFile::Reverse);
}

} // namespace nv
