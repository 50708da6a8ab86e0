#pragma once

namespace Orvex
{
// Records the class callbacks of the player's settings managers (time, input,
// player, build and quality settings) for engine start.
void RegisterPlayerClassCallbacks();

} // namespace Orvex
