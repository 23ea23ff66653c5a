#include "support/gui_app.h"

#include <QApplication>

namespace nv::test {

QApplication& guiApp() {
    static int argc = 1;
    static char name[] = "nv_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

} // namespace nv::test
