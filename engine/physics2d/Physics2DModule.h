#pragma once

// Entry of the 2D physics module: records its 16 classes for engine start
// (the settings class creates the world) and fills the player loop's 2D
// fixed-step and after-fixed-steps hooks.

namespace Orvex
{
void RegisterPhysics2DClasses();
void StartPhysics2DModule();
void ShutdownPhysics2DModule();

} // namespace Orvex
