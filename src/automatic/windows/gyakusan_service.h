#pragma once

namespace nv {

class MainWindow;

// Registers the reverse calculation's command (Service::Reverse): the wizard, shown modally with
// GyakusanRunning set for as long as it is shown.
void InstallGyakusanService(MainWindow& main);

} // namespace nv
