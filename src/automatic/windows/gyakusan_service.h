#pragma once

namespace nv {

class FrameServices;

// Registers the reverse calculation's command (Service::Reverse): the wizard, shown modally with
// GyakusanRunning set for as long as it is shown.
void InstallGyakusanService(FrameServices& main);

} // namespace nv
