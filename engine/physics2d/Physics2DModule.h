#pragma once

// Entry of the 2D physics module: records its 16 classes for engine start
// (the settings class creates the world), fills the player loop's 2D
// fixed-step and after-fixed-steps hooks, adds the script calls of its
// managed types and converts collision messages for script components.

namespace Orvex
{
void RegisterPhysics2DClasses();
void StartPhysics2DModule();
void ShutdownPhysics2DModule();

} // namespace Orvex
