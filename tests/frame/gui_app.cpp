#include "support/gui_app.h"

#include "frame/form_helpers.h"
#include "frame/main/japanese_qt_texts.h"

#include <QApplication>

namespace nv::test {

QApplication& guiApp() {
    static int argc = 1;
    static char name[] = "nv_tests";
    static char* argv[] = {name, nullptr};
    // As the program makes its application: Qt formats in Japanese, and dialogs are placed on the
    // screen by the program's rule.
    static QApplication* instance = [] {
        const JapaneseQtLocale japanese;
        auto* app = new QApplication(argc, argv);
        InstallDialogPlacement(*app);
        return app;
    }();
    return *instance;
}

} // namespace nv::test
