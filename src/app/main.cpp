#include "app/composition_root.h"
#include "frame/main/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The splash and the version window read it.
    QApplication::setApplicationVersion(QStringLiteral(NV_VERSION));
    nv::StartupHooks hooks = nv::ProgramStartupHooks();
    hooks.composeWindows = nv::ComposeWindows;
    return nv::RunProgram(app, hooks);
}
