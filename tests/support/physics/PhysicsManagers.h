#pragma once

// The physics managers a managed test host starts before its tests run, as
// the player's boot starts them.

namespace Orvex::engine_test
{
// The 3D physics module with its settings manager, stepped by the frame loop.
void StartPhysicsManager();

// The 2D physics module with its settings: its script calls, its world
// stepped by the frame loop, its collision messages to script components.
void StartPhysics2DSettings();

} // namespace Orvex::engine_test
