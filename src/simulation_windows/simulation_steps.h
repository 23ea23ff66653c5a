#pragma once

// The steps that the simulation commands take around whichever window carries them out: the
// depreciation check before the depreciation simulation opens.  The composition root registers
// them with the router.

namespace nv {

class CommandRouter;
class Session;

void InstallSimulationSteps(CommandRouter& router, Session& session);

} // namespace nv
