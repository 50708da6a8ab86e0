#pragma once

// Entry of the particles module. The player registers the ParticleSystem
// component. The start fills the player loop's two
// particle steps: the begin step prepares every playing system and hands its
// update to the job workers, the end step joins them and drops the systems
// that have finished.

namespace Orvex
{
void RegisterParticlesClasses();
void StartParticlesModule();
void ShutdownParticlesModule();

} // namespace Orvex
