#include "frame/session/work_files.h"

#include "files/simulation_file.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "simulation/engine/simulation_log.h"

#include <QDir>

namespace nv {

QString SimulationLogPath() {
    return GetWorkPath() + SimulationLogFileName();
}

QString ReverseSimulationLogPath() {
    return SimLogPath(SimLogFile::Reverse);
}

QString OmakaseResultFilePath(const QString& key) {
    return GetWorkPath() + key + QStringLiteral(".omd");
}

int DeleteOmakaseFiles() {
    QDir work(GetWorkPath());
    int deleted = 0;
    // Pipes, devices and links under the name go as well (a link itself, never what it names):
    // none of them is a result, and a pipe would hold up the next reader.
    const QStringList names = work.entryList({QStringLiteral("*.omd")},
                                             QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& name : names) {
        if (RemoveUnlessFolder(work.filePath(name)))
            ++deleted;
    }
    return deleted;
}

} // namespace nv
