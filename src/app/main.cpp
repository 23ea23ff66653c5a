#include "frame/main/service_installers.h"
#include "frame/main/startup.h"
#include "review/windows/data_review_service.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The splash and the version window read it.
    QApplication::setApplicationVersion(QStringLiteral(NV_VERSION));
    // The window subsystems that register commands with the main window.
    nv::AddServiceInstaller(nv::InstallReviewServices);
    return nv::RunProgram(app);
}
