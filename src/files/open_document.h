#pragma once

#include "files/file_probe.h"

#include <QString>

#include <cstdint>

namespace nv {

// What is open and where it came from.
struct OpenDocument {
    int OpenKind = 0; // 0 nothing, 1 a simulation file, 2 a company data file
    QString DataFileName;
    FileVersionData FileVersion;
    std::int32_t TsfTrailer = 0;
    QString RirekiFile; // the history text file written last
};

inline constexpr int OpenKindNone = 0;
inline constexpr int OpenKindSimulation = 1;
inline constexpr int OpenKindCompany = 2;

// The kind of file a path names by its extension (".tdf" company data, ".tsf" simulation, letter
// case ignored); OpenKindNone for anything else.
int OpenKindOfPath(const QString& path);

} // namespace nv
