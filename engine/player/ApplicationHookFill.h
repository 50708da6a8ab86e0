#pragma once

// Fills the script bridge's ApplicationHooks with the player's state: the
// quit request, levels, the frame-rate target, screenshots, the build's
// development flag, URL opening and user authorization. Called by the
// player module's start and shutdown only.

namespace Orvex
{
void InstallApplicationHooks();
void RemoveApplicationHooks();

} // namespace Orvex
