#pragma once

class QApplication;
class QWidget;

namespace nv {

// Whether `window` is a fixed dialog: a top-level dialog that asks for neither a minimise nor a
// maximise button.  Every dialog of the program is one unless its flags ask for those buttons, the
// message boxes and the standard dialogs included.
bool IsFixedDialog(const QWidget* window);

// Every fixed dialog offers only its close button under a window manager too, so that no dialog
// can be minimised, taking its owner and the main window with it and leaving an empty screen, or
// maximised over the whole screen.  Installed once on the application.
void InstallFixedDialogFrames(QApplication& app);

} // namespace nv
