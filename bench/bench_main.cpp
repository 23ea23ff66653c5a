// The benchmarks' own entry point: the test support library they share with the tests carries
// the tests' main, which would otherwise be linked in and run no benchmark at all.
//
// One application object for the whole run, made before any benchmark: the windows, the fonts
// of the reports and the painting need a GUI application, and Qt allows only one per process, so
// a benchmark that made a lesser one would end every later benchmark that draws.

#include "platform/memory_tuning.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    // As the program does, so that memory figures are the program's.
    nv::TuneAllocatorForWorkers();
    // Offscreen unless the caller chose a platform (Xvfb, a desktop session to watch it).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
