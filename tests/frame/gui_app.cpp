#include "support/gui_app.h"

#include "frame/fixed_dialog_frame.h"
#include "frame/focus_marks.h"
#include "frame/form_helpers.h"
#include "frame/main/japanese_qt_texts.h"
#include "frame/main/startup.h"
#include "support/virtual_desktop.h"

#include <QApplication>
#include <QIcon>

namespace nv::test {

QApplication& guiApp() {
    static int argc = 1;
    static char name[] = "nv_tests";
    static char* argv[] = {name, nullptr};
    // As the program makes its application: Qt formats in Japanese, dialogs are placed on the
    // screen by the program's rule and framed by it, focused buttons are marked clearly, and windows carry
    // the program's icon.
    static QApplication* instance = [] {
        // On an X server of its own without a window manager when the test run asks for one (what
        // the program does where nothing frames its windows); where Xvfb is missing, offscreen.
        if (qEnvironmentVariableIsSet(BareXServerVariable))
            StartVirtualDesktop(VirtualDesktop::BareServer);
        const JapaneseQtLocale japanese;
        auto* app = new QApplication(argc, argv);
        InstallDialogPlacement(*app);
        InstallWholeTextOnEntry(*app);
        InstallFixedDialogFrames(*app);
        InstallClearFocusMarks(*app);
        QApplication::setWindowIcon(ProgramIcon());
        return app;
    }();
    return *instance;
}

} // namespace nv::test
