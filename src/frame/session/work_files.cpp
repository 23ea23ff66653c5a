#include "frame/session/work_files.h"

#include "files/simulation_file.h"
#include "platform/app_info.h"
#include "simulation/engine/simulation_log.h"

#include <QDir>
#include <QFile>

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
    const QStringList names = work.entryList(
        {QStringLiteral("*.omd")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive);
    for (const QString& name : names) {
        if (QFile::remove(work.filePath(name)))
            ++deleted;
    }
    return deleted;
}

} // namespace nv
