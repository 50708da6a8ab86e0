#pragma once

namespace Orvex
{
// The 3D physics module: registers the physics classes, starts the physics
// kit with its scenes and fills the player loop's physics steps and the
// level-loaded hook; shutdown withdraws them and releases the kit.
void StartPhysicsModule();
void ShutdownPhysicsModule();

// Records the physics classes and their callbacks (also for test programs).
void RegisterPhysicsClassCallbacks();

} // namespace Orvex
