#pragma once

namespace Orvex
{
// Start and shutdown of the player module. The start records the player's
// classes for engine start, plugs the loading system's per-frame steps into
// the frame loop and the level switch, answers what the loading system asks
// of the player (StreamingHostHooks) and gives the procedural material queue
// its clock. The module owns the frame loop's PlayerLoopHooks and
// PlayerHostCallbacks, the level switch's LevelSwitchHooks and the engine
// start's EngineServiceHooks, which the host fills.

void StartPlayerModule();
// Withdraws the hooks and shuts the loading system down.
void ShutdownPlayerModule();

// The module's classes (the settings managers, the time and input
// managers), for programs that register classes without the engine's
// start (the content builder).
void RegisterPlayerModuleClasses();

} // namespace Orvex
