#pragma once

namespace nv {

class MainWindow;
class Session;

// Registers the reverse calculation's command (Service::Reverse): the wizard, shown modally with
// GyakusanRunning set for as long as it is shown, on the data of `session`.
void InstallGyakusanService(MainWindow& main, Session& session);

} // namespace nv
