#pragma once

namespace Orvex
{
// Sends an application message ("OnApplicationFocus", "OnApplicationPause",
// "OnApplicationQuit") by name through the engine's broadcast to active game
// objects (GameObjectQueries.h); other names are ignored.
void SendMessageToActiveGameObjects(const char* message, const bool* argument);

} // namespace Orvex
