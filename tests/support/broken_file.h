#pragma once

#include "support/fifo_watchdog.h"

#include <QString>

#include <memory>

namespace nv::test {

// What stands where the program expects one of its files, in the kinds a probe puts there.
enum class BrokenFile {
    Missing,    // nothing
    Empty,      // an empty file
    Folder,     // a folder of the file's name
    ZeroDevice, // a link to /dev/zero
    Zeros,      // a sparse file of zeros of a given size
    Pipe,       // a FIFO, under a watchdog
};

// Puts `kind` at `path` (Zeros: `size` bytes).  For a pipe it returns the watchdog that watches
// over it (check fired() once the code under test has run), else null.  A thing that cannot be
// made fails the calling test.
std::unique_ptr<FifoWatchdog> MakeBrokenFile(BrokenFile kind, const QString& path, qint64 size = 0);

} // namespace nv::test
