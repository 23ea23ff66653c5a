#pragma once

// The composition root's list of the window subsystems that offer commands: each installer
// registers its services with a new main window's router.  main() adds them before the program
// starts; the frame itself knows none of them.

namespace nv {

class MainWindow;

using ServiceInstaller = void (*)(MainWindow& main);

void AddServiceInstaller(ServiceInstaller installer);
// Runs every installer on `main` (the main window does this once it is built).
void RunServiceInstallers(MainWindow& main);

} // namespace nv
