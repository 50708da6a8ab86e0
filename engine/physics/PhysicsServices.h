#pragma once

// The 3D physics services other engine modules reach without linking this
// one: IPhysics (rigidbody state, gravity, mesh cooking and kit meshes) and
// IRaycast (single rays and batches of segments against the main scene).
// InitializePhysics installs both, CleanupPhysics removes them.

namespace Orvex
{
void InstallPhysicsServices();
void RemovePhysicsServices();

} // namespace Orvex
