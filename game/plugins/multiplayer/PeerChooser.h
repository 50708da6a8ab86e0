#pragma once
// The system's peer picker and peer browser on this platform: an alert
// offering the found peer, answered by the views layer (a scripted
// responder, or a message box on a desktop). Headless, with neither, the
// first peer found is taken.

#include <string>

namespace game_plugins
{
// True to connect to the peer, false when the player declined.
bool ChooseFoundPeer(const std::string& title, const std::string& displayName);
} // namespace game_plugins
