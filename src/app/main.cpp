#include "frame/main/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The splash and the version window read it.
    QApplication::setApplicationVersion(QStringLiteral(NV_VERSION));
    return nv::RunProgram(app);
}
