#pragma once

namespace nv {

class FrameServices;
class Session;

// Registers the reverse calculation's command (Service::Reverse): the wizard, shown modally with
// GyakusanRunning set for as long as it is shown, on the data of `session`.
void InstallGyakusanService(FrameServices& main, Session& session);

} // namespace nv
