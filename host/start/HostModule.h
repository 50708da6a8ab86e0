#pragma once

namespace Orvex
{
// Start and shutdown of the player host. The start fills what the engine's
// modules ask of this player: the engine start's services (EngineServiceHooks),
// the frame loop's delayed calls, deferred script notifications and
// application messages (PlayerLoopHooks), the script thread hooks of the
// loading thread (PreloadScriptHooks), the unused-asset collector and the
// engine's shutdown (PlayerHostCallbacks::cleanupEngine), the screenshot
// writer's wait at clean-up, hiding the keyboard at a level switch and the
// touch counts of the GUI's mouse events. The graphics
// device's loader and presentation are set where the device is made, from
// the display surface.

// cleanupEngine runs when the frame loop shuts the player down.
void StartHostModule(void (*cleanupEngine)());
// Withdraws the hooks; runs after the engine's objects are gone.
void ShutdownHostModule();

} // namespace Orvex
