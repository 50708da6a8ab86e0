#pragma once

// Entry of the particles module. The start fills the player loop's two
// particle steps: the begin step prepares every playing system and hands its
// update to the job workers, the end step joins them and drops the systems
// that have finished.

namespace Orvex
{
void StartParticlesModule();
void ShutdownParticlesModule();

} // namespace Orvex
