#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace nv::test {

// What the running test gave when run again in a process of its own.
struct RunAgain {
    // It ran and passed there: no failure, and not skipped either.
    bool passed = false;
    QString output;
};

// Runs the running test again in a process of its own, with `extra` added to its environment and,
// when `wrapper` is given, under that command (a program and its arguments, before the test
// program): for what a test needs from its process (a display server, a bus, a print queue) and
// cannot change in one that has started.
RunAgain RunThisTestAgain(const QProcessEnvironment& extra, const QStringList& wrapper = {},
                          int timeoutMs = 300000);

// The project's command that runs a command against a private print queue of a given kind, as
//   <command> stopped -- program args
// (scripts/with-print-queue of the source tree); "" when the source tree is not there.
QString PrintQueueTool();

} // namespace nv::test
