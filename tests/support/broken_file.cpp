/*
 * Makes the chosen kind with file calls and reports trouble through ADD_FAILURE, which marks the
 * test failed but lets it run on, so a watchdog is returned even when its pipe was not made.
 */
#include "support/broken_file.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace nv::test {

std::unique_ptr<FifoWatchdog> MakeBrokenFile(BrokenFile kind, const QString& path, qint64 size) {
    switch (kind) {
    case BrokenFile::Missing:
        // Nothing is deleted here, so the path must already be free.
        break;
    case BrokenFile::Empty:
    case BrokenFile::Zeros: {
        QFile file(path);
        // Growing the truncated file by resize gives zeros without writing them; Zeros with size 0
        // equals Empty.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !file.resize(kind == BrokenFile::Zeros ? size : 0))
            ADD_FAILURE() << "cannot make the file " << path.toStdString();
        break;
    }
    case BrokenFile::Folder:
        if (!QDir().mkdir(path))
            ADD_FAILURE() << "cannot make the folder " << path.toStdString();
        break;
    case BrokenFile::ZeroDevice:
        if (!QFile::link(QStringLiteral("/dev/zero"), path))
            ADD_FAILURE() << "cannot link " << path.toStdString();
        break;
    case BrokenFile::Pipe: {
        auto watchdog = std::make_unique<FifoWatchdog>(path);
        if (!watchdog->made())
            ADD_FAILURE() << "cannot make the pipe " << path.toStdString();
        return watchdog;
    }
    }
    return nullptr;
}

} // namespace nv::test
