#include "app/composition_root.h"
#include "frame/main/japanese_qt_texts.h"
#include "frame/main/startup.h"
#include "platform/memory_tuning.h"

#include <QApplication>
#include <optional>

int main(int argc, char** argv) {
    nv::TuneAllocatorForWorkers();
    // Qt takes the locale it formats in from the environment while the application object is
    // made: Japanese, like every other text of the program.
    std::optional<nv::JapaneseQtLocale> japanese(std::in_place);
    QApplication app(argc, argv);
    japanese.reset();
    // The splash and the version window read it.
    QApplication::setApplicationVersion(QStringLiteral(NV_VERSION));
    nv::StartupHooks hooks = nv::ProgramStartupHooks();
    hooks.composeWindows = nv::ComposeWindows;
    return nv::RunProgram(app, hooks);
}
